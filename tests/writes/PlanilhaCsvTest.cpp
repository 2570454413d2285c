// The error log's CSV goes to a spreadsheet: a cell the spreadsheet would
// take for a formula is kept as text (an apostrophe first), the rest as it is.

#include "sigfis/LogErros.h"

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(PlanilhaCsv, CellsASpreadsheetWouldRunAreKeptAsText)
{
    const struct {
        const char *texto;
        const char *celula;
    } casos[] = {
        {"=HYPERLINK(\"http://x\";\"clique\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"clique\"\")\""},
        {"+5521999990000", "\"'+5521999990000\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"\t=1+1", "\"'\t=1+1\""},
        {"\r=1+1", "\"'\r=1+1\""},
        {"Empenho 12/2013 - valor=0", "\"Empenho 12/2013 - valor=0\""},
        {"", "\"\""},
    };
    for (const auto &c : casos) {
        const std::vector<sigfis::LinhaErro> erros = {
            {7, u("E"), u("EMPENHO"), u(c.texto), u(c.texto), u("Corrija.")}};
        const QString csv = QString::fromUtf8(sigfis::LogErrosCsv(erros));
        const QString celula = u(c.celula);
        EXPECT_TRUE(csv.endsWith(u("\r\n7;\"Erro\";\"EMPENHO\";") + celula + u(";") + celula +
                                 u(";\"Corrija.\"\r\n")))
            << c.texto << "\n"
            << csv.toStdString();
    }
}

} // namespace
