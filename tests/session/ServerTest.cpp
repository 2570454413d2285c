#include "config/Database.h"
#include "config/Sessao.h"
#include "support/FirebirdServer.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "util/Messages.h"

#include <gtest/gtest.h>

using namespace tcerj;

// The client/server path: a private Firebird server on 127.0.0.1, a
// configuration with Servidor, the session reading CADCLI over TCP.
TEST(ClientServer, SessionThroughTheServer)
{
    if (const QString reason = test::FirebirdServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();

    test::FirebirdServer server;
    QString error;
    ASSERT_TRUE(server.addUser(db::databaseUser(), db::databasePassword(), &error))
        << error.toStdString();
    ASSERT_TRUE(server.start(&error)) << error.toStdString();

    // The installation's database file is only ever opened by the server.
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    inst.setKey(QStringLiteral("KELM"), QStringLiteral("Servidor"), server.address());
    inst.setKey(QStringLiteral("KELM"), QStringLiteral("Diretorio_Servidor"), inst.folder());
    EXPECT_EQ(db::databaseOfExercise(),
              server.address() + u':' + inst.dataFolder() + QStringLiteral("KELM2013.FDB"));

    RecordingMessages recorded;
    ScopedMessages scoped(&recorded);
    limpaTerminacao();
    {
        Sessao session;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
        EXPECT_EQ(session.textoExercicio(), QStringLiteral("2013"));
        db::Query q(session.conexao());
        ASSERT_TRUE(q.first(QStringLiteral("SELECT CLNT1, EST FROM CADCLI")));
        EXPECT_EQ(q.text(0), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VALE"));
        EXPECT_EQ(q.text(1), QStringLiteral("RJ"));
    }
    EXPECT_TRUE(recorded.entries().empty());

    // A wrong password is refused by the server: the start-up message.
    inst.setKey(QStringLiteral("KELM"), QStringLiteral("Senha_Banco"), QStringLiteral("errada"));
    {
        Sessao session;
        EXPECT_FALSE(session.abre());
        ASSERT_EQ(recorded.entries().size(), 1u);
        // Said as such, with the server named.
        EXPECT_TRUE(recorded.entries()[0].text.startsWith(
            QStringLiteral("O servidor da Base de Dados recusou o usuário ou a senha. O Sistema "
                           "será finalizado.\r")))
            << recorded.entries()[0].text.toStdString();
        EXPECT_TRUE(recorded.entries()[0].text.contains(server.address()));
        EXPECT_TRUE(terminacaoSolicitada());
    }
    limpaTerminacao();
}
