/*
 * Checks the start-up rules without a window: the multi-entity setting, command-line parsing and
 * developer mode, the minimum definition-table version, the two companion programs in the program
 * folder, and the texts built from client and entity records. Companion files are written with
 * PeBuilder into a temporary folder. Refusals come back as optional texts, with no value meaning
 * accepted, and are compared in full because that is what the user reads.
 */
#include "PeBuilder.h"

#include "app/CommandLine.h"
#include "config/StartupChecks.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;

TEST(StartupChecks, MultiEntityOnlyForExactSim)
{
    EXPECT_TRUE(isMultiEntity(QStringLiteral("SIM")));
    // Case variants, a trailing space, abbreviations and the empty string are all rejected; only
    // the exact "SIM" counts.
    for (const char *value : {"sim", "Sim", "SIM ", "S", "", "NAO"})
        EXPECT_FALSE(isMultiEntity(QString::fromLatin1(value))) << value;
    // The code is parsed as a whole number; an empty text or a leading letter gives no value.
    EXPECT_EQ(entityCode(QStringLiteral("3")), 3);
    EXPECT_FALSE(entityCode(QStringLiteral("")).has_value());
    EXPECT_FALSE(entityCode(QStringLiteral("x1")).has_value());
}

TEST(StartupChecks, CommandLineOptionsAndDeveloperMode)
{
    // Developer mode is on only when the second positional argument is exactly lower-case
    // "design". --config and its value, in spaced or = form, are removed before positions are
    // counted, so in "--config /inst x design", design is still second.
    struct Case {
        QStringList args;
        QString configDir;
        bool developer;
    } cases[] = {
        {{}, QString(), false},
        {{QStringLiteral("x"), QStringLiteral("design")}, QString(), true},
        {{QStringLiteral("x"), QStringLiteral("Design")}, QString(), false},
        {{QStringLiteral("x"), QStringLiteral("DESIGN")}, QString(), false},
        {{QStringLiteral("design")}, QString(), false}, // the first parameter is not the one
        {{QStringLiteral("--config"), QStringLiteral("/inst"), QStringLiteral("x"),
          QStringLiteral("design")},
         QStringLiteral("/inst"),
         true},
        {{QStringLiteral("x"), QStringLiteral("--config=/a b"), QStringLiteral("design")},
         QStringLiteral("/a b"),
         true},
    };
    for (const Case &c : cases) {
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_TRUE(cl.error.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.configDir, c.configDir) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.developerMode, c.developer) << c.args.join(' ').toStdString();
        // The shortcut that only extracts the folder must agree with the full parse for every
        // case.
        EXPECT_EQ(configFolderFromArguments(c.args), c.configDir);
    }
    // --config with no value after it is an error.
    EXPECT_FALSE(parseCommandLine({QStringLiteral("--config")}).error.isEmpty());
}

TEST(StartupChecks, DefinitionTablesMustBeAtLeast8007)
{
    // The boundary: 8007 and above pass, 8006 is refused.
    EXPECT_FALSE(definitionTablesRefusal(8007).has_value());
    EXPECT_FALSE(definitionTablesRefusal(8100).has_value());
    EXPECT_EQ(
        definitionTablesRefusal(8006).value_or(QString()),
        QStringLiteral(
            "A Tabela de Definições (TABDEF) está desatualizada!!!\rEntre no Módulo Principal > "
            "Menu Atualização e efetue a atualização do mesmo!!!"));
    EXPECT_TRUE(definitionTablesRefusal(0).has_value());
}

TEST(StartupChecks, CompanionProgramsInTheProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();

    // With neither file present, each check gives its own missing-file text.
    EXPECT_EQ(checkQuivra8(folder, QStringLiteral("2013")).value_or(QString()),
              QStringLiteral("Arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) não foi "
                             "encontrado.\r\rAtualize seu sistema."));
    EXPECT_EQ(
        checkDiarioPcasp(folder).value_or(QString()),
        QStringLiteral("O Arquivo Diario PCASP não foi encontrado.\r\rAtualize seu sistema."));

    test::PeOptions old;
    old.version = std::array<quint16, 4>{8, 0, 0, 166};
    ASSERT_TRUE(test::writePe(dir.filePath(QStringLiteral("quivra8.exe")), old));
    EXPECT_EQ(checkQuivra8(folder, QStringLiteral("2013")).value_or(QString()),
              QStringLiteral("Atualize e Execute o arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) "
                             "do atual exercício "
                             "(2013)\r\rVersão Atual: \"800166\""));

    test::PeOptions current;
    current.version = std::array<quint16, 4>{8, 0, 0, 167};
    ASSERT_TRUE(test::writePe(dir.filePath(QStringLiteral("quivra8.exe")), current));
    EXPECT_FALSE(checkQuivra8(folder, QStringLiteral("2013")).has_value());

    // Windows file names: any case is the same file.
    test::PeOptions diario;
    diario.version = std::array<quint16, 4>{8, 2, 116, 444};
    // Written in upper case; the check still finds it, so names are matched regardless of case.
    ASSERT_TRUE(test::writePe(dir.filePath(QStringLiteral("DIARIO_PCASP.EXE")), diario));
    EXPECT_EQ(checkDiarioPcasp(folder).value_or(QString()),
              QStringLiteral("Necessário atualizar o Módulo \"Diário\" antes de "
                             "continuar.\r\rVersão Atual: \"82116444\""));
    diario.version = std::array<quint16, 4>{8, 2, 116, 445};
    ASSERT_TRUE(test::writePe(dir.filePath(QStringLiteral("DIARIO_PCASP.EXE")), diario));
    EXPECT_FALSE(checkDiarioPcasp(folder).has_value());

    // A file without a version block reads as version 0: refused.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("quivra8.exe"))));
    // A plain-text file under yet another letter case: it is found, but has no version block.
    QFile text(dir.filePath(QStringLiteral("Quivra8.exe")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a program");
    text.close();
    // The refusal equals what quivra8Refusal builds from true, "0" and the year, so an unreadable
    // version counts as "0".
    EXPECT_EQ(quivra8Refusal(true, QStringLiteral("0"), QStringLiteral("2013")),
              checkQuivra8(folder, QStringLiteral("2013")));
}

TEST(StartupChecks, MainWindowTextsFromTheClientRecord)
{
    Cliente camara;
    camara.nome = QStringLiteral("CAMARA MUNICIPAL");
    camara.exercicio = 2013;
    // The exercise year is prefixed "EXERC:", the version "VRS: ", and both are combined into the
    // caption and the year label.
    const MainWindowStatus s = statusFromClient(camara, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(s.cliente, QStringLiteral("CAMARA MUNICIPAL"));
    EXPECT_EQ(s.exercicio, QStringLiteral("EXERC:2013"));
    EXPECT_EQ(s.versao, QStringLiteral("VRS: 1.2.3.4"));
    EXPECT_EQ(s.caption, QStringLiteral("Tribunal de Contas do Estado do Rio de Janeiro - Versão: "
                                        "1.2.3.4 - SIGFIS VERSÃO 2013"));
    EXPECT_EQ(s.anoLabel, QStringLiteral("- 2013 "));
    Entidade entidade;
    entidade.codigo = 2;
    entidade.nome = QStringLiteral("CAMARA");
    // The code, a dot, a space, then the name.
    EXPECT_EQ(entityLabel(entidade), QStringLiteral("2. CAMARA"));
}
