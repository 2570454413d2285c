/*
 * Loads the bank reconciliation grids of a month and entity from CONCILIACAO_RJ and
 * REGULARIZACAO_RJ, and empties both tables on request. ConciliacoesBancarias owns three
 * GradeConciliacao models: the items of the chosen month, the regularisations of that month, and
 * every item of every month and entity. GradeConciliacao formats query values for display while
 * keeping them raw under Qt::UserRole. FiltroVinculo sits over the every-item grid and, once a
 * regularisation row is chosen, keeps only the item whose number and entity itemDa gives for that
 * row.
 */
#include "relations/Conciliacoes.h"

#include "config/Configuration.h"
#include "config/Database.h"
#include "config/IniFile.h"
#include "config/TabelasConciliacao.h"
#include "util/Messages.h"
#include "util/Texto.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>

namespace tcerj {

namespace {

// Builds QStrings from UTF-8 literals so the accented headers below keep their letters.
QString s(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Select list shared by both item queries; its positions give the numbers of their Order by
// clauses (2 EMPRESA, 5 CONTA, 3 DATALANC, 4 DATACONC, 1 SEQUENCIAL).
const QString colunasItem =
    s("CS.SEQUENCIAL, CS.EMPRESA, CS.DATALANC, CS.DATACONC, CS.CONTA, CS.CHEQN, CS.UNIDADE, "
      "CS.CONTA_CONTABIL, CS.TIPO, CS.CONTA_CORRENTE, CS.DESCRICAO, CS.VALOR");

QList<TabelaConsulta::Coluna> colunasItens()
{
    return {{s("SEQUENCIAL"), s("Sequencial")},
            {s("EMPRESA"), s("Empresa")},
            {s("DATALANC"), s("Data\nLançto.")},
            {s("DATACONC"), s("Data\nBanco")},
            {s("CONTA"), s("Conta")},
            {s("CHEQN"), s("Nº Doc.\n(CHEQN)")},
            {s("UNIDADE"), s("Unidade")},
            {s("CONTA_CONTABIL"), s("Conta\nContábil")},
            {s("TIPO"), s("Tipo\nConc.")},
            {s("CONTA_CORRENTE"), s("Conta\nCorrente")},
            {s("DESCRICAO"), s("Descrição da\nConciliação")},
            {s("VALOR"), s("Valor\nConciliação")}};
}

// Field names follow the aliases the regularisation query in carrega gives its columns
// (dataConcilia, cd_ContaContabil, dataRegulariza, nome).
QList<TabelaConsulta::Coluna> colunasRegularizacoes()
{
    return {{s("SEQUENCIAL"), s("Cód.\nConciliação")},
            {s("EMPRESA"), s("Empresa")},
            {s("DATACONCILIA"), s("Data\nConc.")},
            {s("CD_CONTACONTABIL"), s("Conta\nContábil")},
            {s("TIPO"), s("Tipo\nConc.")},
            {s("CONTA_CORRENTE"), s("Conta\nCorrente")},
            {s("CHEQN"), s("Nº Doc.\n(CHEQN)")},
            {s("COMPETREG"), s("Compet.\nReg.")},
            {s("DATAREGULARIZA"), s("Data\nRegulariza")},
            {s("NOME"), s("Descrição da\nRegularização")},
            {s("VALOR"), s("Valor\nRegularização")}};
}

} // namespace

QVariant GradeConciliacao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QString nome = campo(index.column());
    const QVariant v = valor(index.row(), nome);
    const bool dinheiro = nome == QLatin1String("VALOR");
    // Only amount cells are right-aligned; the others take the view's default.
    if (role == Qt::TextAlignmentRole)
        return dinheiro ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // The raw value, so ordering works on dates and numbers rather than on their display text.
    if (role == Qt::UserRole)
        return v;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // A NULL column, such as the item fields of a regularisation the left join found no item for,
    // shows as an empty cell.
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(s("dd/MM/yyyy"));
    // Timestamps show their date only, in the same dd/MM/yyyy form.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(s("dd/MM/yyyy"));
    // Amounts are formatted with the grouped two-decimal mask and trimmed of surrounding blanks.
    if (dinheiro)
        return FormataMascara(s("###.###.###.##0,00"), v.toDouble()).trimmed();
    return v.toString();
}

void FiltroVinculo::vincula(const QString &sequencial, const QString &empresa)
{
    // A regularisation without a linked item has an empty number; returning here keeps the
    // previous filter in place.
    if (sequencial.trimmed().isEmpty())
        return;
    sequencial_ = sequencial.trimmed();
    empresa_ = empresa.trimmed();
    ativo_ = true;
    invalidateFilter();
}

void FiltroVinculo::desvincula()
{
    ativo_ = false;
    invalidateFilter();
}

// Child indexes and a source model that is not a TabelaConsulta are never filtered out.
bool FiltroVinculo::filterAcceptsRow(int linha, const QModelIndex &pai) const
{
    if (!ativo_)
        return true;
    const auto *tabela = qobject_cast<const TabelaConsulta *>(sourceModel());
    if (!tabela || pai.isValid())
        return true;
    // Number and entity must both match, since items are numbered within each entity.
    return tabela->texto(linha, s("SEQUENCIAL")) == sequencial_ &&
           tabela->texto(linha, s("EMPRESA")) == empresa_;
}

ConciliacoesBancarias::ConciliacoesBancarias()
    : itensDoMes_(colunasItens()), regularizacoes_(colunasRegularizacoes()), itens_(colunasItens())
{}

bool ConciliacoesBancarias::entidades(const QSqlDatabase &database,
                                      std::vector<std::pair<QString, QString>> *entradas,
                                      QString *erro)
{
    entradas->clear();
    // The first entry carries the value todas, so carrega can tell every entity apart from a real
    // code.
    entradas->emplace_back(todas, s("TODOS"));
    db::Query q(database);
    // On a failed query the list holds only that first entry.
    if (!q.exec(s("select empresa, nome from TABEMPRESA order by empresa"))) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    // Code and name are trimmed: code "1 " with name "ABC " gives value "1" and label "1 - ABC".
    while (q.next())
        entradas->emplace_back(q.text(0).trimmed(),
                               q.text(0).trimmed() + s(" - ") + q.text(1).trimmed());
    return true;
}

int ConciliacoesBancarias::mesLembrado(const QString &pastaDados)
{
    IniFile ini(arquivoSemCaixa(pastaDados, s("TCERJPARAM.INI")));
    bool ok = false;
    const int indice = ini.value(s("PCERJ"), s("COMBOMES")).toInt(&ok);
    // COMBOMES holds the zero-based combo index: "0" gives 1, "11" gives 12; a missing,
    // non-numeric or out-of-range entry gives 0.
    return ok && indice >= 0 && indice < 12 ? indice + 1 : 0;
}

bool ConciliacoesBancarias::carrega(const QSqlDatabase &database, int exercicio, int mes,
                                    const QString &empresa, QString *erro)
{
    const QDate inicio(exercicio, mes, 1);
    // Month 0, or any date that does not exist, empties all three grids and counts as success
    // without touching the database.
    if (mes < 1 || mes > 12 || !inicio.isValid()) {
        itensDoMes_.limpa();
        regularizacoes_.limpa();
        itens_.limpa();
        return true;
    }
    if (!GaranteTabelasConciliacao(database, erro))
        return false;
    // Last day of the month: exercicio 2024, mes 2 gives the DATAREF range 01/02/2024 to
    // 29/02/2024.
    const QDate fim(exercicio, mes, inicio.daysInMonth());
    QVariantList valores{inicio, fim};
    QString filtro;
    // The entity condition goes into both month queries, its code bound as the third parameter.
    if (empresa != todas) {
        // A code wider than the column simply matches nothing.
        filtro = s(" AND CS.EMPRESA = CAST(? AS VARCHAR(20))");
        valores << empresa;
    }
    // The loads stop at the first failure, so grids after a failing one are not reloaded; itens_
    // is read with no date or entity condition.
    return itensDoMes_.carrega(database,
                               s("SELECT ") + colunasItem +
                                   s(" FROM CONCILIACAO_RJ CS WHERE CS.DATAREF >= ? AND "
                                     "CS.DATAREF <= ?") +
                                   filtro + s(" Order by 2,5,3,4,1"),
                               valores, erro) &&
           itens_.carrega(database,
                          s("SELECT ") + colunasItem +
                              s(" FROM CONCILIACAO_RJ CS Order by 2,5,3,4,1"),
                          {}, erro) &&
           // Items are numbered within an entity: the link names the entity too.
           regularizacoes_.carrega(
               database,
               s("SELECT DISTINCT CS1.SEQUENCIAL, CS.EMPRESA, CS1.DATALANC as dataConcilia, "
                 "CS1.CONTA_CONTABIL as cd_ContaContabil, CS1.TIPO, CS1.CONTA_CORRENTE, "
                 "CS.COMPETREG, CS.DATAREG as dataRegulariza, CS.DESCRICAO as nome, CS.CHEQN, "
                 "CS.VALOR FROM REGULARIZACAO_RJ CS LEFT JOIN CONCILIACAO_RJ CS1 ON "
                 "CS1.SEQUENCIAL = CS.SEQ_CONCILIA AND CS1.EMPRESA = CS.EMPRESA WHERE "
                 "CS.DATAREF >= ? AND CS.DATAREF <= ?") +
                   filtro + s(" Order by 1,2,3,4,5,6"),
               valores, erro);
}

// The pair FiltroVinculo::vincula takes for a regularisation row.
std::pair<QString, QString> ConciliacoesBancarias::itemDa(int linha) const
{
    return {regularizacoes_.texto(linha, s("SEQUENCIAL")),
            regularizacoes_.texto(linha, s("EMPRESA"))};
}

bool ConciliacoesBancarias::limpaSequencial(const QSqlDatabase &database)
{
    // The default answer is No; declining returns false, so the caller does not reload.
    if (!messages().question(perguntaLimpar, false))
        return false;
    QString erro;
    db::Transaction transacao(database);
    // Table creation runs before the transaction begins; a failure of either is reported before
    // any delete.
    if (!GaranteTabelasConciliacao(database, &erro) || !transacao.begin(&erro)) {
        messages().error(s("Não foi possível eliminar os registros.\r\r") + erro);
        return false;
    }
    // Both deletes share the transaction: when the second fails, the first is rolled back too.
    for (const QString &sql :
         {s("Delete from CONCILIACAO_RJ CS "), s("Delete from REGULARIZACAO_RJ CS ")}) {
        db::Query q(database);
        if (!q.exec(sql)) {
            transacao.rollback();
            messages().error(s("Não foi possível eliminar os registros.\r\r") + q.errorString());
            return false;
        }
    }
    // A failed commit is rolled back and reported as well, so true comes only after both deletes
    // are committed.
    if (!transacao.commit(&erro)) {
        transacao.rollback();
        messages().error(s("Não foi possível eliminar os registros.\r\r") + erro);
        return false;
    }
    messages().information(mensagemLimpo);
    return true;
}

void ConciliacoesBancarias::confirmar()
{
    // The grids are read-only, so this warning is shown on every call.
    messages().warning(s("Nenhum registro a ser salvo!"), QString());
}

} // namespace tcerj
