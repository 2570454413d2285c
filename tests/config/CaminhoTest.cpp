/*
 * Checks how Caminho turns a short code into a folder, using the year and paths read from
 * KELM.INI. It covers a local installation, Linux and Windows servers, bad year or offset values,
 * codes that create one folder level, and a missing configuration. The tests also cover
 * cortaPastaProduto, the per-user KELM.INI copy made by PastaConfiguracao, and the choice of
 * installation folder. ConfigFolder writes a KELM.INI into a temporary folder, points the
 * process-wide configuration folder at it, and clears that setting when destroyed, so tests do not
 * see each other's files. The APPDATA and XDG_CONFIG_HOME environment variables are saved and put
 * back around the tests that change them.
 */
#include "config/Configuration.h"
#include "config/IniFile.h"
#include "support/FixtureDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// A configuration folder with a KELM.INI written from `lines`.
class ConfigFolder {
public:
    // The `dir` member is created before this body runs. The configuration folder is pointed at it
    // only after KELM.INI has been written.
    explicit ConfigFolder(const QByteArray &ini)
    {
        test::ensureCoreApplication();
        QFile f(dir.filePath(QStringLiteral("KELM.INI")));
        if (f.open(QIODevice::WriteOnly))
            f.write(ini);
        setConfigurationFolder(dir.path());
    }
    // Clearing the configuration folder on destruction keeps later tests from reading this one's
    // KELM.INI.
    ~ConfigFolder() { setConfigurationFolder(QString()); }
    QString path() const { return dir.path() + u'/'; }

    // QTemporaryDir fills in the XXXXXX, and the folder is removed together with the object.
    QTemporaryDir dir{test::testWorkDir() + QStringLiteral("/cfg-XXXXXX")};
};

struct PathCase {
    const char *code;
    const char *expected;
};

// Each case gets its own empty `error`, and every failure message names the code that produced it.
void expectPaths(const std::vector<PathCase> &cases)
{
    for (const PathCase &c : cases) {
        QString error;
        EXPECT_EQ(Caminho(QString::fromUtf8(c.code), &error), QString::fromUtf8(c.expected))
            << "code " << c.code;
        EXPECT_TRUE(error.isEmpty()) << "code " << c.code << ": " << error.toStdString();
    }
}

} // namespace

TEST(Caminho, LocalWindowsInstallation)
{
    // Ano=2013 drives the folders. D, B and BK all give ARQ2013 under the base, while DA or da2
    // subtract 1 or 2 years (ARQ2012, ARQ2011) and B3A subtracts 3 (ARQ2010). TD and EXE resolve
    // from the product folder, and codes are case-insensitive. The unknown code XYZ gives TABDEF
    // here but an empty result in the Windows server test.
    ConfigFolder cfg("[KELM]\r\nAno=2013\r\nCaminho_Base_Dados=C:\\KELM_8\\CIDADES\\X\\\r\n");
    expectPaths({
        {"D", "C:\\KELM_8\\CIDADES\\X\\ARQ2013\\"},
        {"B", "C:\\KELM_8\\CIDADES\\X\\ARQ2013\\"},
        {"BK", "C:\\KELM_8\\CIDADES\\X\\ARQ2013\\"},
        {"TD", "C:\\KELM_8\\TABDEF\\"},
        {"td", "C:\\KELM_8\\TABDEF\\"},
        {"DA", "C:\\KELM_8\\CIDADES\\X\\ARQ2012\\"},
        {"da2", "C:\\KELM_8\\CIDADES\\X\\ARQ2011\\"},
        {"BA", "C:\\KELM_8\\CIDADES\\X\\ARQ2012\\"},
        {"B3A", "C:\\KELM_8\\CIDADES\\X\\ARQ2010\\"},
        {"AP", "C:\\KELM_8\\CIDADES\\X\\"},
        {"EXE", "C:\\KELM_8\\"},
        {"XYZ", "C:\\KELM_8\\TABDEF\\"},
    });
}

TEST(Caminho, ServerInstallation)
{
    // With a server set, B codes carry the server name and a colon in front of the base path.
    ConfigFolder cfg("[KELM]\nAno=2013\nServidor=srv\nSO_Servidor=LINUX\n"
                     "Caminho_Base_Dados=/dados/KELM_8/X/\n");
    expectPaths({{"B", "srv:/dados/KELM_8/X/ARQ2013/"}});
}

TEST(Caminho, ServerWindowsInstallation)
{
    // D, TD, AP and EXE use Diretorio_Servidor. B codes put "srv:" in front of Caminho_Base_Dados.
    // The BK codes use the base with no prefix, and BKT adds TEMP. TB takes the product folder
    // from the base path, written here as KELM_8 where the base has kelm_8.
    ConfigFolder cfg("[KELM]\r\nAno=2013\r\nServidor=srv\r\n"
                     "Caminho_Base_Dados=D:\\kelm_8\\X\\\r\n"
                     "Diretorio_Servidor=\\\\srv\\KELM_8\\X\\\r\n");
    expectPaths({
        {"D", "\\\\srv\\KELM_8\\X\\ARQ2013\\"},
        {"B", "srv:D:\\kelm_8\\X\\ARQ2013\\"},
        {"DA", "\\\\srv\\KELM_8\\X\\ARQ2012\\"},
        {"BA2", "srv:D:\\kelm_8\\X\\ARQ2011\\"},
        {"B4A", "srv:D:\\kelm_8\\X\\ARQ2009\\"},
        {"TD", "\\\\srv\\KELM_8\\TABDEF\\"},
        {"TB", "srv:D:\\KELM_8\\TABDEF\\"},
        {"BK", "D:\\kelm_8\\X\\ARQ2013\\"},
        {"BKA", "D:\\kelm_8\\X\\ARQ2012\\"},
        {"BKT", "D:\\kelm_8\\X\\ARQ2013\\TEMP\\"},
        {"AP", "\\\\srv\\KELM_8\\X\\"},
        {"EXE", "\\\\srv\\KELM_8\\"},
        {"XYZ", ""},
    });
}

TEST(Caminho, LinuxStylePathsStayUsable)
{
    // A base written with '/' keeps '/' in every folder Caminho builds from it.
    ConfigFolder local("[KELM]\nAno=2013\nCaminho_Base_Dados=/dados/KELM_8/X/\n");
    expectPaths({
        {"D", "/dados/KELM_8/X/ARQ2013/"},
        {"DA", "/dados/KELM_8/X/ARQ2012/"},
        {"TD", "/dados/KELM_8/TABDEF/"},
        {"EXE", "/dados/KELM_8/"},
    });
}

TEST(Caminho, LinuxServerWithoutOperatingSystemKey)
{
    // SO_Servidor left at its default: a data root written with "/" still
    // gets "/" on the server side.
    ConfigFolder cfg("[KELM]\nAno=2013\nServidor=127.0.0.1/3050\n"
                     "Caminho_Base_Dados=/srv/KELM_8/X/\nDiretorio_Servidor=/mnt/KELM_8/X/\n");
    // The server value is used as it stands, port part included, before the colon.
    expectPaths({
        {"B", "127.0.0.1/3050:/srv/KELM_8/X/ARQ2013/"},
        {"D", "/mnt/KELM_8/X/ARQ2013/"},
        {"TD", "/mnt/KELM_8/TABDEF/"},
        {"TB", "127.0.0.1/3050:/srv/KELM_8/TABDEF/"},
    });
}

TEST(Caminho, InvalidYearOrOffsetIsAnError)
{
    // A non-numeric year is still copied as text when no offset is asked for. DA, BA3 and B2A fail
    // because the year cannot be subtracted from, while DAX and ba- fail on their offset. Each
    // failure returns an empty string with an error.
    ConfigFolder cfg("[KELM]\nAno=20X3\nCaminho_Base_Dados=/dados/KELM_8/X/\n");
    QString error;
    EXPECT_EQ(Caminho(QStringLiteral("D"), &error), QStringLiteral("/dados/KELM_8/X/ARQ20X3/"));
    EXPECT_TRUE(error.isEmpty());
    for (const char *code : {"DA", "BA3", "B2A", "DAX", "ba-"}) {
        // The error is cleared for each code, so each check sees only that code's message.
        error.clear();
        EXPECT_EQ(Caminho(QString::fromLatin1(code), &error), QString()) << code;
        EXPECT_TRUE(error.contains(QStringLiteral("não é um valor inteiro válido"))) << code;
    }
}

TEST(Caminho, CreateCodesMakeOneLevel)
{
    QTemporaryDir root(test::testWorkDir() + QStringLiteral("/root-XXXXXX"));
    const QString r = root.path() + u'/';
    ConfigFolder cfg("[KELM]\nAno=2013\nCaminho_Base_Dados=" + r.toUtf8() + "\n");

    QString error;
    const QString notCreated = r + QStringLiteral("ARQ2013/EXPORTA/");
    // ARQ2013 does not exist yet, so DE cannot create its single level. It returns an empty string
    // and an error naming the full path.
    EXPECT_EQ(Caminho(QStringLiteral("DE"), &error), QString());
    EXPECT_EQ(error, QStringLiteral("Não é possível criar o diretório: ") + notCreated);

    // Once ARQ2013 exists, each create code makes just its own subfolder. RTM is created directly
    // under the base.
    ASSERT_TRUE(QDir().mkdir(r + QStringLiteral("ARQ2013")));
    expectPaths({
        {"DE", qPrintable(notCreated)},
        {"DI", qPrintable(r + QStringLiteral("ARQ2013/IMPORTA/"))},
        {"TPD", qPrintable(r + QStringLiteral("ARQ2013/TEMP/"))},
        {"BKAB", qPrintable(r + QStringLiteral("ARQ2013/BCK/"))},
        {"RTM", qPrintable(r + QStringLiteral("RTM/"))},
    });
    for (const char *sub :
         {"ARQ2013/EXPORTA", "ARQ2013/IMPORTA", "ARQ2013/TEMP", "ARQ2013/BCK", "RTM"})
        EXPECT_TRUE(QFileInfo(r + QString::fromLatin1(sub)).isDir()) << sub;
    // No code used here asks for TABDEF, so it must not appear.
    EXPECT_FALSE(QFileInfo(r + QStringLiteral("ARQ2013/TABDEF")).exists());
}

TEST(Caminho, MissingConfigurationReadsAsEmpty)
{
    QTemporaryDir empty(test::testWorkDir() + QStringLiteral("/none-XXXXXX"));
    setConfigurationFolder(empty.path());
    QString error;
    // With no KELM.INI, the year and base read as empty, so D gives "ARQ/" without an error.
    EXPECT_EQ(Caminho(QStringLiteral("D"), &error), QStringLiteral("ARQ/"));
    EXPECT_TRUE(error.isEmpty());
    setConfigurationFolder(QString());
}

TEST(Caminho, ProductFolderCut)
{
    // The path is cut after the KELM_8 segment, which is matched without regard to case and
    // written back as KELM_8. A path with no such segment, or only "KELM_", is returned unchanged.
    EXPECT_EQ(cortaPastaProduto(QStringLiteral("C:\\KELM_8\\CIDADES\\X\\")),
              QStringLiteral("C:\\KELM_8"));
    EXPECT_EQ(cortaPastaProduto(QStringLiteral("c:\\Kelm_8\\X")), QStringLiteral("c:\\KELM_8"));
    EXPECT_EQ(cortaPastaProduto(QStringLiteral("/dados/X/")), QStringLiteral("/dados/X/"));
    EXPECT_EQ(cortaPastaProduto(QStringLiteral("KELM_")), QStringLiteral("KELM_"));
}

// Each test sees APPDATA pointing at a temporary folder and the configuration folder pointing at
// another. TearDown puts APPDATA back, or unsets it when it was unset before.
class PastaConfiguracaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureCoreApplication();
        savedAppData = qgetenv("APPDATA");
        hadAppData = qEnvironmentVariableIsSet("APPDATA");
        qputenv("APPDATA", appData.path().toUtf8());
        setConfigurationFolder(installed.path());
    }
    void TearDown() override
    {
        setConfigurationFolder(QString());
        if (hadAppData)
            qputenv("APPDATA", savedAppData);
        else
            qunsetenv("APPDATA");
    }
    void writeIni(const QByteArray &content)
    {
        QFile f(installed.filePath(QStringLiteral("kelm.ini"))); // any case is found
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The per-user copy lives under APPDATA in Kastrelo/KELM_8.
    QString perUser() const { return appData.path() + QStringLiteral("/Kastrelo/KELM_8/"); }

    QTemporaryDir installed{test::testWorkDir() + QStringLiteral("/prog-XXXXXX")};
    QTemporaryDir appData{test::testWorkDir() + QStringLiteral("/appdata-XXXXXX")};
    QByteArray savedAppData;
    bool hadAppData = false;
};

TEST_F(PastaConfiguracaoTest, TerminalServicesCopyIsMadeOnce)
{
    // The value " S ", surrounded by spaces, still turns the per-user copy on. The first call
    // creates the copy under APPDATA, and from then on arquivoKelm names that copy.
    writeIni("[KELM]\nTERMINAL_SERVICES= S \nAno=2013\n");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("KELM.INI"), false), perUser());
    ASSERT_TRUE(QFile::exists(perUser() + QStringLiteral("KELM.INI")));
    EXPECT_EQ(arquivoKelm(), perUser() + QStringLiteral("KELM.INI"));

    // The user's copy is the one in use from now on; it is not copied again.
    IniFile::write(perUser() + QStringLiteral("KELM.INI"), QStringLiteral("KELM"),
                   QStringLiteral("Ano"), QStringLiteral("2014"));
    // The second call leaves the edited copy alone, so leKelm reads 2014. Section and key are
    // matched without regard to case.
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("KELM.INI"), false), perUser());
    EXPECT_EQ(leKelm(QStringLiteral("KELM"), QStringLiteral("ANO")), QStringLiteral("2014"));
}

TEST_F(PastaConfiguracaoTest, WithoutTerminalServicesTheInstalledFileIsUsed)
{
    // With N, the installed folder is used and no per-user folder is created.
    writeIni("[KELM]\nTERMINAL_SERVICES=N\nAno=2013\n");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("KELM.INI"), false), installed.path() + u'/');
    EXPECT_FALSE(QFile::exists(perUser()));
    EXPECT_EQ(leKelm(QStringLiteral("kelm"), QStringLiteral("ano")), QStringLiteral("2013"));
}

TEST_F(PastaConfiguracaoTest, WithoutAppDataTheInstalledFileIsUsed)
{
    // With APPDATA unset, the installed folder is used even though TERMINAL_SERVICES is S.
    writeIni("[KELM]\nTERMINAL_SERVICES=S\n");
    qunsetenv("APPDATA");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("KELM.INI"), false), installed.path() + u'/');
}

#ifndef Q_OS_WIN
// The program installed by the package (/usr/bin holds no KELM.INI) takes its
// installation folder from the user's ~/.config/tcerj/ when that holds one;
// a program folder with a KELM.INI, and --config, are used as before.
TEST(PastaInstalacao, InstalledProgramUsesTheUsersFolder)
{
    test::ensureCoreApplication();
    const QString programa = programFolder();
    // A KELM.INI in the program folder would be chosen first, so the test cannot run in that case.
    if (QFile::exists(arquivoSemCaixa(programa, arquivos::kelm)))
        GTEST_SKIP() << "the test program's folder holds a KELM.INI";
    QTemporaryDir config{test::testWorkDir() + QStringLiteral("/xdg-XXXXXX")};
    // The previous XDG_CONFIG_HOME is saved so it can be restored at the end.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString usuario = config.path() + QStringLiteral("/tcerj/");
    EXPECT_EQ(pastaInstalacaoUsuario(), usuario);

    // Nothing in the user's folder yet: the program folder, as before.
    EXPECT_EQ(configurationFolder(), programa);
    ASSERT_TRUE(QDir().mkpath(usuario));
    QFile ini(usuario + QStringLiteral("KELM.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[KELM]\nAno=2013\n");
    ini.close();
    // Once the user's folder holds a KELM.INI, it becomes the configuration folder, and leKelm
    // reads from it.
    EXPECT_EQ(configurationFolder(), usuario);
    EXPECT_EQ(leKelm(secaoKelm, QStringLiteral("Ano")), QStringLiteral("2013"));
    {
        // A configuration folder set explicitly takes precedence. It is cleared again when `outra`
        // leaves this scope.
        ConfigFolder outra("[KELM]\nAno=2014\n"); // --config wins
        EXPECT_EQ(configurationFolder(), outra.path());
    }

    // Without XDG_CONFIG_HOME: ~/.config/tcerj/.
    qunsetenv("XDG_CONFIG_HOME");
    // When XDG_CONFIG_HOME was unset before the test, it stays unset afterwards.
    EXPECT_EQ(pastaInstalacaoUsuario(), QDir::homePath() + QStringLiteral("/.config/tcerj/"));
    if (had)
        qputenv("XDG_CONFIG_HOME", saved);
}
#endif
