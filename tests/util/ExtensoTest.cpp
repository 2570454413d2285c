/*
 * Checks ValorPorExtenso, which writes a signed amount given in centavos as Portuguese words for
 * reais and centavos. A table of cases covers every magnitude from zero to the largest
 * NUMERIC(18,2) amount. A second case checks the two ends of qint64.
 */
#include "util/Extenso.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tcerj;

// The rows show the rules the words follow. The singular appears at exactly one ("um real", "um
// centavo"). Round millions and above take "de" ("um milhão de reais"), but not when a lower group
// follows ("um milhão e um reais"). Worked case: 123456 centavos is 1234 reais and 56 centavos,
// giving "mil duzentos e trinta e quatro reais e cinquenta e seis centavos".
TEST(Extenso, AmountsInWords)
{
    const struct {
        qint64 centavos;
        const char *texto;
    } cases[] = {
        {0, "zero reais"},
        {1, "um centavo"},
        {50, "cinquenta centavos"},
        {100, "um real"},
        {101, "um real e um centavo"},
        {200, "dois reais"},
        {1100, "onze reais"},
        {1999, "dezenove reais e noventa e nove centavos"},
        {2100, "vinte e um reais"},
        {10000, "cem reais"},
        {10100, "cento e um reais"},
        {35050, "trezentos e cinquenta reais e cinquenta centavos"},
        {99999, "novecentos e noventa e nove reais e noventa e nove centavos"},
        {100000, "mil reais"},
        {100100, "mil e um reais"},
        {120000, "mil e duzentos reais"},
        {123456, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {200110, "dois mil e um reais e dez centavos"},
        {1000000, "dez mil reais"},
        {21050000, "duzentos e dez mil e quinhentos reais"},
        {100000000, "um milhão de reais"},
        {100000100, "um milhão e um reais"},
        {150000000, "um milhão e quinhentos mil reais"},
        {200000000, "dois milhões de reais"},
        {123456789,
         "um milhão, duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e "
         "oitenta e nove centavos"},
        {100000000000, "um bilhão de reais"},
        {300200000000, "três bilhões e dois milhões de reais"},
        {100000100000, "um bilhão e mil reais"},
        {1000000000000000, "dez trilhões de reais"},
        // NUMERIC(18,2): the largest amount the stock value column holds.
        {999999999999999999,
         "nove quatrilhões, novecentos e noventa e nove trilhões, novecentos e noventa e nove "
         "bilhões, novecentos e noventa e nove milhões, novecentos e noventa e nove mil "
         "novecentos e noventa e nove reais e noventa e nove centavos"},
        {-250, "menos dois reais e cinquenta centavos"},
    };
    // Streaming c.centavos into the failure message names the row that failed.
    for (const auto &c : cases)
        EXPECT_EQ(ValorPorExtenso(c.centavos), QString::fromUtf8(c.texto)) << c.centavos;
}

// qint64 min is -9223372036854775808 centavos, whose magnitude does not fit in qint64. Its words
// must still start with 92 quadrillion and end with 08 centavos.
TEST(Extenso, ExtremesOfTheTypeAreWritten)
{
    // Neither end overflows: the smallest value has no positive counterpart.
    EXPECT_TRUE(ValorPorExtenso(std::numeric_limits<qint64>::max())
                    .startsWith(QString::fromUtf8("noventa e dois quatrilhões")));
    EXPECT_TRUE(ValorPorExtenso(std::numeric_limits<qint64>::min())
                    .startsWith(QString::fromUtf8("menos noventa e dois quatrilhões")));
    EXPECT_TRUE(ValorPorExtenso(std::numeric_limits<qint64>::min())
                    .endsWith(QStringLiteral("oito centavos")));
}
