/*
 * Tests for TrataErroBanco, which turns a database error text into one message for each marker it
 * finds, and for TrechoAteAspas, which cuts the piece of text the foreign-key message shows.
 * shownFor installs its own recorder for a single call and returns what was shown. expectErrors
 * then requires exactly the given texts, in order, each as an Error titled "Erro". Later tests
 * feed in real errors from the fixture database, set the block columns of CADCLI so the
 * blocked-database message names who set the block, and check that a deadlock warns and requests
 * termination.
 */
#include "config/Sessao.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "util/Messages.h"

#include <gtest/gtest.h>

using namespace tcerj;
using Kind = MessageSink::Kind;

namespace {

// General message prefix; the error text follows it unchanged.
const QString problemas = QStringLiteral("Ocorreram Problemas...\r");
// Foreign-key message prefix; the piece cut by TrechoAteAspas follows it.
const QString fk = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
    "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// Primary-key message prefix; the whole error text, upper-cased, follows it.
const QString pk = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                  "Existe...\r\rA Operação será cancelada.\r");

struct Shown {
    Kind kind;
    QString title;
    QString text;
};

// Every input used here must make TrataErroBanco return true. The local recorder keeps messages
// shown outside the call out of the result.
std::vector<Shown> shownFor(const QString &error)
{
    RecordingMessages recorded;
    ScopedMessages scoped(&recorded);
    EXPECT_TRUE(TrataErroBanco(error));
    std::vector<Shown> result;
    for (const auto &e : recorded.entries())
        result.push_back({e.kind, e.title, e.text});
    return result;
}

void expectErrors(const QString &error, const QStringList &texts)
{
    const auto shown = shownFor(error);
    // A count mismatch fails here before the loop indexes texts.
    ASSERT_EQ(shown.size(), size_t(texts.size())) << error.toStdString();
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].kind, Kind::Error);
        EXPECT_EQ(shown[i].title, QStringLiteral("Erro"));
        EXPECT_EQ(shown[i].text, texts[qsizetype(i)]) << error.toStdString();
    }
}

} // namespace

TEST(TrechoAteAspas, StopsAfterTheFirstQuote)
{
    // TrechoAteAspas returns "\n" plus the text from the given index up to and including the first
    // quote. From index 5 of this text that is "\nFK_X\"".
    EXPECT_EQ(TrechoAteAspas(5, QStringLiteral("abc \"FK_X\" rest\"")), QStringLiteral("\nFK_X\""));
    // Index 4 is the opening quote itself, so the piece is just that quote.
    EXPECT_EQ(TrechoAteAspas(4, QStringLiteral("abc \"FK_X\"")), QStringLiteral("\n\""));
    EXPECT_EQ(TrechoAteAspas(0, QStringLiteral("FK_X\" rest")), QStringLiteral("\nFK_X\""));
    // With no quote after the index, the piece runs to the end of the text.
    EXPECT_EQ(TrechoAteAspas(2, QStringLiteral("a FK_Y no quote")),
              QStringLiteral("\nFK_Y no quote"));
    // An index past the end gives only the "\n".
    EXPECT_EQ(TrechoAteAspas(9, QStringLiteral("short")), QStringLiteral("\n"));
}

TEST(TrataErroBanco, EachMarkerShowsItsMessage)
{
    const QString fkText = QStringLiteral(
        "violation of FOREIGN KEY constraint \"FK_DESDIS_EMPRESA\" on table \"DESDIS\"");
    expectErrors(fkText, {fk + QStringLiteral("\nFK_DESDIS_EMPRESA\"")});

    const QString anulado = QStringLiteral("exception 1 - E_VALOR_MENOR_ANULADO - valor \"x\" fim");
    expectErrors(anulado, {QStringLiteral(
                              "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá "
                              "ficar negativo devido já existir uma anulação! \rA Operação será "
                              "cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO - valor \"")});

    const QString unique = QStringLiteral("attempt to store duplicate value (visible to active "
                                          "transactions) in unique index \"Rdb$1\"");
    // For a duplicate in a unique index, the primary-key message is followed by the whole text in
    // upper case.
    expectErrors(unique, {pk + unique.toUpper()});

    expectErrors(
        QStringLiteral(
            "validation error for column \"NOME\", value \"*** null ***\" must have a value"),
        {QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor "
                        "Informar um Valor")});

    // Only ASCII letters change case.
    const QString column = QStringLiteral("Dynamic SQL Error - Column unknown - CÓDIGO_TCE");
    expectErrors(
        column, {QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de "
                                "Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser Necessário "
                                "Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                                "Encontrado:DYNAMIC SQL ERROR - COLUMN UNKNOWN - CÓDIGO_TCE")});

    // Text with no known marker gets the general prefix followed by the text.
    expectErrors(QStringLiteral("lock conflict on no wait transaction"),
                 {problemas + QStringLiteral("lock conflict on no wait transaction")});
}

TEST(TrataErroBanco, SeveralMarkersShowSeveralMessages)
{
    // The FK marker gives the FK message, and "PK_B" in the table name also gives the primary-key
    // message. The FK message comes first.
    const QString t =
        QStringLiteral("violation of FOREIGN KEY constraint \"fk_a\" on table \"PK_B\"");
    expectErrors(t, {fk + QStringLiteral("\nfk_a\""), pk + t.toUpper()});
}

TEST(TrataErroBanco, DeadlockWarnsAndEndsTheProgram)
{
    limpaTerminacao();
    bool handlerCalled = false;
    // The handler is called when termination is requested; it is reset right after the call so its
    // lambda does not outlive handlerCalled.
    setTerminationHandler([&] { handlerCalled = true; });
    const QString t = QStringLiteral("deadlock - update conflicts with concurrent update");
    const auto shown = shownFor(t);
    setTerminationHandler(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Warning);
    EXPECT_EQ(shown[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! "
                             "Se persistir o problema entre em contato com seu representante ou "
                             "suporte técnico, informando o problema abaixo.\r\rDescrição do "
                             "problema: \r") +
                  t);
    EXPECT_TRUE(handlerCalled);
    EXPECT_TRUE(terminacaoSolicitada());
    limpaTerminacao();
}

TEST(TrataErroBanco, RealForeignKeyErrorFromTheDatabase)
{
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    Sessao session;
    ASSERT_TRUE(session.abre());
    ASSERT_TRUE(session.executa(QStringLiteral(
        "CREATE TABLE FILHA (ID INTEGER, EMPRESA INTEGER, CONSTRAINT FK_FILHA_EMPRESA "
        "FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA))")));
    ASSERT_TRUE(session.executa(QStringLiteral("INSERT INTO FILHA VALUES (1, 1)")));

    db::Query q(session.conexao());
    ASSERT_FALSE(q.exec(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA = ?"), {1}));
    expectErrors(q.errorString(), {fk + QStringLiteral("\nFK_FILHA_EMPRESA\"")});

    // Entity 2 already exists in the fixture, so the insert breaks the key and gets the
    // primary-key message.
    ASSERT_FALSE(q.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA) VALUES (?)"), {2}));
    const auto shown = shownFor(q.errorString());
    ASSERT_EQ(shown.size(), 1u) << q.errorString().toStdString();
    EXPECT_TRUE(shown[0].text.startsWith(pk)) << shown[0].text.toStdString();
}

TEST(TrataErroBanco, BlockedDatabaseIsCheckedOnASeparateConnection)
{
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    // This text alone shows nothing more until CADCLI marks the database as blocked.
    const QString t =
        QStringLiteral("exception 7 - Operação não permitida, banco de dados bloqueado!");

    {
        Sessao session;
        ASSERT_TRUE(session.abre());
        // Not blocked: the text alone.
        expectErrors(t, {t});
        // The update is made inside the session's block, so the checks below run on a database
        // already marked blocked.
        ASSERT_TRUE(session.executa(
            QStringLiteral("UPDATE CADCLI SET BLOQBANCO = ?, BLOQNOME = ?, BLOQMSG = ?"),
            {QStringLiteral("S"), QStringLiteral("MARIA JOSÉ"),
             QStringLiteral("Fechamento do mês")}));
    }
    const QString blocked =
        QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                       "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                       "bloqueio: MARIA JOSÉ\rMensagem do usuário: Fechamento do mês\r\rErro:");
    // Once blocked, the message names the user and the note stored in CADCLI. Those values are
    // read back from the database, not taken from the error text.
    expectErrors(t, {blocked + t});
    const QString falha = QStringLiteral("Falha catastrófica");
    // "Falha catastrófica" also triggers the blocked-database check.
    expectErrors(falha, {blocked + falha});

    // With both markers the FK message comes first, then the blocked one.
    const QString both = QStringLiteral("FK_X\" Falha catastrófica");
    expectErrors(both, {fk + QStringLiteral("\nFK_X\""), blocked + both});

    // The check cannot be made: the general message.
    inst.setKey(QStringLiteral("KELM"), QStringLiteral("Ano"), QStringLiteral("1999"));
    // With the year changed to one that has no database, the block cannot be read, and only the
    // general message is shown.
    expectErrors(t, {problemas + t});
}
