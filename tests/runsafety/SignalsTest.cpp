// The programs stop when asked at every moment, and do not wait on a server
// for ever: the tool and the desktop program run as the user runs them.

#include "cli/SigfisCli.h"
#include "config/Database.h"
#include "support/FixtureDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace tcerj;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

QString programa(const char *nome)
{
    return QStringLiteral(TCERJ_BINARY_DIR) + u("/bin/") + u(nome);
}

void inicia(QProcess &p, const QString &programa, const QStringList &argumentos)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
    env.remove(u("TCERJ_DB_TIMEOUT"));
    p.setProcessEnvironment(env);
    p.start(programa, argumentos);
    ASSERT_TRUE(p.waitForStarted());
}

// A server that takes connections and never answers: the listening socket's
// backlog completes them, nothing reads them.
class ServidorMudo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
        servidor = u("127.0.0.1/") + QString::number(mudo.serverPort());
        inst.setKey(u("KELM"), u("Servidor"), servidor);
        inst.setKey(u("KELM"), u("Diretorio_Servidor"), inst.folder());
    }

    QStringList gerar() const
    {
        return {u("gerar"), u("--config"), inst.folder(), u("--mes"),
                u("03"),    u("--pasta"),  inst.folder()};
    }

    test::TestInstallation inst;
    QTcpServer mudo;
    QString servidor;
};

TEST_F(ServidorMudo, ConnectingGivesUpAfterTheConnectionTimeNamingTheServer)
{
    inst.setKey(u("KELM"), u("Tempo_Conexao"), u("2"));
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    inicia(p, programa("sigfis"), gerar());
    ASSERT_TRUE(p.waitForFinished(20000)) << "still connecting";
    EXPECT_LT(relogio.elapsed(), 12000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), cli::Stopped);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(u("Tempo de conexão esgotado"))) << err.toStdString();
    EXPECT_TRUE(err.contains(servidor)) << err.toStdString();
}

// A run's own connection (the window opens one on its worker thread) gives
// up after the same time. Checked in a child process: the client's thread
// left waiting on the server would hold this one at its exit.
TEST_F(ServidorMudo, ARunsOwnConnectionGivesUpToo)
{
    inst.setKey(u("KELM"), u("Tempo_Conexao"), u("2"));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QElapsedTimer relogio;
            relogio.start();
            QString erro;
            const bool aberta = db::openConfiguredConnection(u("execucao"), &erro);
            const bool ok = !aberta && relogio.elapsed() < 12000 &&
                            erro.contains(u("Tempo de conexão esgotado")) &&
                            erro.contains(servidor);
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            std::fflush(nullptr);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Tempo de conex");
}

TEST_F(ServidorMudo, CtrlCAndTerminationWorkWhileConnecting)
{
    inst.setKey(u("KELM"), u("Tempo_Conexao"), u("120"));
    for (const int sinal : {SIGTERM, SIGINT}) {
        QProcess p;
        inicia(p, programa("sigfis"), gerar());
        QThread::msleep(1500);
        ASSERT_EQ(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), sinal);
        ASSERT_TRUE(p.waitForFinished(5000)) << "signal " << sinal << " ignored";
        EXPECT_EQ(p.exitCode(), 128 + sinal);
        EXPECT_TRUE(p.readAllStandardError().contains("Interrompido"));
    }
}

// The desktop program's start-up error box (no database) ends on SIGTERM.
TEST(ProgramStart, TheStartUpErrorBoxEndsOnTermination)
{
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    inst.setKey(u("KELM"), u("Ano"), u("2014")); // no such database
    QProcess p;
    inicia(p, programa("tcerj"), {u("--config"), inst.folder()});
    EXPECT_FALSE(p.waitForFinished(3000)); // the box waits for the user
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(5000)) << "SIGTERM ignored by the start-up box";
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM);
}

TEST(ProgramStart, AConfigurationFolderThatDoesNotExistIsRefused)
{
    QProcess p;
    inicia(p, programa("tcerj"), {u("--config"), u("/nao/existe")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(u("/nao/existe")));
}

} // namespace
