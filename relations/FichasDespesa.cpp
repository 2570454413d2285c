/*
 * Edits the send date DT_INSERIR of the DESDIS allocations in a TabelaEdicao keyed by FICHA. The
 * constructor gives the date column a rule that turns a typed value into a date, an empty value or
 * a refusal. digitaData and alteraTodas both change cells through tabela_.altera, where that rule
 * applies. abre must fill the table first. Edits stay in the table until salva passes it to
 * salvaTabela, or descarta drops them.
 */
#include "relations/FichasDespesa.h"

#include "util/Messages.h"

#include <QRegularExpression>

namespace tcerj {

namespace {

// Shared so that the column definition, the rule and every altera and valor call name the same
// field.
const QString campoData = QStringLiteral("DT_INSERIR");

QString sqlFichas()
{
    // Grouping by every selected column collapses repeated DESDIS lines into one row per distinct
    // combination; ORGAO joins PODER and ORGAO into one text.
    return QStringLiteral(
        "SELECT A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO, "
        "A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, (A.PODER||A.ORGAO) AS ORGAO FROM DESDIS A "
        "WHERE A.EXTRA = 'N' GROUP BY A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO, "
        "A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, A.PODER, A.ORGAO");
}

} // namespace

// The date column, the one given a rule below, is the only column flagged true.
FichasDespesa::FichasDespesa()
    : tabela_(QStringLiteral("DESDIS"), QStringLiteral("FICHA"),
              {{QStringLiteral("FICHA"), QStringLiteral("FICHA"), false, Qt::AlignCenter},
               {campoData, campoData, true, Qt::AlignCenter},
               {QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), false, Qt::AlignCenter},
               {QStringLiteral("CATEC"), QStringLiteral("CATEC")},
               {QStringLiteral("CODLO"), QStringLiteral("CODLO")},
               {QStringLiteral("PROJATIV"), QStringLiteral("PROJATIV")},
               {QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGO")},
               {QStringLiteral("FUNCAO"), QStringLiteral("FUNCAO")},
               {QStringLiteral("SUBFUNCAO"), QStringLiteral("SUBFUNCAO")},
               {QStringLiteral("PROGRAMA"), QStringLiteral("PROGRAMA")},
               {QStringLiteral("ORGAO"), QStringLiteral("ORGAO")}})
{
    // A QDate is kept when valid and cleared when not. A text that parses, such as "5/3/2024",
    // becomes that date. "", "  /  /    " and "00/00/0000" fail leData and then match dataVazia,
    // so they clear the cell. Any other text returns nullopt and is refused.
    tabela_.setRegra(campoData, [](const QVariant &digitado) -> std::optional<QVariant> {
        if (digitado.typeId() == QMetaType::QDate)
            return digitado.toDate().isValid() ? digitado : QVariant();
        const QString t = digitado.toString();
        if (leData(t).isValid())
            return QVariant(leData(t));
        if (dataVazia(t))
            return QVariant();
        return std::nullopt;
    });
}

bool FichasDespesa::dataVazia(const QString &texto)
{
    // Matches text made only of whitespace, slashes and zeros, including the empty string.
    static const QRegularExpression vazio(QStringLiteral("^[\\s/0]*$"));
    return vazio.match(texto).hasMatch();
}

bool FichasDespesa::abre(const QSqlDatabase &database, QString *erro)
{
    if (!tabela_.carrega(database, sqlFichas(), {}, erro))
        return false;
    // Sorts by the first column, FICHA, ascending.
    tabela_.sort(0, Qt::AscendingOrder);
    return true;
}

QDate FichasDespesa::leData(const QString &texto)
{
    // Day and month take one or two digits and the year exactly four, with blanks allowed around
    // them. "31/02/2024" matches the pattern, but QDate rejects it, so it yields an invalid date.
    static const QRegularExpression formato(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString FichasDespesa::mensagemDataInvalida(const QString &texto)
{
    return QStringLiteral("Data Inválida!\r\r\"") + texto.trimmed() +
           QStringLiteral("\" não é uma data. Informe a data no formato dd/mm/aaaa.");
}

bool FichasDespesa::digitaData(int linha, const QString &texto)
{
    // The warning is shown only when altera refuses the text.
    if (tabela_.altera(linha, campoData, texto))
        return true;
    messages().warning(mensagemDataInvalida(texto), QStringLiteral("Atenção"));
    return false;
}

bool FichasDespesa::semData(int linha) const
{
    // A cleared date is stored as an invalid QVariant by the rule, which is what this tests.
    return !tabela_.valor(linha, campoData).isValid();
}

bool FichasDespesa::alteraTodas(const QString &texto)
{
    // Unlike a grid cell, the box cannot be empty: a blank box fails here instead of clearing
    // every row.
    const QDate data = leData(texto);
    if (!data.isValid()) {
        messages().warning(QStringLiteral("Data Inválida!"), QStringLiteral("Atenção"));
        return false;
    }
    const int n = tabela_.rowCount();
    // An empty grid returns false with no warning or question.
    if (n == 0)
        return false;
    // The question shows the row count and the date as dd/MM/yyyy; declining returns false with
    // nothing changed.
    if (!messages().question(QStringLiteral("Alterar a data de envio das ") + QString::number(n) +
                                 QStringLiteral(" fichas listadas para ") +
                                 data.toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral("?\r\rAs alterações só serão gravadas ao "
                                                "clicar em \"Salvar\"."),
                             false, QStringLiteral("Atenção")))
        return false;
    // Passes a QDate, which the rule keeps as it is; the return values are not checked.
    for (int linha = 0; linha < n; ++linha)
        tabela_.altera(linha, campoData, data);
    return true;
}

bool FichasDespesa::salva(const QSqlDatabase &database)
{
    return salvaTabela(tabela_, database, QStringLiteral("Informações Salvas Com Sucesso!"));
}

} // namespace tcerj
