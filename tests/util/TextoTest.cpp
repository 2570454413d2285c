/*
 * Exercises the text helpers used when building records. These include accent removal and
 * clean-up, padding and cutting to fixed widths, and money formatting. Money is formatted both
 * from a double and from the exact decimal text, then converted to and from whole centavos. The
 * last helper fills numeric masks. Each table pairs an input with the exact string expected, so a
 * changed rule shows up as a single failing row.
 */
#include "util/Texto.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tcerj;

namespace {

// Builds QStrings from UTF-8 literals, so accented inputs and expectations compare character by
// character.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Only the accented Latin-1 letters in the first literal map to their bases. Everything else, such
// as º, ª, ° and Ø, is left alone.
TEST(Texto, RemoveAcentosEveryLetterOfTheTable)
{
    EXPECT_EQ(RemoveAcentos(u("áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ çÇñÑýÿÝ")),
              u("aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU cCnNyyY"));
    // Ordinals, degree sign and loose diacritics pass unchanged.
    EXPECT_EQ(RemoveAcentos(u("1º 2ª 30° ´~¨ Ø")), u("1º 2ª 30° ´~¨ Ø"));
}

// LimpaTexto trims the ends and drops quotes, slashes and backslashes. It strips accents and
// upper-cases a..z.
TEST(Texto, LimpaTexto)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"  d'Água - São José  ", "DAGUA SAO JOSE"},
        {"A/B", "AB"},
        {"a\\b\"c\"", "ABC"},
        {"um    dois", "UM  DOIS"},         // four spaces become two
        {"um   dois", "UM  DOIS"},          // three become two
        {"linha\r\noutra", "LINHA\nOUTRA"}, // CR goes, LF stays inside
        {"\t  texto \n", "TEXTO"},          // trims every control character
        {"ação ÇÃO ñ", "ACAO CAO N"},
        {"Ø æ", "Ø æ"}, // only a..z are upper-cased; æ is not ASCII
        {"", ""},
    };
    // c.in is streamed so a failure names the input.
    for (const auto &c : cases)
        EXPECT_EQ(LimpaTexto(u(c.in)), u(c.out)) << c.in;
}

// Some results here are easy to get wrong. EstaVazio is true only for spaces, so a tab is not
// empty. EhLetra accepts a space but not ç. SoDigitos drops the superscript ² while SoNumeros
// keeps ASCII digits only. Maiusculas leaves ç and ã as they are.
TEST(Texto, SmallHelpers)
{
    EXPECT_EQ(TiraEspacos(u(" a b  c ")), u("abc"));
    EXPECT_EQ(TiraQuebras(u("a\r\nb\nc\td")), u("abc\td"));
    EXPECT_EQ(Maiusculas(u("ção")), u("çãO"));
    EXPECT_EQ(Maiusculas(u("abc-xyz")), u("ABC-XYZ"));
    EXPECT_TRUE(EstaVazio(u("")));
    EXPECT_TRUE(EstaVazio(u("   ")));
    EXPECT_FALSE(EstaVazio(u("\t")));
    EXPECT_FALSE(EstaVazio(u("  a")));
    // The split literal is one string, "1234567800019".
    EXPECT_EQ(SoNumeros(u("12.345.678/0001-9x")), u("123456780001"
                                                    "9"));
    EXPECT_EQ(SoDigitos(u("a1b2²3")), u("123"));
    EXPECT_TRUE(EhDigito(u("7")));
    EXPECT_FALSE(EhDigito(u("a")));
    EXPECT_FALSE(EhDigito(u("12")));
    EXPECT_TRUE(EhLetra(u(" ")));
    EXPECT_TRUE(EhLetra(u("w")));
    EXPECT_FALSE(EhLetra(u("ç")));
    EXPECT_EQ(SoLetrasNumeros(u("Rua São-José, 12º")), u("RuaSoJos12"));
    EXPECT_EQ(Espacos(3), u("   "));
    EXPECT_EQ(Espacos(0), u(""));
    EXPECT_EQ(Espacos(-2), u(""));
    EXPECT_EQ(ReplicaCaractere(4, QLatin1Char('*')), u("****"));
    EXPECT_EQ(ReplicaCaractere(-1, QLatin1Char('*')), u(""));
    EXPECT_EQ(Direita(u("ABCDE"), 2), u("DE"));
    EXPECT_EQ(Direita(u("AB"), 5), u("AB"));
    EXPECT_EQ(Condicional(true, u("A"), u("B")), u("A"));
    EXPECT_EQ(Condicional(false, u("A"), u("B")), u("B"));
}

// Cutting keeps different ends. CompletaDireita, CompletaEsquerda and NumeroEsquerda keep the
// start, so "1234567" to width 4 is "1234". EspacosEsquerda, ZerosEsquerda and InteiroZeros keep
// the end, so 123456 to width 3 is "456". InteiroZeros pads the whole text with the minus sign
// included, which gives -5 to width 4 as "00-5".
TEST(Texto, PaddingAndCutting)
{
    const struct {
        QString got;
        const char *want;
    } cases[] = {
        {CompletaDireita(4, u("")), "    "},
        {CompletaDireita(3, u("ABCDE")), "ABC"},
        {CompletaDireita(5, u("São")), "São  "},
        {CompletaDireita(0, u("ABC")), ""},
        {CompletaEsquerda(4, u("7")), "   7"},
        {CompletaEsquerda(3, u("ABCDE")), "ABC"},
        {EspacosEsquerda(u("ABCDE"), 3), "CDE"},
        {EspacosEsquerda(u("AB"), 4), "  AB"},
        {NumeroEsquerda(u("12A3"), 5), "  123"},
        {NumeroEsquerda(u(""), 4), "    "},
        {NumeroEsquerda(u("1234567"), 4), "1234"},
        {ZerosEsquerda(u("123"), 6), "000123"},
        {ZerosEsquerda(u("12345"), 3), "345"},
        {ZerosEsquerda(u("12.34-5"), 3), "345"},
        {ZerosEsquerda(u(""), 3), "000"},
        {ZerosEsquerda(u("abc"), 2), "00"},
        {InteiroZeros(42, 5), "00042"},
        {InteiroZeros(123456, 3), "456"},
        {InteiroZeros(-5, 4), "00-5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, u(c.want));
}

// ValorZeros drops separators and pads the digits with zeros. A leading minus stays in front and
// counts toward the width. For example, "-1,20" with width 6 gives "-" plus 120 padded to five,
// "-00120".
TEST(Texto, ValorZeros)
{
    const struct {
        const char *in;
        int n;
        const char *out;
    } cases[] = {
        {"-0,50", 5, "-0050"},
        {"1.234,56", 8, "00123456"},
        {"12,50", 6, "001250"},
        {"-1,20", 6, "-00120"},
        {"", 4, "0000"},
        {"999 999 999 999,99", 16, "0099999999999999"},
        {"-999999999999,99", 16, "-099999999999999"},
        {"123456", 3, "456"}, // too long: the beginning is lost
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValorZeros(u(c.in), c.n), u(c.out)) << c.in;
}

// FormataValor rounds the stored binary value half away from zero. It uses a decimal comma and no
// grouping, so the trailing comments give the exact stored value that decides each rounding.
TEST(Texto, FormataValor)
{
    const struct {
        int d;
        double x;
        const char *out;
    } cases[] = {
        {2, 0.0, "0,00"},
        {2, -0.0, "0,00"},
        {2, 0.125, "0,13"}, // exact half: away from zero
        {2, -0.125, "-0,13"},
        {2, 2.675, "2,67"}, // stored just below the half
        {2, 1.005, "1,00"}, // 1.00499999999999989...
        {2, 12.5, "12,50"},
        {2, -1.2, "-1,20"},
        {2, 0.005, "0,01"},  // 0.005000000000000000104
        {2, -0.004, "0,00"}, // rounds to zero: no sign
        {2, 999999999999.99, "999999999999,99"},
        {2, -999999999999.99, "-999999999999,99"},
        {2, 150.0, "150,00"},
        {2, 9.995, "9,99"},    // 9.9949999999999992184
        {2, 99.995, "100,00"}, // 99.995000000000004547: carries into a new digit
        {0, 2.5, "3"},
        {0, 0.4, "0"},
        {3, 0.0123, "0,012"},
        {4, 1e-10, "0,0000"},
        {2, 1234567.891, "1234567,89"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormataValor(c.d, c.x), u(c.out)) << c.x;
}

// FormataValor's comma output is valid input for ValorZeros. For example, 150.0 becomes "150,00",
// then "15000" padded to 16.
TEST(Texto, FormataValorFeedsValorZeros)
{
    EXPECT_EQ(ValorZeros(FormataValor(2, 150.0), 16), u("0000000000015000"));
    EXPECT_EQ(ValorZeros(FormataValor(2, -300.0), 16), u("-000000000030000"));
}

TEST(Texto, FormataDecimalRoundsTheExactDigits)
{
    const struct {
        int d;
        const char *in, *out;
    } cases[] = {
        {2, "2.675", "2,68"},   // a double reads 2.67499...
        {2, "1.0050", "1,01"},  // and 1.00499...
        {2, "-2.675", "-2,68"}, // half away from zero on both sides
        {2, "109999999999999.89", "109999999999999,89"},
        {2, "9999.995", "10000,00"},
        {2, "-0.004", "0,00"}, // rounds to zero: no sign
        {2, "12", "12,00"},
        {0, "0.5", "1"},
        {3, ".5", "0,500"},
        {2, "1,5", "1,50"},
        {2, "abc", ""},
        {2, "1.2.3", ""},
        {2, "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormataDecimal(c.d, u(c.in)), u(c.out)) << c.in;

    // CentavosDe rounds to centavos half away from zero, so "-0.005" gives -1. Unparseable text
    // and null variants give 0. Strings, doubles and ints are all accepted.
    EXPECT_EQ(CentavosDe(u("109999999999999.89")), Q_INT64_C(10999999999999989));
    EXPECT_EQ(CentavosDe(u("-0.005")), -1);
    EXPECT_EQ(CentavosDe(u("x")), 0);
    EXPECT_EQ(CentavosDe(QVariant()), 0);
    EXPECT_EQ(CentavosDe(QVariant(QMetaType(QMetaType::QString))), 0); // NULL from the engine
    EXPECT_EQ(CentavosDe(QVariant(u("1250.5"))), 125050);
    EXPECT_EQ(CentavosDe(QVariant(12.5)), 1250);
    EXPECT_EQ(CentavosDe(QVariant(7)), 700);
    // TextoCentavos and CentavosDe round-trip exactly, qint64 max included.
    for (const qint64 c : {Q_INT64_C(0), Q_INT64_C(5), Q_INT64_C(-5), Q_INT64_C(-123456),
                           std::numeric_limits<qint64>::max()})
        EXPECT_EQ(CentavosDe(TextoCentavos(c)), c) << c;
    EXPECT_EQ(TextoCentavos(-5), u("-0.05"));
    EXPECT_EQ(NegaDecimal(u("-12.50")), u("12.50"));
    // Negating zero must still format without a minus sign.
    EXPECT_EQ(FormataDecimal(2, NegaDecimal(u("0.00"))), u("0,00"));
}

// In the picture, '#' is a digit shown blank when leading and '0' a digit always shown. '.' groups
// thousands and ',' is the decimal mark. Results are right-aligned to the picture's width of 14.
TEST(Texto, FormataMascara)
{
    const QString mascara = u("###.###.##0,00");
    const struct {
        double x;
        const char *out;
    } cases[] = {
        {1234567.891, "  1.234.567,89"}, {5.0, "          5,00"},
        {0.0, "          0,00"},         {1234.5, "      1.234,50"},
        {-1234.5, "     -1.234,50"},     {-123.45, "       -123,45"}, // "-." becomes " -"
        {123456789.0, "123.456.789,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormataMascara(mascara, c.x), u(c.out)) << c.x;
    // No decimal part in the picture: 1234.4 rounds to 1234.
    EXPECT_EQ(FormataMascara(u("#.##0"), 1234.4), u("1.234"));
    // An amount wider than the picture keeps every digit and its grouping.
    const struct {
        // This overload takes the amount as decimal text, for amounts wider than the picture.
        const char *mascara, *decimal, *out;
    } largos[] = {
        {"###.###.##0,00", "1234567890.12", "1.234.567.890,12"},
        {"###.###.##0,00", "-9999999999999.99", "-9.999.999.999.999,99"},
        {"#.##0", "1234567", "1.234.567"},
        {"##0,00", "1234.5", "1234,50"}, // a picture without points gets none
    };
    for (const auto &c : largos)
        EXPECT_EQ(FormataMascara(u(c.mascara), u(c.decimal)), u(c.out)) << c.decimal;
}
