/*
 * Tests that open a Sessao on the embedded Firebird database of a fresh TestInstallation, and
 * check how it reads values, binds parameters and runs transactions, and how every database
 * failure is reported. Each fixture test changes the installation's configuration through setKey
 * and then opens a session, so the session reads the changed keys. It reaches the data through
 * db::Query on the session's connection. A RecordingMessages sink captures every message the code
 * shows, so a test can require exactly one message, or none. The termination flag is cleared
 * around each test, so terminacaoSolicitada only reflects the case under test. Further tests cover
 * engine-text classification, login settings, seeding of the chart file from its template, the
 * signature question, entity reading and EscolhaEntidade parsing.
 */
#include "config/Cadastros.h"
#include "config/Configuration.h"
#include "config/Database.h"
#include "config/FalhaBanco.h"
#include "config/Sessao.h"
#include "datapacket/DataPacket.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "util/Messages.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <iostream>
#include <unistd.h>

using namespace tcerj;
using Kind = MessageSink::Kind;

namespace {

// Start of the not-found message; every not-found case expects it, then '\r' and a detail section.
const QString naoEncontrada =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

// scoped is declared after recorded, so it is destroyed first and removes the recording sink
// before the recorder it points to goes away.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs if the installation could not be
        // prepared.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        // Clears any termination request left by an earlier test, so termination checks see only
        // this test.
        limpaTerminacao();
    }
    void TearDown() override { limpaTerminacao(); }

    test::TestInstallation inst;
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

TEST_F(SessionTest, OpensTheEmbeddedDatabaseAndReadsTheExercise)
{
    Sessao session;
    // Constructing a Sessao already makes it the current session, before abre is called.
    EXPECT_EQ(sessaoAtual(), &session);
    QString error;
    ASSERT_TRUE(session.abre(&error)) << error.toStdString();
    EXPECT_EQ(session.textoExercicio(), QStringLiteral("2013"));
    EXPECT_TRUE(recorded.entries().empty());
    EXPECT_FALSE(terminacaoSolicitada());

    // A second connection of the same session (as a worker thread opens it).
    ASSERT_TRUE(db::openConfiguredConnection(QStringLiteral("worker"), &error))
        << error.toStdString();
    // A query built from a connection name reaches the connection opened under that name. It is
    // closed at the end so the named connection does not outlive the test.
    db::Query q(QStringLiteral("worker"));
    ASSERT_TRUE(q.first(QStringLiteral("SELECT CLNT1 FROM CADCLI")));
    EXPECT_EQ(q.text(0), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VALE"));
    db::closeConnection(QStringLiteral("worker"));
}

// A CHAR value comes back padded to its declared length. A NULL is reported by isNull and reads as
// an empty QString through text(). VARCHAR trailing spaces are kept.
TEST_F(SessionTest, ValuesComeOutAsTheDatabaseHoldsThem)
{
    Sessao session;
    ASSERT_TRUE(session.abre());
    ASSERT_TRUE(
        session.executa(QStringLiteral("CREATE TABLE T (C4 CHAR(4), C1 CHAR(1), V VARCHAR(10))")));
    ASSERT_TRUE(session.executa(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"),
                                {QStringLiteral("AÇ"), QVariant(), QStringLiteral("Açaí  ")}));

    db::Query q(session.conexao());
    ASSERT_TRUE(q.first(QStringLiteral("SELECT C4, C1, V, CAST('ab' AS CHAR(3)) AS C3, "
                                       "(SELECT MEXER FROM CADCLI) AS MEXER FROM T")))
        << q.errorString().toStdString();
    // "AÇ" stored in CHAR(4) is two characters long, so it reads back with two trailing spaces.
    EXPECT_EQ(q.text(QStringLiteral("C4")), QStringLiteral("AÇ  "));
    EXPECT_TRUE(q.isNull(QStringLiteral("C1")));
    EXPECT_EQ(q.text(QStringLiteral("C1")), QString());
    EXPECT_EQ(q.text(QStringLiteral("V")), QStringLiteral("Açaí  ")); // VARCHAR keeps its spaces
    // A literal cast to CHAR(3) is padded the same way: 'ab' becomes "ab ".
    EXPECT_EQ(q.text(QStringLiteral("C3")), QStringLiteral("ab "));
    EXPECT_EQ(q.text(QStringLiteral("MEXER")), QStringLiteral("2013"));

    // A bound CHAR parameter finds the row.
    ASSERT_TRUE(
        q.first(QStringLiteral("SELECT COUNT(*) FROM T WHERE C4 = ?"), {QStringLiteral("AÇ")}));
    // A count of 1 shows that the bound two-character "AÇ" matches the space-padded CHAR(4) value.
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Text typed as an entity code is rejected by isWholeNumber, and when bound as a parameter it is
// only compared as a value.
TEST_F(SessionTest, EntityCodesAreCheckedOrBoundNeverExecuted)
{
    Sessao session;
    ASSERT_TRUE(session.abre());
    ASSERT_TRUE(session.executa(QStringLiteral("CREATE TABLE X (A INTEGER)")));

    const QString typed[] = {QStringLiteral("1 OR 1=1"), QStringLiteral("1; DROP TABLE X"),
                             QStringLiteral("1' OR '1'='1")};
    for (const QString &entity : typed) {
        EXPECT_FALSE(db::isWholeNumber(entity)) << entity.toStdString();
        db::Query q(session.conexao());
        // Bound as a value: compared as text, matches nothing.
        ASSERT_TRUE(q.exec(QStringLiteral("select empresa, nome from TABEMPRESA where empresa = ?"),
                           {entity}))
            << q.errorString().toStdString();
        // No row matches, so the text was not read as part of the statement.
        EXPECT_FALSE(q.next()) << entity.toStdString();
    }
    db::Query x(session.conexao());
    // Table X still exists after the loop, so the text with a DROP never ran as a statement.
    EXPECT_TRUE(x.exec(QStringLiteral("SELECT COUNT(*) FROM X"))) << "table X was dropped";
    EXPECT_EQ(x.errorString(), QString());

    // Surrounding spaces and leading zeros are accepted.
    for (const char *good : {"1", " 12 ", "0012"})
        EXPECT_TRUE(db::isWholeNumber(QString::fromLatin1(good))) << good;
    // Empty and blank text, a decimal point, a sign, an exponent and the ten-digit value are all
    // rejected.
    for (const char *bad : {"", " ", "1.5", "-1", "1e3", "1234567890"})
        EXPECT_FALSE(db::isWholeNumber(QString::fromLatin1(bad))) << bad;
}

TEST_F(SessionTest, TransactionIsAllOrNothing)
{
    Sessao session;
    ASSERT_TRUE(session.abre());
    ASSERT_TRUE(
        session.executa(QStringLiteral("CREATE TABLE TX (A INTEGER NOT NULL PRIMARY KEY)")));
    const QSqlDatabase database = session.conexao();
    // Returns -1 when the count query fails, so a failed query cannot pass for a table with zero
    // rows.
    const auto linhas = [&] {
        db::Query q(database);
        return q.first(QStringLiteral("SELECT COUNT(*) FROM TX")) ? q.value(0).toInt() : -1;
    };
    const auto insere = [&](const QVariant &valor) {
        db::Query q(database);
        return q.exec(QStringLiteral("INSERT INTO TX VALUES (?)"), {valor});
    };

    { // left without a commit (an early return): nothing stays
        // The transaction is destroyed without a commit, and the count of 0 below shows that its
        // inserts were rolled back.
        db::Transaction transacao(database);
        ASSERT_TRUE(transacao.begin());
        ASSERT_TRUE(insere(1));
        ASSERT_TRUE(insere(2));
    }
    EXPECT_EQ(linhas(), 0);

    { // a refused statement after good ones: the good ones go too
        db::Transaction transacao(database);
        ASSERT_TRUE(transacao.begin());
        ASSERT_TRUE(insere(1));
        // The second insert of 1 breaks the primary key and fails, but the first insert is still
        // pending until the rollback.
        EXPECT_FALSE(insere(1)); // the key is taken
        transacao.rollback();
        EXPECT_FALSE(transacao.isOpen());
    }
    EXPECT_EQ(linhas(), 0);

    { // committed: stays, and the object going afterwards changes nothing
        db::Transaction transacao(database);
        QString erro;
        ASSERT_TRUE(transacao.begin(&erro)) << erro.toStdString();
        ASSERT_TRUE(insere(1));
        ASSERT_TRUE(insere(2));
        ASSERT_TRUE(transacao.commit(&erro)) << erro.toStdString();
        EXPECT_FALSE(transacao.isOpen());
        // After a commit the transaction is closed, so a second commit returns false.
        EXPECT_FALSE(transacao.commit()) << "nothing left to commit";
    }
    EXPECT_EQ(linhas(), 2);
}

// executa reports success or failure only through its bool; even an unknown table or text that is
// not SQL records no message.
TEST_F(SessionTest, ExecutaSQLReportsOnlyThroughItsResult)
{
    Sessao session;
    ASSERT_TRUE(session.abre());
    EXPECT_TRUE(session.executa(QStringLiteral("Delete from CONCILIACAO_RJ CS ")));
    EXPECT_FALSE(session.executa(QStringLiteral("Delete from NAO_EXISTE")));
    EXPECT_FALSE(session.executa(QStringLiteral("garbage")));
    EXPECT_TRUE(recorded.entries().empty());
}

// Each case breaks the database location in a different way: a folder that does not exist, a year
// with no database file, or an empty path. Every case must show one Error message with the
// not-found text and a detail, and request termination.
TEST_F(SessionTest, DatabaseNotFoundStopsTheProgram)
{
    struct Case {
        const char *what;
        const char *key;
        QString value;
    };
    const Case cases[] = {
        {"wrong path", "Caminho_Base_Dados", inst.folder() + QStringLiteral("nao/existe/")},
        {"missing file", "Ano", QStringLiteral("2014")},
        {"no configuration", "Caminho_Base_Dados", QString()},
    };
    for (const Case &c : cases) {
        // A separate installation per case, so a key changed for one case does not carry into the
        // next.
        test::TestInstallation broken;
        ASSERT_TRUE(broken.ok());
        broken.setKey(QStringLiteral("KELM"), QString::fromLatin1(c.key), c.value);
        recorded.clear();
        limpaTerminacao();

        Sessao session;
        EXPECT_FALSE(session.abre()) << c.what;
        ASSERT_EQ(recorded.entries().size(), 1u) << c.what;
        EXPECT_EQ(recorded.entries()[0].kind, Kind::Error);
        EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Erro na Base de Dados"));
        EXPECT_TRUE(recorded.entries()[0].text.startsWith(naoEncontrada + u'\r'))
            << recorded.entries()[0].text.toStdString();
        EXPECT_TRUE(recorded.entries()[0].text.contains(QStringLiteral("\r\rDetalhe: ")));
        EXPECT_TRUE(terminacaoSolicitada()) << c.what;
    }
}

// A database that cannot be used says why, in the user's language, with the
// engine's own text kept as the detail.
TEST_F(SessionTest, DatabaseFailuresSayWhich)
{
    // The fixture database's bytes, used below to write a truncated copy.
    const QByteArray real = [&] {
        QFile f(inst.databasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Above 100000 bytes, so half of the file is still a large file that is cut short.
    ASSERT_GT(real.size(), 100000);

    struct Case {
        const char *what;
        QByteArray contents; // of the database file
        const char *key;
        QString value;
        const char *message;
    };
    // Cases: 70000 bytes that are not a database, half of the real file, and a server address
    // where nothing answers. Each must produce its own message text.
    const Case cases[] = {
        {"not a database", QByteArray(70000, 'x'), "", QString(), "está danificada"},
        {"truncated", real.left(real.size() / 2), "", QString(), "está danificada"},
        {"server unreachable", real, "Servidor", QStringLiteral("127.0.0.1/1"),
         "O servidor da Base de Dados não respondeu ou recusou a conexão."},
    };
    for (const Case &c : cases) {
        test::TestInstallation broken;
        ASSERT_TRUE(broken.ok());
        {
            QFile f(broken.databasePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.contents);
        }
        // An empty key means the configuration is left as it is. The server case also needs
        // Diretorio_Servidor, since a server opens the file from its own side.
        if (*c.key) {
            broken.setKey(QStringLiteral("KELM"), QString::fromLatin1(c.key), c.value);
            broken.setKey(QStringLiteral("KELM"), QStringLiteral("Diretorio_Servidor"),
                          broken.folder());
        }
        recorded.clear();
        limpaTerminacao();
        Sessao session;
        EXPECT_FALSE(session.abre()) << c.what;
        ASSERT_EQ(recorded.entries().size(), 1u) << c.what;
        const QString text = recorded.entries()[0].text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("O Sistema será finalizado.\r")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Detalhe: "))) << text.toStdString();
    }

    // A file the engine may read but not write (as root, whom permissions do
    // not stop, an immutable file).
    {
        test::TestInstallation somenteLeitura;
        ASSERT_TRUE(somenteLeitura.ok());
        const QString arquivo = somenteLeitura.databasePath();
        // Permissions do not stop root, so as root the file is made immutable with chattr instead
        // of having its write bit removed.
        const bool raiz = ::geteuid() == 0;
        // trava(true) locks the file and trava(false) restores it, so the installation can be
        // removed afterwards.
        const auto trava = [&](bool sim) {
            if (raiz)
                return QProcess::execute(
                           QStringLiteral("chattr"),
                           {sim ? QStringLiteral("+i") : QStringLiteral("-i"), arquivo}) == 0;
            return QFile::setPermissions(arquivo, sim ? QFile::ReadOwner
                                                      : QFile::ReadOwner | QFile::WriteOwner);
        };
        // If the file cannot be locked, the case is reported on standard output and skipped rather
        // than failed.
        if (trava(true)) {
            recorded.clear();
            limpaTerminacao();
            {
                Sessao session;
                EXPECT_FALSE(session.abre());
            }
            // Unlocked before the assertions, because a failing ASSERT returns at once and would
            // otherwise leave the file locked.
            trava(false);
            ASSERT_EQ(recorded.entries().size(), 1u);
            const QString text = recorded.entries()[0].text;
            EXPECT_TRUE(text.contains(QStringLiteral("não pode ser alterada")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Detalhe: "))) << text.toStdString();
        } else {
            // A file system without immutable files: the case cannot be made here.
            std::cout << "read-only database file not checked: it could not be made read-only\n";
        }
    }

    // Held by the engine of another process.
    setConfigurationFolder(inst.folder()); // the broken ones took it over
    // Another process opens the database with isql-fb and runs a query. The session's open must
    // then meet a file that is already held.
    QProcess outro;
    outro.start(QStringLiteral("isql-fb"),
                {QStringLiteral("-user"), db::databaseUser(), QStringLiteral("-password"),
                 db::databasePassword(), inst.databasePath()});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("SELECT COUNT(*) FROM CADCLI;\n");
    // Waiting for isql-fb's first output (up to 20 seconds) ensures it has opened the file before
    // the session tries.
    ASSERT_TRUE(outro.waitForReadyRead(20000));
    recorded.clear();
    {
        Sessao session;
        EXPECT_FALSE(session.abre());
    }
    // Closing isql-fb's input ends it, so waitForFinished returns and the file is released.
    outro.closeWriteChannel();
    outro.waitForFinished();
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_TRUE(recorded.entries()[0].text.startsWith(
        QStringLiteral("A Base de Dados do sistema está em uso por outro programa")))
        << recorded.entries()[0].text.toStdString();

    // What the engine says in each case, told apart.
    using db::FalhaBanco;
    // Engine error texts paired with the failure kind ClassificaFalhaBanco must give for each. A
    // text that matches nothing falls to Outra.
    const struct {
        const char *texto;
        FalhaBanco falha;
    } textos[] = {
        {"I/O error during \"open\" operation for file \"/x.fdb\" - Error while trying to open "
         "file - No such file or directory",
         FalhaBanco::NaoEncontrada},
        {"file /x.fdb is not a valid database", FalhaBanco::Danificada},
        {"I/O error during \"read\" operation for file \"/x.fdb\" - File size is less than "
         "expected",
         FalhaBanco::Danificada},
        {"I/O error during \"lock\" operation for file \"/x.fdb\" - Database already opened "
         "with engine instance, incompatible with current",
         FalhaBanco::EmUso},
        {"I/O error during \"open\" operation for file \"/x.fdb\" - Error while trying to open "
         "file - Permission denied",
         FalhaBanco::SomenteLeitura},
        {"attempted update on read-only database", FalhaBanco::SomenteLeitura},
        {"Unable to complete network request to host \"127.0.0.1\". - Failed to establish a "
         "connection.",
         FalhaBanco::ServidorInacessivel},
        {"Your user name and password are not defined. Ask your database administrator to set "
         "up a Firebird login.",
         FalhaBanco::LoginRecusado},
        {"Dynamic SQL Error SQL error code = -204 Table unknown X", FalhaBanco::Outra},
    };
    for (const auto &t : textos)
        EXPECT_EQ(db::ClassificaFalhaBanco(QString::fromUtf8(t.texto)), t.falha) << t.texto;
}

TEST_F(SessionTest, TestaConexaoUsesTheServerSideFolder)
{
    // The existing year's file is found with either of the two option strings; a year with no file
    // is not found. Neither case shows a message.
    EXPECT_TRUE(TestaConexao(QStringLiteral("KELM2013.FDB"), QStringLiteral("D")));
    EXPECT_TRUE(TestaConexao(QStringLiteral("KELM2013.FDB"), QStringLiteral("B")));
    EXPECT_FALSE(TestaConexao(QStringLiteral("KELM2012.FDB"), QStringLiteral("D")));
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(SessionTest, LoginAndClientLibraryComeFromTheConfiguration)
{
    // Environment variables take precedence over the configuration, so the expected configured
    // values can only be checked when neither is set.
    if (qEnvironmentVariableIsSet("TCERJ_DB_USER") ||
        qEnvironmentVariableIsSet("TCERJ_DB_PASSWORD"))
        GTEST_SKIP() << "database login set in the environment";
    EXPECT_EQ(db::databaseUser(), QStringLiteral("DOJCNQA0"));
    EXPECT_EQ(db::databasePassword(), QStringLiteral("vuko"));
    // An explicit library name passed to settingsFor is used as given; without one the default
    // name is used.
    EXPECT_EQ(db::settingsFor(QStringLiteral("x.fdb"), QStringLiteral("gds32.DLL")).clientLibrary,
              QStringLiteral("gds32.DLL"));
    EXPECT_EQ(db::settingsFor(QStringLiteral("x.fdb")).clientLibrary,
              QStringLiteral("fbclient.dll"));

    inst.setKey(QStringLiteral("KELM"), QStringLiteral("DLL"), QStringLiteral("fbclient30.dll"));
    inst.setKey(QStringLiteral("KELM"), QStringLiteral("Usuario_Banco"), QStringLiteral("OUTRO"));
    inst.setKey(QStringLiteral("KELM"), QStringLiteral("Senha_Banco"), QStringLiteral("segredo"));
    // Keys written to the installation after start-up are read by settingsFor, so library, user
    // and password all follow the configuration.
    const db::ConnectionSettings s = db::settingsFor(QStringLiteral("x.fdb"));
    EXPECT_EQ(s.clientLibrary, QStringLiteral("fbclient30.dll"));
    EXPECT_EQ(s.userName, QStringLiteral("OUTRO"));
    EXPECT_EQ(s.password, QStringLiteral("segredo"));

    // The environment variable overrides the configured password. It is removed again so later
    // tests read the configuration.
    qputenv("TCERJ_DB_PASSWORD", "doambiente");
    EXPECT_EQ(db::databasePassword(), QStringLiteral("doambiente"));
    qunsetenv("TCERJ_DB_PASSWORD");
}

// The first abre creates PLANO_CONTAS_RJ.XML in the data folder from the template. A later abre
// finds the file and leaves it alone.
TEST_F(SessionTest, SeedsTheChartRelationshipOnceFromTheTemplate)
{
    const QString plano = inst.dataFolder() + QStringLiteral("PLANO_CONTAS_RJ.XML");
    {
        Sessao session;
        ASSERT_TRUE(session.abre());
        ASSERT_TRUE(QFile::exists(plano));
    }
    // A file the user has edited is never replaced by the template.
    DataPacket editado;
    ASSERT_TRUE(editado.loadFromFile(plano));
    ASSERT_GT(editado.rowCount(), 0);
    // One row is removed so the file differs from the template; an unchanged row count afterwards
    // shows it was not rewritten.
    editado.removeRow(0);
    ASSERT_TRUE(editado.saveToFile(plano));
    {
        Sessao session;
        ASSERT_TRUE(session.abre());
    }
    DataPacket depois;
    ASSERT_TRUE(depois.loadFromFile(plano));
    EXPECT_EQ(depois.rowCount(), editado.rowCount());
}

TEST_F(SessionTest, MissingTemplateIsAClearError)
{
    // Without the exercise's template in the tabdef folder, abre fails. The error names the
    // missing file, and no data file is created.
    QFile::remove(inst.tabdefFolder() + QStringLiteral("PLANO_CONTAS_RJ_2013.XML"));
    Sessao session;
    QString error;
    EXPECT_FALSE(session.abre(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("PLANO_CONTAS_RJ_2013.XML"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(inst.dataFolder() + QStringLiteral("PLANO_CONTAS_RJ.XML")));
}

TEST_F(SessionTest, VerificaAssinaturaAsksWhenTheEntityHasNoSignature)
{
    Sessao session;
    ASSERT_TRUE(session.abre());
    recorded.setNextAnswers({false});
    // The question shows the code without its leading zeros ("0012" as "12"). Answering No lets
    // printing go on, so the call returns true.
    EXPECT_TRUE(session.verificaAssinatura(QStringLiteral("0012"))); // "No": print without
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_TRUE(recorded.entries()[0].text.contains(QStringLiteral("\"12\"")));
    recorded.setNextAnswers({true});
    // Answering Yes returns false, so the caller stops until the signatures are defined.
    EXPECT_FALSE(session.verificaAssinatura(QStringLiteral("12"))); // "Yes": define them first
}

// The client and entity records are read in one place, the exercise as a
// number; a missing entity is told apart from a database that cannot be read.
TEST_F(SessionTest, ReadsTheClientAndEntityRecordsOnce)
{
    Sessao session;
    QString error;
    ASSERT_TRUE(session.abre(&error)) << error.toStdString();
    EXPECT_EQ(session.exercicio(), 2013);
    EXPECT_EQ(session.cliente().nome, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VALE"));
    EXPECT_EQ(session.cliente().cidade, QStringLiteral("SÃO JOSÉ DO VALE"));

    const auto prefeitura = leEntidade(session.conexao(), 1, &error);
    ASSERT_TRUE(prefeitura.has_value());
    EXPECT_EQ(prefeitura->nome, QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(prefeitura->codAudesp, QStringLiteral("001"));
    EXPECT_EQ(prefeitura->cpfAutoridade, QStringLiteral("123.456.789-09"));
    EXPECT_FALSE(prefeitura->nomeProprio);

    // A code with no row gives an empty optional and leaves the error empty, which tells a missing
    // entity apart from a failed read.
    EXPECT_FALSE(leEntidade(session.conexao(), 99, &error).has_value());
    EXPECT_TRUE(error.isEmpty());

    const auto todas = leEntidades(session.conexao(), &error);
    ASSERT_TRUE(todas.has_value());
    ASSERT_EQ(todas->size(), 2u);
    EXPECT_EQ(todas->at(1).codigo, 2);

    // A database of an older suite, without the header columns, still names
    // its entities.
    ASSERT_TRUE(session.executa(
        QStringLiteral("ALTER TABLE TABEMPRESA DROP MNOME, DROP ENDERECO, DROP CGC")));
    // Entity 1 is still read after those columns are dropped, and its code still comes back.
    const auto antiga = leEntidade(session.conexao(), 1, &error);
    ASSERT_TRUE(antiga.has_value()) << error.toStdString();
    EXPECT_EQ(antiga->codAudesp, QStringLiteral("001"));

    // A table whose rows the engine cannot produce is a failure, not a
    // missing entity.
    ASSERT_TRUE(session.executa(QStringLiteral("DROP TABLE TABEMPRESA")));
    // A view whose only row divides by zero when the engine produces it.
    ASSERT_TRUE(session.executa(
        QStringLiteral("CREATE VIEW TABEMPRESA (EMPRESA, NOME) AS SELECT 1 / "
                       "(RDB$RELATION_ID - RDB$RELATION_ID), 'X' FROM RDB$DATABASE")));
    // The read fails with an empty optional, and the error carries the engine's divide-by-zero
    // text.
    EXPECT_FALSE(leEntidade(session.conexao(), 1, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("divide by zero"), Qt::CaseInsensitive))
        << error.toStdString();
}

// Text is trimmed and matched case-insensitively for the two keywords. Signs, letters, an empty
// string and the ten-digit number give no choice.
TEST(EscolhaEntidade, OneParserForEveryFront)
{
    struct Caso {
        const char *texto;
        std::optional<EscolhaEntidade> esperada;
    };
    const Caso casos[] = {
        {"1", EscolhaEntidade::uma(1)},
        {" 12 ", EscolhaEntidade::uma(12)},
        {"todas", EscolhaEntidade::cadaUma()},
        {"TODAS", EscolhaEntidade::cadaUma()},
        {"Consolidado", EscolhaEntidade::consolidado()},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"XXX", std::nullopt},
        {"1a", std::nullopt},
        {"1234567890", std::nullopt},
    };
    for (const Caso &c : casos) {
        const auto lida = EscolhaEntidade::doTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(lida, c.esperada) << c.texto;
        // Round trip: the text of a parsed choice parses back to the same choice.
        if (lida)
            EXPECT_EQ(EscolhaEntidade::doTexto(lida->texto()), lida) << c.texto;
    }
}
