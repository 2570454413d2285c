// Start-up against a real fixture database: the client record, the
// multi-entity label, the one-time data fixes and the definition-tables check.
#include "PeBuilder.h"
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"

#include "app/TFrmPrincipalRJ.h"
#include "config/IniFile.h"
#include "config/Sessao.h"
#include "config/StartupChecks.h"
#include "gui/WindowRegistry.h"
#include "util/Messages.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Fixture for start-up against the fixture database: it opens a Sessao, writes two companion
// executables with fixed file versions into a temporary program folder, and catches every message
// in recorded. Members are built in declaration order and destroyed in reverse, so scoped,
// declared after recorded, stops routing messages before the recorder goes away.
class StartupDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        // A fatal failure inside SetUp returns from it and gtest then skips the test body, so
        // every later step may take the installation and the session as usable.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
        ASSERT_TRUE(companions.isValid());
        test::PeOptions q;
        q.version = std::array<quint16, 4>{8, 0, 0, 167};
        ASSERT_TRUE(test::writePe(companions.filePath(QStringLiteral("quivra8.exe")), q));
        test::PeOptions d;
        d.version = std::array<quint16, 4>{8, 2, 116, 445};
        ASSERT_TRUE(test::writePe(companions.filePath(QStringLiteral("diario_pcasp.exe")), d));
    }

    // Builds a main window over the companion folder, the registry and startup, with start-up left
    // to the test's own FormShow call. The terminate callback only counts calls in terminated, so
    // a refused start shows up as a count. With injectSettings false no userSetting is given and
    // the window reads its settings on its own, which the per-user settings test relies on.
    std::unique_ptr<TFrmPrincipalRJ> makeWindow(bool injectSettings = true)
    {
        MainWindowOptions o;
        o.programFolder = companions.path();
        o.registry = &registry;
        o.database = &startup;
        o.runStartup = false;
        o.terminate = [this] { ++terminated; };
        if (injectSettings)
            o.userSetting = [this](const QString &name) { return settings.value(name); };
        auto w = std::make_unique<TFrmPrincipalRJ>(o);
        w->show();
        return w;
    }

    // A failed ASSERT in this void helper returns only from the helper, so the calling test goes
    // on after a failed statement with the failure recorded.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        db::Query q(session.conexao());
        ASSERT_TRUE(q.exec(sql, values))
            << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    // Rows of a query, each as its columns joined by "|" (NULL as "-").
    QStringList rows(const QString &sql)
    {
        QStringList out;
        db::Query q(session.conexao());
        // EXPECT rather than ASSERT because gtest's ASSERT needs a void function and this one
        // returns the rows. For example a DESDIS row with FICHA 2 and both codes NULL comes back
        // as "2|-|-".
        EXPECT_TRUE(q.exec(sql)) << q.errorString().toStdString();
        // The column count is taken once from the result's record, before stepping through the
        // rows.
        const int columns = q.sqlQuery().record().count();
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << (q.isNull(c) ? QStringLiteral("-") : q.text(c));
            out << row.join(u'|');
        }
        return out;
    }

    // The parameter file under the installation's data folder, where these tests write NOME and
    // the reconciliation reset flag and read them back.
    QString parameterFile() const { return inst.dataFolder() + arquivos::parametros; }

    // Adds one reconciliation and one regularization that points to it through SEQ_CONCILIA 1;
    // each call adds one row per table, so the row counts tell whether start-up emptied them.
    void fillReconciliation()
    {
        exec(QStringLiteral(
            "INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, CONTA) VALUES (1, 1, '1234')"));
        exec(QStringLiteral("INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA) VALUES (1, 1)"));
    }

    test::TestInstallation inst;
    Sessao session;
    SessionStartupDatabase startup;
    QTemporaryDir companions;
    WindowRegistry registry;
    QMap<QString, QString> settings;
    // Counts terminate calls from every window built in a test and is never reset, so a second
    // window in the same test still sees the first window's count.
    int terminated = 0;
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

// Script number 8006 in VERSAO makes FormShow return false, keeps the window hidden, terminates
// once and shows one message; 8007 passes. The braces destroy the first window before the second
// is built.
TEST_F(StartupDatabaseTest, DefinitionTablesOf8006AreRefusedAnd8007Pass)
{
    exec(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = ?"), {8006});
    {
        auto w = makeWindow();
        EXPECT_FALSE(w->FormShow());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(terminated, 1);
        ASSERT_EQ(recorded.entries().size(), 1u);
        EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("TCE-RJ [versão 2013]"));
        EXPECT_EQ(recorded.entries()[0].text,
                  QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!\rEntre no "
                                 "Módulo Principal > "
                                 "Menu Atualização e efetue a atualização do mesmo!!!"));
    }
    // Cleared so the check that the second start shows no message sees only that start's messages.
    recorded.clear();
    exec(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = ?"), {8007});
    auto w = makeWindow();
    EXPECT_TRUE(w->FormShow());
    EXPECT_TRUE(w->isVisible());
    // Still 1: the count left by the refused first window, with no new call from this one.
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();

    // The status bar and caption come from the client record.
    auto pane = [&](const char *name) {
        return w->statusBar()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(pane("Cliente"), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VALE"));
    EXPECT_EQ(pane("Exercicio"), QStringLiteral("EXERC:2013"));
    EXPECT_EQ(w->year(), QStringLiteral("2013"));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" - SIGFIS VERSÃO 2013")));
}

// With no VERSAO row at all, start-up is refused the same way: FormShow false, one terminate call
// and one message.
TEST_F(StartupDatabaseTest, MissingVersionRowIsRefused)
{
    exec(QStringLiteral("DELETE FROM VERSAO"));
    auto w = makeWindow();
    EXPECT_FALSE(w->FormShow());
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(recorded.texts().size(), 1);
}

// Only the exact upper-case "SIM" with an entity code found in the database turns multi-entity on
// and sets the label to the code, a dot and the entity name. Each iteration overwrites both
// settings and builds a fresh window, destroyed at the end of the iteration.
TEST_F(StartupDatabaseTest, MultiEntityLabelOnlyForExactSim)
{
    struct Case {
        const char *mult;
        const char *empresa;
        bool multi;
        QString label;
    } cases[] = {
        {"SIM", "2", true, QStringLiteral("2. FUNDO MUNICIPAL DE SAÚDE")},
        {"sim", "2", false,
         QStringLiteral("SIGFIS - Sistema Integrado de Gestão Fiscal")}, // design text kept
        {"SIM", "99", false, QString()}, // no such entity: label emptied, single entity
        {"SIM", "", false, QString()},
    };
    for (const Case &c : cases) {
        settings[QStringLiteral("MULT")] = QString::fromLatin1(c.mult);
        settings[QStringLiteral("EMPRESA")] = QString::fromLatin1(c.empresa);
        auto w = makeWindow();
        EXPECT_TRUE(w->FormShow()) << c.mult << c.empresa;
        EXPECT_EQ(w->multiEntity(), c.multi) << c.mult << c.empresa;
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LBLENTIDADE"))->text(), c.label)
            << c.mult << c.empresa;
    }
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();
}

// Points XDG_CONFIG_HOME at an empty temporary folder holding a KELM8.ini with MULT and EMPRESA,
// and builds the window without injected settings so both values come from that file.
TEST_F(StartupDatabaseTest, MultiEntityValuesComeFromThePerUserSettingsFile)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QFile file(home.filePath(QStringLiteral("KELM8.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nMULT=SIM\nEMPRESA=1\n");
    file.close();

    auto w = makeWindow(false);
    EXPECT_TRUE(w->FormShow());
    EXPECT_TRUE(w->multiEntity());
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LBLENTIDADE"))->text(),
              QStringLiteral("1. PREFEITURA MUNICIPAL"));
    // An empty previous value is treated as unset, so the variable is removed instead of being set
    // to an empty string.
    if (previous.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
}

// First start: the DESDIS row with a BALCO_TCE and no COD_TCE has its code moved into COD_TCE and
// BALCO_TCE emptied, while the row with neither stays as it was; the RECDIS row with an empty
// COD_TCE is moved the same way. Both reconciliation tables are emptied and the reset flag is
// written as "N".
TEST_F(StartupDatabaseTest, OneTimeDataFixesRunOnce)
{
    exec(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (1, 1, '3.1.90.11')"));
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (2, 1, NULL)"));
    exec(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, COD_TCE) VALUES (7, 1, '1.1.1.2', '')"));
    fillReconciliation();
    // NOME is written first to show that writing the flag keeps the other keys of the section.
    IniFile::write(parameterFile(), kParameterSection, QStringLiteral("NOME"),
                   QStringLiteral("FULANO"));

    auto w = makeWindow();
    EXPECT_TRUE(w->FormShow());
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM DESDIS ORDER BY FICHA")),
              (QStringList{QStringLiteral("1|3.1.90.11|-"), QStringLiteral("2|-|-")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM RECDIS")),
              QStringList{QStringLiteral("7|1.1.1.2|-")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM CONCILIACAO_RJ")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM REGULARIZACAO_RJ")).isEmpty());
    EXPECT_EQ(IniFile::read(parameterFile(), kParameterSection, kResetReconciliationKey),
              QStringLiteral("N"));
    EXPECT_EQ(IniFile::read(parameterFile(), kParameterSection, QStringLiteral("NOME")),
              QStringLiteral("FULANO"));

    // The second start: COD_TCE is filled now, the flag says "N".
    exec(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (3, 1, '3.3.90.39')"));
    fillReconciliation();
    auto again = makeWindow();
    EXPECT_TRUE(again->FormShow());
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM DESDIS ORDER BY FICHA")),
              (QStringList{QStringLiteral("1|3.1.90.11|-"), QStringLiteral("2|-|-"),
                           QStringLiteral("3|-|3.3.90.39")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_RJ")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM REGULARIZACAO_RJ")),
              QStringList{QStringLiteral("1")});
    // Neither start in this test was refused.
    EXPECT_EQ(terminated, 0);
}

// Calls adjustInitialTables directly, without a window. DESDIS already has a row with COD_TCE
// filled, so its other row keeps its BALCO_TCE, and the flag already says "N", so the
// reconciliation rows stay.
TEST_F(StartupDatabaseTest, ExpenditureCodesAlreadyMovedAndResetAlreadyDoneAreLeftAlone)
{
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (1, 1, "
                        "'3.1.90.11', NULL)"));
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (2, 1, "
                        "NULL, '3.3.90.30')"));
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (7, 1, '1.1.1.2')"));
    fillReconciliation();
    IniFile::write(parameterFile(), kParameterSection, kResetReconciliationKey,
                   QStringLiteral("N"));

    QString error;
    EXPECT_TRUE(startup.adjustInitialTables(&error)) << error.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM DESDIS ORDER BY FICHA")),
              (QStringList{QStringLiteral("1|3.1.90.11|-"), QStringLiteral("2|-|3.3.90.30")}));
    // Each table on its own: the revenue records still move.
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM RECDIS")),
              QStringList{QStringLiteral("7|1.1.1.2|-")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_RJ")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM REGULARIZACAO_RJ")),
              QStringList{QStringLiteral("1")});
}

TEST_F(StartupDatabaseTest, ReconciliationTablesKeptWhenTheFlagCannotBeWritten)
{
    // Emptying the tables without recording it would empty them at every start.
    fillReconciliation();
    ASSERT_TRUE(QDir().mkpath(parameterFile())); // a folder where the file should be: not writable
    QString error;
    // Start-up still reports success when the flag cannot be written; only the emptying is
    // skipped.
    EXPECT_TRUE(startup.adjustInitialTables(&error)) << error.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_RJ")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM REGULARIZACAO_RJ")),
              QStringList{QStringLiteral("1")});
}
