/*
 * GoogleTest cases for the date, CPF/CNPJ, file and platform helpers, mostly tables of inputs with
 * expected outputs. They assert only results, so they fix the edge behaviour that any change to
 * those helpers must keep.
 */
#include "util/Datas.h"
#include "util/Documentos.h"
#include "util/Sistema.h"
#include "util/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Converts a UTF-8 literal to a QString, so expectations with accented text such as "Março"
// compare correctly.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(Datas, DataTXTAndDataValida)
{
    // The null date, the zero date and day 0 all format as empty text; day 41338 is 5 March 2013
    // in both directions.
    EXPECT_EQ(DataTXT(QDate()), u(""));
    EXPECT_EQ(DataTXT(DataZero()), u(""));
    EXPECT_EQ(DataTXT(QDate(2013, 3, 5)), u("05032013"));
    EXPECT_EQ(DataTXT(DataDeDias(0)), u(""));
    EXPECT_EQ(DataTXT(DataDeDias(41338)), u("05032013"));
    EXPECT_EQ(DiasDeData(QDate(2013, 3, 5)), 41338.0);
    EXPECT_FALSE(DataValida(QDate()));
    EXPECT_FALSE(DataValida(DataZero()));
    EXPECT_TRUE(DataValida(QDate(2012, 2, 29)));
}

TEST(Datas, MonthArithmetic)
{
    EXPECT_EQ(UltimoDiaMes(2, 2012), 29);
    EXPECT_EQ(UltimoDiaMes(2, 2013), 28);
    EXPECT_EQ(UltimoDiaMes(12, 2013), 31);
    EXPECT_EQ(UltimoDiaMes(4, 2013), 30);

    // Months are given as dd/mm/yyyy, dd/mm/yy, mm/yyyy or mm/yy, and a two-digit year such as
    // "16" or "12" still gets the leap-year February.
    const struct {
        const char *in;
        int dias;
    } cases[] = {
        {"15/02/2100", 29}, // only the last two digits count: "00" is 2000
        {"15/02/2013", 28}, {"01/02/12", 29}, {"02/2013", 28},    {"02/16", 29},
        {"10/04/2013", 30}, {"11/2013", 30},  {"01/01/2013", 31},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DiasDoMes(u(c.in)), c.dias) << c.in;
}

TEST(Datas, Years)
{
    EXPECT_TRUE(AnoBissexto(u("1900"))); // no century rule
    EXPECT_TRUE(AnoBissexto(u("2012")));
    EXPECT_FALSE(AnoBissexto(u("2013")));
    // Two-digit years are accepted ("00" and "96" are leap years), and text that is not a number
    // is not a leap year.
    EXPECT_TRUE(AnoBissexto(u("00")));
    EXPECT_TRUE(AnoBissexto(u("96")));
    EXPECT_FALSE(AnoBissexto(u("xx")));

    // Trailing text after the digits is accepted but leading text is not, and one or three
    // characters are rejected.
    const struct {
        const char *in;
        bool valido;
    } cases[] = {
        {" 13", true}, {"2013", true}, {"201", false}, {"2013a", true}, {"a2013", false},
        {"", false},   {"7", false},   {"99", true},   {"20 13", true}, {"ab", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AnoValido(u(c.in)), c.valido) << c.in;
}

TEST(Datas, FormataDataDigitadaAndNomeMes)
{
    // Bare digits become dates: four digits give month/year, six give day/month/two-digit year and
    // eight a full date, e.g. "99" becomes 1999 and "29" becomes 2029; an all-blank or
    // all-underscore mask gives empty text, and "1/3" comes back unchanged.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"0313", "03/2013"},      {"0399", "03/1999"},        {"010399", "01/03/1999"},
        {"010329", "01/03/2029"}, {"05032013", "05/03/2013"}, {"05/03/2013", "05/03/2013"},
        {"__/__/____", ""},       {"  /  /    ", ""},         {"1/3", "1/3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormataDataDigitada(u(c.in)), u(c.out)) << c.in;

    // Month names come from the number, with or without a leading zero; an out-of-range or empty
    // number gives empty text.
    EXPECT_EQ(NomeMes(u("03")), u("Março"));
    EXPECT_EQ(NomeMes(u("1")), u("Janeiro"));
    EXPECT_EQ(NomeMes(u("12")), u("Dezembro"));
    EXPECT_EQ(NomeMes(u("13")), u(""));
    EXPECT_EQ(NomeMes(u("")), u(""));
}

TEST(Documentos, CpfAndCnpj)
{
    // Formatted and bare digits are both accepted; a wrong check digit, all-equal digits or a
    // length other than 11 or 14 is rejected.
    const struct {
        const char *in;
        bool valido;
    } cases[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"529.982.247-24", false},
        {"111.111.111-11", false}, // passes the arithmetic, never issued
        {"000.000.000-00", false},
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-80", false},
        {"00.000.000/0000-00", false},
        {"5299822472", false},    // 10 digits
        {"1122233300018", false}, // 13 digits
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocumentoValido(u(c.in)), c.valido) << c.in;
    EXPECT_TRUE(CPFValido(u("52998224725")));
    EXPECT_FALSE(CPFValido(u("5299822472x")));
    EXPECT_TRUE(CNPJValido(u("11222333000181")));

    // Returns the third argument for a CNPJ and the second otherwise, empty text included.
    EXPECT_EQ(SeCNPJ(u("11.222.333/0001-81"), u("1"), u("2")), u("2"));
    EXPECT_EQ(SeCNPJ(u("529.982.247-25"), u("1"), u("2")), u("1"));
    EXPECT_EQ(SeCNPJ(u(""), u("1"), u("2")), u("1"));
}

TEST(Sistema, ContaLinhasAndApagaArquivos)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Three CRLF-terminated lines count as 2 and one line as 0; a missing file also gives 0.
    write(u("A.TXT"), "1\r\n2\r\n3\r\n");
    write(u("b.txt"), "only\r\n");
    write(u("C.XML"), "");
    EXPECT_EQ(ContaLinhas(dir.filePath(u("A.TXT"))), 2);
    EXPECT_EQ(ContaLinhas(dir.filePath(u("b.txt"))), 0);
    EXPECT_EQ(ContaLinhas(dir.filePath(u("missing.txt"))), 0);

    // The pattern matches in any letter case, so both text files go and the XML file stays; the
    // returned count is the number of files deleted.
    EXPECT_EQ(ApagaArquivos(dir.path() + u("/*.TXT")), 2); // any letter case
    EXPECT_FALSE(QFile::exists(dir.filePath(u("A.TXT"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(u("b.txt"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(u("C.XML"))));
}

TEST(Sistema, PlatformHelpers)
{
    EXPECT_FALSE(DiretorioWindows().isEmpty());
    // The root volume's serial is eight upper-case characters and is the same on a second call.
    const QString serie = SerieVolume(QDir::rootPath());
    EXPECT_EQ(serie.size(), 8);
    EXPECT_EQ(serie, serie.toUpper());
    EXPECT_EQ(SerieVolume(QDir::rootPath()), serie); // stable
    // The user name returned is at most 21 characters long.
    EXPECT_LE(UsuarioWindows().size(), 21);
}

#ifndef _WIN32
#include <csignal>
#include <unistd.h>

TEST(Sistema, TerminationSignalsOnlySetAFlagOnceCaptured)
{
    platform::captureTerminationSignals();
    EXPECT_FALSE(platform::terminationRequested());
    std::raise(SIGTERM); // would end the test program without the capture
    EXPECT_TRUE(platform::terminationRequested());
    ASSERT_GE(platform::terminationNotifier(), 0);
    // After SIGTERM is captured, the notifier descriptor holds one readable byte.
    char b = 0;
    EXPECT_EQ(::read(platform::terminationNotifier(), &b, 1), 1);
}
#endif
