#pragma once

#include "util/Messages.h"
#include "util/Periodo.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// A run's inputs: what the user typed or chose (the generator window's boxes
// and options, or the command-line tool's options over the remembered ones),
// and their resolution into the values a run works with. The window and the
// tool both call the functions below and only present their answer.
namespace tcerj::sigfis {

// What the user chose for a run, as typed.
struct EntradaGeracao {
    int mes = 0;         // 1..12; 0 = no month chosen
    QString empresa;     // "Entidade Contábil" (TABEMPRESA.EMPRESA), as typed
    QString nomeEmpresa; // its name, as shown beside the box
    QString destino;     // "Unidade Destino"
    QString nomeDestino;
    QString unidadeGestora; // "Unidade Gestora", as typed
    QString nome;           // responsible person
    QString cpf;
    QString dataMandato;             // "dd/mm/yyyy" text of the mandate start box
    QString pasta;                   // output folder, as typed
    bool relaciona = true;           // "Não Exportar Contas sem Relacionamento"
    bool semLicitacao = false;       // "Não Exportar Nº de Licitação nos Empenhos"
    bool somentePreenchidos = false; // "Mostrar Somente os Arquivos Preenchidos"
    bool contaContMes = true;        // "Gerar somente registro do Mês (ContaCont)"
    // Checked entries of the file choice list (upper case, as listed). Empty
    // optional = every entry that can be chosen.
    std::optional<QSet<QString>> escolhidos;
};

// Folders the run needs, already resolved from the installation's path codes.
struct PastasGeracao {
    QString dados;    // "D": the exercise's data folder
    QString tabdef;   // "TD": definition tables
    QString programa; // program folder (LOG_ERROS.XML)
};

// The values a run works with, resolved from the inputs. Generators read
// them and never change them.
struct ValoresExecucao {
    Periodo periodo;
    int exercicio = 0; // the open exercise (CADCLI.MEXER); relationship rows key by it
    int empresa = 0;   // the accounting entity, a number everywhere
    QString nomeEmpresa;
    QString destino;
    QString unidadeGestora; // digits only
    QString nome;
    QString cpf; // as typed; valid check digits
    QString dataMandato;
    bool relaciona = true;
    bool semLicitacao = false;
    bool somentePreenchidos = false;
    bool contaContMes = true;

    // Only the main entity (1) sees every destination unit.
    bool filtraDestino() const { return empresa != 1; }
};

// "01 - Janeiro" .. "12 - Dezembro"; empty for any other month.
QString ItemMes(int mes);

// Output folder of a run: the folder as typed, "MENSAL (", the month item and
// ")" with a closing separator ("\" when the folder is written Windows-style).
QString PastaMensal(const QString &pasta, int mes);

// The control of the window (or option of the tool) a failed check sends the
// user back to.
enum class CampoEntrada {
    Mes,
    Nome,
    Cpf,
    Mandato,
    Pasta,
    Empresa,
    Destino,
    Unidade,
    Arquivos,
    Nenhum
};

struct ProblemaEntrada {
    CampoEntrada campo;
    MessageSink::Kind tipo;
    QString mensagem;
};

// The input checks of a run, in order; the first that fails. With a database
// the entity must also exist in it.
std::optional<ProblemaEntrada> VerificaEntrada(const EntradaGeracao &entrada,
                                               const PastasGeracao &pastas,
                                               const QSqlDatabase &db = QSqlDatabase());

// The checks, then the values of the run. `exercicio` is the open exercise.
struct ResolucaoEntrada {
    std::optional<ProblemaEntrada> problema;
    ValoresExecucao valores; // meaningful when there is no problem
};
ResolucaoEntrada ResolveEntrada(const EntradaGeracao &entrada, const PastasGeracao &pastas,
                                int exercicio, const QSqlDatabase &db = QSqlDatabase());

// The values the inputs give, unchecked (an unreadable entity is 0, an
// invalid month gives no period).
ValoresExecucao ValoresDe(const EntradaGeracao &entrada, int exercicio);

// An entity chosen for a run: its name, and its court unit, authority and
// CPF when it has them, replace those of the inputs; the destination unit is
// emptied. The unit always follows the entity: an entity without a court code
// leaves the unit empty, never another entity's.
enum class EscolhaEmpresa {
    Encontrada,
    SemUnidade,    // found, without a court unit code (warn the user)
    NaoEncontrada, // the inputs are left as they were
};
EscolhaEmpresa EscolheEmpresa(EntradaGeracao &entrada, const QSqlDatabase &db,
                              const QString &codigo);
struct DadosEmpresa;
// The same with the entity's row at hand (a lookup window's chosen row).
EscolhaEmpresa AplicaEmpresa(EntradaGeracao &entrada, const QString &codigo,
                             const DadosEmpresa &dados);

} // namespace tcerj::sigfis
