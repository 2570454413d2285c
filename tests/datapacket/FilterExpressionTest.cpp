// Filter expressions in the forms the windows and generators write.
#include "datapacket/DataPacket.h"

#include <QDate>

#include <gtest/gtest.h>

using tcerj::DataPacket;
using tcerj::FieldDef;

namespace {

// Four rows, a to d, with deliberate gaps: c has no COD_EMPRESA, CODIGO_TCE or VALOR, d has no
// ERRO, VALOR or DIA, and b has no DIA, while b's CODIGO_TCE is the empty text, which is not NULL.
// STATUS is lower-case e in row d.
DataPacket table()
{
    FieldDef valor = FieldDef::of("VALOR", "fixed", 12);
    valor.decimals = 2;
    DataPacket p({FieldDef::text("ID", 5), FieldDef::text("TIPO", 60),
                  FieldDef::text("COD_EMPRESA", 6), FieldDef::text("CODIGO_TCE", 255),
                  FieldDef::boolean("ERRO"), FieldDef::text("STATUS", 1), FieldDef::text("F", 60),
                  FieldDef::text("ANO", 4), FieldDef::integer("SEQ"), valor,
                  FieldDef::of("DIA", "date")});
    // add expects each appendRow to succeed, returning a row index of zero or more.
    auto add = [&](const QList<QPair<QString, QVariant>> &v) { EXPECT_GE(p.appendRow(v), 0); };
    add({{"ID", "a"},
         {"TIPO", "1"},
         {"COD_EMPRESA", "12"},
         {"CODIGO_TCE", "1.1"},
         {"ERRO", false},
         {"STATUS", "E"},
         {"F", "PREFEITURA MUNICIPAL"},
         {"ANO", "2013"},
         {"SEQ", 3},
         {"VALOR", "10.50"},
         {"DIA", QDate(2013, 1, 31)}});
    add({{"ID", "b"},
         {"TIPO", "X"},
         {"COD_EMPRESA", "1"},
         {"CODIGO_TCE", ""},
         {"ERRO", true},
         {"STATUS", "E"},
         {"F", "Prefeitura de Niterói"},
         {"ANO", "2013"},
         {"SEQ", 15},
         {"VALOR", "-0.01"}});
    add({{"ID", "c"},
         {"TIPO", "0"},
         {"ERRO", true},
         {"STATUS", "A"},
         {"F", "Câmara Municipal"},
         {"ANO", "2012"},
         {"SEQ", 0},
         {"DIA", QDate(2012, 12, 31)}});
    add({{"ID", "d"},
         {"TIPO", "X"},
         {"COD_EMPRESA", "120"},
         {"CODIGO_TCE", "2.1"},
         {"STATUS", "e"},
         {"F", "fundo municipal"},
         {"ANO", "2013"},
         {"SEQ", 150}});
    return p;
}

// Applies the filter and returns the IDs of the visible rows in view order; on failure it returns
// ERRO: and the message, so a bad case shows its error in the mismatch.
QString ids(DataPacket &p, const QString &filter, bool ci = false)
{
    if (!p.setFilter(filter, ci))
        return QStringLiteral("ERRO: ") + p.errorString();
    QString out;
    for (int r = 0; r < p.rowCount(); ++r)
        out += p.text(r, "ID");
    return out;
}

} // namespace

TEST(FilterExpression, FormsUsedAcrossTheSystem)
{
    // Each filter is paired with the IDs it must leave visible. SEQ < '10' gives ac because the
    // text is compared as a number: 3 and 0 are below 10, whereas as text 3 would sort after 10.
    // Dates are accepted as dd/MM/yyyy or yyyy-MM-dd. A doubled quote is an escaped apostrophe, so
    // Niter''ói holds one and matches nothing, and a blank filter shows every row.
    const struct {
        const char *filter;
        const char *rows;
    } cases[] = {
        {" TIPO = '1' ", "a"},
        {" COD_EMPRESA = '12'", "a"},
        {"((CODIGO_TCE IS NULL) OR (CODIGO_TCE = ''))", "bc"},
        {"CODIGO_TCE IS NOT NULL", "abd"},
        {"(ERRO = TRUE)", "bc"},
        {"ERRO = FALSE", "a"},
        {"ERRO", "bc"},
        {"NOT ERRO", "a"}, // NULL stays unknown
        {"(STATUS = 'E') and (TIPO = 'X')", "b"},
        {"(STATUS = 'A') ", "c"},
        {" (TIPO = 'X') ", "bd"},
        {" (Upper(F) like 'PREF%') AND  (Upper(F) like '%MUN%')", "a"},
        {" (Upper(F) like '%')", "abcd"},
        {"Upper(F) like '%NITERÓI'", "b"},
        {"F like 'Prefeitura%'", "b"}, // LIKE is case sensitive
        {"F not like '%unicipal%'", "ab"},
        {"F like 'C_mara%'", "c"},
        {" TIPO = 1 ", "a"},     // a number against a text field
        {"Ano = '2013'", "abd"}, // field names ignore case
        {" ANO = '2013' and SEQ > 10", "bd"},
        {"SEQ >= 15 AND SEQ <= 150", "bd"},
        {"SEQ <> 0", "abd"},
        {"SEQ != 3", "bcd"},
        {"SEQ < '10'", "ac"},
        {"VALOR < 0", "b"},
        {"VALOR = 10.5", "a"},
        {"DIA > '31/12/2012'", "a"},
        {"DIA = '2012-12-31'", "c"},
        {"TIPO IN ('0', '1')", "ac"},
        {"TIPO NOT IN ('0', '1')", "bd"},
        {"NOT (TIPO = 'X' OR ANO = '2012')", "a"},
        {"TIPO = 'X' OR ANO = '2012' AND SEQ = 0", "bcd"}, // AND binds tighter
        {"[COD_EMPRESA] = '1'", "b"},
        {"F = 'Prefeitura de Niter''ói'", ""},
        {"COD_EMPRESA = '0012'", ""}, // texts compare whole
        {"   ", "abcd"},
    };
    // The same packet is reused: each setFilter replaces the previous filter rather than narrowing
    // it.
    DataPacket p = table();
    for (const auto &c : cases)
        EXPECT_EQ(ids(p, QString::fromUtf8(c.filter)), QString::fromUtf8(c.rows)) << c.filter;
}

// With the flag on, = and LIKE ignore case, so row d's lower-case e now matches and prefeitura%
// finds a and b.
TEST(FilterExpression, CaseInsensitiveOption)
{
    DataPacket p = table();
    EXPECT_EQ(ids(p, "STATUS = 'E'"), "ab");
    EXPECT_EQ(ids(p, "STATUS = 'E'", true), "abd");
    EXPECT_EQ(ids(p, "F like 'prefeitura%'", true), "ab");
}

// Each malformed or unknown-field filter must fail with a message that starts with the Portuguese
// prefix and quotes the filter, while the earlier TIPO = 'X' filter and its two rows, b and d,
// stay in place.
TEST(FilterExpression, MalformedExpressionsAreErrorsWithAClearText)
{
    const char *bad[] = {"TIPO = ",
                         "(TIPO = '1'",
                         "TIPO = '1",
                         "TIPO == '1'",
                         "Foo(TIPO) = 1",
                         "TIPO = '1' AND",
                         "AND",
                         "NOT",
                         "TIPO IS 1",
                         ")",
                         "TIPO = '1' )",
                         "TIPO ; 1",
                         "TIPO = '1' TIPO",
                         "TIPO NOT = 1",
                         "TIPO IN ('1'",
                         "[TIPO = 1",
                         "Upper(F like 'A%'",
                         "TIPO LIKE",
                         "NAOEXISTE = 1",
                         "TIPO = 1 AND NAOEXISTE IS NULL"};
    DataPacket p = table();
    ASSERT_TRUE(p.setFilter("TIPO = 'X'"));
    for (const char *filter : bad) {
        EXPECT_FALSE(p.setFilter(filter)) << filter;
        EXPECT_TRUE(p.errorString().startsWith(QString::fromUtf8("Expressão de filtro inválida")))
            << filter;
        EXPECT_TRUE(p.errorString().contains(QLatin1String(filter)))
            << p.errorString().toStdString();
        // The table keeps its previous filter.
        EXPECT_EQ(p.filter(), "TIPO = 'X'");
        EXPECT_EQ(p.rowCount(), 2);
    }
    // The message for an unknown field names that field.
    EXPECT_FALSE(p.setFilter("NAOEXISTE = 1"));
    EXPECT_TRUE(p.errorString().contains("NAOEXISTE"));
}
