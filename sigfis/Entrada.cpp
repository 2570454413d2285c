/*
 * Checks a run's inputs in a fixed order, turns them into the run's values, and applies a chosen
 * entity to the inputs. VerificaEntrada stops at the first check that fails. ResolveEntrada adds a
 * check that exercise and month give a period, and only then calls ValoresDe. EscolheEmpresa looks
 * the entity up and hands its row to AplicaEmpresa, which a lookup window can also call with a row
 * at hand.
 */
#include "sigfis/Entrada.h"
#include "config/ArquivosInstalacao.h"

#include "config/FalhaBanco.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Parametros.h"
#include "util/Datas.h"
#include "util/Documentos.h"
#include "util/Texto.h"

#include <QFileInfo>

namespace tcerj::sigfis {

namespace {

QString faltaTabdef(const QString &nome)
{
    return QStringLiteral(
               "Não Foi Localizado o Arquivo de Parâmetros \"%1\"!\r"
               "Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de "
               "Continuar!")
        .arg(nome);
}

// The entity number of the box, or 0 when the text is not a whole number.
int numeroEmpresa(const QString &texto)
{
    const QString t = texto.trimmed();
    // Text must be digits only and at most nine of them, so it always fits an int: "123" gives
    // 123, while "", "12a" and "1234567890" give 0, as does a typed "0".
    if (t.isEmpty() || SoNumeros(t) != t || t.size() > 9)
        return 0;
    return t.toInt();
}

QString comSeparador(const QString &pasta)
{
    // Either separator counts as closing: "C:\dados\" is returned as it is, "/dados" becomes
    // "/dados/".
    if (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    return pasta + QLatin1Char('/');
}

bool mandatoValido(const QString &texto)
{
    if (texto.isEmpty())
        return true; // the box may stay empty
    // Only a real date in the dd/MM/yyyy form passes; "31/02/2024" fails.
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid();
}

} // namespace

QString ItemMes(int mes)
{
    // Outside 1..12 the result is empty. For 3 it is "03 - " followed by what NomeMes gives for
    // "3".
    if (mes < 1 || mes > 12)
        return QString();
    return QStringLiteral("%1 - %2")
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(NomeMes(QString::number(mes)));
}

QString PastaMensal(const QString &pasta, int mes)
{
    // The folder is used only with a backslash and no forward slash; mixed paths get '/'. It is
    // joined as given, so it must already end in a separator: "C:\saida\" with 5 gives
    // "C:\saida\MENSAL (05 - …)\".
    const bool windows = pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/'));
    return pasta + QStringLiteral("MENSAL (") + ItemMes(mes) + QLatin1Char(')') +
           (windows ? QLatin1Char('\\') : QLatin1Char('/'));
}

std::optional<ProblemaEntrada> VerificaEntrada(const EntradaGeracao &e, const PastasGeracao &pastas,
                                               const QSqlDatabase &db)
{
    using K = MessageSink::Kind;
    // Each check returns at once, so only the first problem is reported; its campo names the
    // control to send the user back to.
    if (e.mes < 1 || e.mes > 12)
        return ProblemaEntrada{CampoEntrada::Mes, K::Information,
                               QStringLiteral("Escolha o Mês de Referência!")};
    if (e.nome.isEmpty())
        return ProblemaEntrada{
            CampoEntrada::Nome, K::Information,
            QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")};
    if (e.cpf.isEmpty())
        return ProblemaEntrada{
            CampoEntrada::Cpf, K::Information,
            QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!")};
    // The CPF and the mandate start are written into the files as digits:
    // text that is not a CPF or a date would be written as garbage.
    if (const QString digitos = SoNumeros(e.cpf); digitos.size() != 11 || !CPFValido(digitos))
        return ProblemaEntrada{
            CampoEntrada::Cpf, K::Information,
            QStringLiteral("O CPF do Responsável \"%1\" não é um CPF válido!").arg(e.cpf)};
    if (!mandatoValido(e.dataMandato))
        return ProblemaEntrada{
            CampoEntrada::Mandato, K::Information,
            QStringLiteral("A Data de Início do Mandato \"%1\" não é uma data válida!")
                .arg(e.dataMandato)};
    // A folder typed as spaces only counts as empty.
    if (TiraEspacos(e.pasta).isEmpty())
        return ProblemaEntrada{CampoEntrada::Pasta, K::Warning,
                               QStringLiteral("Informe o caminho onde os arquivos seräo gerados!")};
    // Only the typed folder must exist; the monthly folder under it is not checked here.
    if (!QFileInfo(e.pasta).isDir())
        return ProblemaEntrada{CampoEntrada::Pasta, K::Warning,
                               QStringLiteral("Local onde o Arquivo será gerado Inexistente!")};
    // The entity code goes into every query; only a whole number is an entity.
    const int empresa = numeroEmpresa(e.empresa);
    if (empresa == 0)
        return ProblemaEntrada{CampoEntrada::Empresa, K::Information,
                               QStringLiteral("Escolha uma Entidade Contábil!")};
    QString falhaLeitura;
    // The entity is looked up only with a valid connection; the default QSqlDatabase() skips this.
    // A filled falhaLeitura marks a failed read (an Error with no control) apart from an entity
    // that does not exist.
    if (db.isValid() && !BuscaEmpresa(db, e.empresa, &falhaLeitura)) {
        if (!falhaLeitura.isEmpty())
            return ProblemaEntrada{
                CampoEntrada::Nenhum, K::Error,
                QStringLiteral("Não foi possível ler a Entidade Contábil \"%1\" na base de "
                               "dados:\r%2")
                    .arg(e.empresa.trimmed(), db::MensagemErroConsulta(falhaLeitura))};
        return ProblemaEntrada{
            CampoEntrada::Empresa, K::Information,
            QStringLiteral("A Entidade Contábil \"%1\" não existe!").arg(e.empresa.trimmed())};
    }
    // Entity 1 needs no destination, the same rule as filtraDestino.
    if (empresa != 1 && TiraEspacos(e.destino).isEmpty())
        return ProblemaEntrada{CampoEntrada::Destino, K::Information,
                               QStringLiteral("Escolha uma Unidade de Destino!")};
    if (e.unidadeGestora.isEmpty())
        return ProblemaEntrada{CampoEntrada::Unidade, K::Warning, AvisoUnidadeGestora()};
    // After trimming, the unit must be digits only; a unit of spaces fails here with the digits
    // message.
    if (SoNumeros(e.unidadeGestora) != e.unidadeGestora.trimmed() ||
        e.unidadeGestora.trimmed().isEmpty())
        return ProblemaEntrada{CampoEntrada::Unidade, K::Warning,
                               QStringLiteral("A Unidade Gestora \"%1\" deve ter somente dígitos!")
                                   .arg(e.unidadeGestora)};
    // An optional that is present but empty means every entry was unchecked; an absent optional
    // means every entry.
    if (e.escolhidos && e.escolhidos->isEmpty())
        return ProblemaEntrada{CampoEntrada::Arquivos, K::Information,
                               QStringLiteral("Escolha ao menos um arquivo para gerar!")};

    // The definition files are checked only after every box passes; comSeparador lets the folder
    // be given with or without a closing separator.
    const QString td = comSeparador(pastas.tabdef);
    if (!QFileInfo::exists(td + arquivos::fonteRecurso))
        return ProblemaEntrada{CampoEntrada::Nenhum, K::Information,
                               faltaTabdef(QStringLiteral("FONTE DE RECURSO"))};
    if (!QFileInfo::exists(td + arquivos::especificacaoDespesa))
        return ProblemaEntrada{CampoEntrada::Nenhum, K::Information,
                               faltaTabdef(QStringLiteral("ESPECIFICAÇÃO DA DESPESA"))};
    if (!QFileInfo::exists(td + arquivos::especificacaoReceita))
        return ProblemaEntrada{CampoEntrada::Nenhum, K::Information,
                               faltaTabdef(QStringLiteral("ESPECIFICAÇÃO DA RECEITA"))};
    // The chart of accounts is looked for in the data folder, not with the definition tables.
    if (!QFileInfo::exists(comSeparador(pastas.dados) + arquivos::planoContas))
        return ProblemaEntrada{
            CampoEntrada::Nenhum, K::Information,
            QStringLiteral(
                "Não Foi Localizado o Arquivo de Parâmetros \"ELENCO DE CONTA CONTÁBIL\"!\r"
                "Necessário Importa-lo ou digita-lo manualmente, antes de Continuar!")};
    return std::nullopt;
}

ValoresExecucao ValoresDe(const EntradaGeracao &e, int exercicio)
{
    ValoresExecucao v;
    // An invalid month leaves periodo as default-constructed; nothing here refuses it.
    if (const auto p = Periodo::doMes(exercicio, e.mes))
        v.periodo = *p;
    v.exercicio = exercicio;
    // The entity is stored as a number, 0 when its text is unreadable; the unit is trimmed, while
    // name, CPF and mandate stay as typed.
    v.empresa = numeroEmpresa(e.empresa);
    v.nomeEmpresa = e.nomeEmpresa;
    v.destino = e.destino;
    v.unidadeGestora = e.unidadeGestora.trimmed();
    v.nome = e.nome;
    v.cpf = e.cpf;
    v.dataMandato = e.dataMandato;
    v.relaciona = e.relaciona;
    v.semLicitacao = e.semLicitacao;
    v.somentePreenchidos = e.somentePreenchidos;
    v.contaContMes = e.contaContMes;
    return v;
}

ResolucaoEntrada ResolveEntrada(const EntradaGeracao &entrada, const PastasGeracao &pastas,
                                int exercicio, const QSqlDatabase &db)
{
    ResolucaoEntrada r;
    r.problema = VerificaEntrada(entrada, pastas, db);
    // The exercise is checked only once the inputs pass, so a bad month is still reported by the
    // month check.
    if (!r.problema && !Periodo::doMes(exercicio, entrada.mes))
        r.problema =
            ProblemaEntrada{CampoEntrada::Nenhum, MessageSink::Kind::Error,
                            QStringLiteral("'%1' não é um exercício válido.").arg(exercicio)};
    if (!r.problema)
        r.valores = ValoresDe(entrada, exercicio);
    return r;
}

EscolhaEmpresa EscolheEmpresa(EntradaGeracao &entrada, const QSqlDatabase &db,
                              const QString &codigo)
{
    // Called without failure text, so a failed read and a missing entity both give NaoEncontrada
    // and leave the inputs untouched.
    const auto dados = BuscaEmpresa(db, codigo);
    if (!dados)
        return EscolhaEmpresa::NaoEncontrada;
    return AplicaEmpresa(entrada, codigo, *dados);
}

EscolhaEmpresa AplicaEmpresa(EntradaGeracao &entrada, const QString &codigo,
                             const DadosEmpresa &dados)
{
    entrada.empresa = codigo.trimmed();
    entrada.nomeEmpresa = dados.nome.trimmed();
    // The destination belongs to the entity chosen before, so it is emptied.
    entrada.destino.clear();
    entrada.nomeDestino.clear();
    // Name and CPF are replaced only when the entity has them; otherwise the typed ones stay.
    if (!dados.nomeAutoridade.trimmed().isEmpty())
        entrada.nome = dados.nomeAutoridade.trimmed();
    if (!dados.cpfAutoridade.trimmed().isEmpty())
        entrada.cpf = SoNumeros(dados.cpfAutoridade);
    // The unit is always replaced, even by an empty code, which then gives SemUnidade.
    entrada.unidadeGestora = dados.codAudesp.trimmed();
    return entrada.unidadeGestora.isEmpty() ? EscolhaEmpresa::SemUnidade
                                            : EscolhaEmpresa::Encontrada;
}

} // namespace tcerj::sigfis
