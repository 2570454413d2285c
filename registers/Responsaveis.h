#pragma once

#include "config/ArquivosInstalacao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The responsible persons (RESPONSAVEIS): the people who sign the printed
// annexes of each entity, with the kind of signature and the role in which
// they sign.
namespace tcerj {

// Columns of RESPONSAVEIS, in table order, with their widths.
struct Responsavel {
    int empresa = 0;
    int codigo = 0;
    QString nome;        // 60
    QString cargo;       // 50
    QString rg;          // 14
    QString orgaoExp;    // 10
    QString cpf;         // 14
    QString endereco;    // 50
    QString numero;      // 4
    QString complemento; // 50
    QString bairro;      // 30
    QString municipio;   // 60
    QString estado;      // 2
    QString cep;         // 8
    QString dddFone;     // 2
    QString fone;        // 8
    QString filiacao;    // 40
    QDate dataInicio;
    QDate dataFim;
    QString email;     // 50
    QString ativo;     // 1
    QString matricula; // 30
    QString tipoResp;  // 30: role
    QString tipoRelat; // 30: "ELABORADO", "CONFERIDO" or "VISTO"
    QString crc;       // 20
    QString ufCrc;     // 2
};

// Creates RESPONSAVEIS (key EMPRESA, CODIGO) on `database` when the database
// has no such table; a database that has it is left as it is. True when the
// table is there afterwards.
bool garanteTabelaResponsaveis(const QSqlDatabase &database, QString *erro = nullptr);

// The first person of entity `empresa` with role `tipoResp` (the annexes'
// signatures), lowest code first; nothing when there is none.
std::optional<Responsavel> responsavelPorFuncao(const QSqlDatabase &database, int empresa,
                                                const QString &tipoResp, QString *erro = nullptr);

// Signature types, in the order the window offers them.
QStringList tiposAssinatura();
// Roles offered for a signature type; empty for none or an unknown one.
QStringList funcoesDoTipo(const QString &tipoRelat);
// Which annexes a role signs ("Aplica-se aos Anexos 2,5,6 e IX"); empty
// for any other role.
QString anexosDaFuncao(const QString &tipoResp);

// Code of the next person: the highest code of the table (over all
// entities) plus 1; 1 for an empty table. 0 with *erro set on a database error.
int proximoCodigoResponsavel(const QSqlDatabase &database, QString *erro = nullptr);

// The persons in entity and code order; with a search text, those whose code
// or name (upper case) contains it.
bool listaResponsaveis(const QSqlDatabase &database, const QString &pesquisa,
                       std::vector<Responsavel> *lista, QString *erro = nullptr);
std::optional<Responsavel> carregaResponsavel(const QSqlDatabase &database, int empresa, int codigo,
                                              QString *erro = nullptr);

// Field the first failing check of "&Ok" is about.
enum class CampoResponsavel {
    Nenhum,
    Empresa,
    Nome,
    TipoAssinatura,
    Cargo,
    Cpf,
    DataInicio,
    DataFim
};
// The checks of "&Ok", in order: the message of the first that fails (and its
// field), or an empty text. `empresa` is the entity box as typed.
QString verificaResponsavel(const QString &empresa, const Responsavel &r,
                            CampoResponsavel *campo = nullptr);

// A mandate date as its "dd/mm/aaaa" box holds it: nothing for an empty box
// (blanks and the box's slashes only); an invalid QDate for a date that does
// not exist or was typed in part.
std::optional<QDate> dataMandato(const QString &texto);
// The mandate dates as typed: a date that does not exist ("32/13/2013") or
// typed in part, or an end before the start, gives its message (and field);
// an empty text when they are fine.
QString verificaDatasMandato(const QString &inicio, const QString &fim,
                             CampoResponsavel *campo = nullptr);

// Inserts (`novo`) or updates the person, in a transaction of its own. On
// failure the transaction is rolled back and *erro explains.
bool gravaResponsavel(const QSqlDatabase &database, const Responsavel &r, bool novo,
                      QString *erro = nullptr);
bool excluiResponsavel(const QSqlDatabase &database, int empresa, int codigo,
                       QString *erro = nullptr);

// The person of an entity's responsible-person columns: NUMERO is the last
// four digits of the address, DDDFONE the first two digits of the telephone
// and FONE the digits that follow (at most 8).
void preencheEnderecoEFone(Responsavel &r, const QString &endereco, const QString &fone);

// What the migration of the older sources did.
struct MigracaoResponsaveis {
    bool ok = true;
    QString erro;
    int daEntidade = 0;     // persons read from TABEMPRESA
    int daConfiguracao = 0; // persons read from section ZIVOV of KELM.INI
};

// Key of TCERJPARAM.INI (section PCERJ) that records that the entity table's
// persons were taken over ("N" once done).
inline const QString chaveMigraResponsaveis = QStringLiteral("MIGRA_RESPONSAVEIS");

// Takes the responsible persons over from the older sources, once:
// - from the responsible-person columns of TABEMPRESA (six roles per
//   entity) while RESPONSAVEIS is empty and `paramIni` does not record the
//   migration as done;
// - from the person keys of section ZIVOV of `kelmIni` (seven people, for
//   the entity of the client record) while any of them is there.
// Every person is written in one transaction; only once it is committed are
// the migration recorded in `paramIni` and the keys that were read removed
// from `kelmIni` (the other keys of the section, the editor path included,
// stay). On a failure nothing changes and the result says why.
MigracaoResponsaveis migraResponsaveis(const QSqlDatabase &database, const QString &kelmIni,
                                       const QString &paramIni);

} // namespace tcerj
