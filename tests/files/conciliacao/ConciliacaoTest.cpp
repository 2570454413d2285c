#include "support/Execucao.h"

#include "sigfis/files/Conciliacao.h"

#include <QDir>
#include <QFileInfo>

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

class ConciliacaoTest : public test::ExecucaoTest {
protected:
    ConciliacaoTest()
        : ExecucaoTest(amostraCom({u("sample-2013-restos.sql"), u("sample-2013-anexos.sql"),
                                   u("sample-2013-conciliacao.sql")}))
    {}

    std::unique_ptr<Geracao> rodaMes(int mes)
    {
        entrada.mes = mes;
        return roda({u("CONCILIA.TXT"), u("REGULARIZA.TXT")});
    }

    // Rows of a statement, columns joined by "|" (NULL as "-").
    QStringList linhas(const QString &sql)
    {
        QStringList r;
        db::Query q(sessao->conexao());
        EXPECT_TRUE(q.exec(sql)) << q.errorString().toStdString();
        while (q.next()) {
            QStringList l;
            for (int c = 0; c < q.columnCount(); ++c)
                l << (q.isNull(c) ? u("-") : q.text(c));
            r << l.join(u'|');
        }
        return r;
    }

    QStringList itens()
    {
        return linhas(u("SELECT SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE, "
                        "CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR, DATAREF FROM "
                        "CONCILIACAO_RJ ORDER BY SEQUENCIAL"));
    }
    QStringList regularizacoes()
    {
        return linhas(u("SELECT EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, DESCRICAO, CHEQN, "
                        "VALOR, DATAREF FROM REGULARIZACAO_RJ ORDER BY DATAREF, SEQ_CONCILIA, "
                        "DESCRICAO"));
    }
};

} // namespace

TEST(Conciliacao, ItemTypes)
{
    const struct {
        const char *lado, *descricao;
        qint64 debito, credito;
        const char *tipo;
    } casos[] = {
        {"1", "Saldo de Banco do exercício anterior", 0, 1000000, "3"},
        {"2", "Saldo inicial", 500, 0, "3"},
        {"1", "SALDO ANTERIOR", 0, 500, "2"}, // the prefix is compared as written
        {"2", "RENDIMENTO", 0, 5833, "1"},
        {"2", "TARIFA", 3590, 0, "4"},
        {"1", "DEPÓSITO", 0, 15000, "2"},
        {"1", "CHEQUE", 15000, 0, "5"},
        {"1", "NADA", 0, 0, "4"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TIPO_CONCILIACAO(u(c.lado), u(c.descricao), c.debito, c.credito), u(c.tipo))
            << c.descricao;
}

TEST(Conciliacao, OpenAndSettledItems)
{
    const QDate s(2013, 3, 1), e(2013, 3, 31);
    const auto d = [](int mes, int dia) { return QDate(2013, mes, dia); };
    const struct {
        DatasMovimento m;
        bool aberto, regularizado;
    } casos[] = {
        // Book entries: posting date, then the date the bank cleared them.
        {{u("1"), d(3, 10), d(4, 5)}, true, false},
        {{u("1"), d(3, 10), d(3, 20)}, false, false},
        {{u("1"), d(3, 10), QDate()}, true, false},
        {{u("1"), d(2, 20), d(3, 10)}, false, true},
        // Statement entries: bank date, then the date they were booked.
        {{u("2"), d(3, 28), d(4, 2)}, true, false},
        {{u("2"), d(3, 31), QDate()}, true, false},
        {{u("2"), d(2, 27), d(3, 5)}, false, true},
        {{u("2"), d(3, 28), QDate(2012, 12, 28)}, false, false}, // booked the year before
        {{u("2"), d(3, 28), d(4, 2), false}, false, false},      // no entry number
        {{u("2"), d(2, 27), d(3, 5), false}, false, false},
    };
    for (const auto &c : casos) {
        const std::string onde = (c.m.lado + u(" ") + c.m.data.toString(Qt::ISODate) + u(" ") +
                                  c.m.segundaData.toString(Qt::ISODate))
                                     .toStdString();
        EXPECT_EQ(ItemEmAberto(c.m, s, e, 2013), c.aberto) << onde;
        EXPECT_EQ(ItemRegularizado(c.m, s, e, 2013), c.regularizado) << onde;
    }
}

// The first run on empty tables builds every month of the exercise (the
// items of January to March, the regularisations of March and April) and
// writes March's.
TEST_F(ConciliacaoTest, FirstRunBuildsTheExerciseAndWritesTheMonth)
{
    const auto g = rodaMes(3);
    const QStringList esperados{
        u("1|1|2013-01-01|-|1234|-|1701|111111900|3|001012341234|Saldo de Banco do exercício "
          "anterior|10000|2013-01-01"),
        u("2|1|2013-02-18|2013-03-04|1234|000095|1701|111111900|5|001012341234|PAGAMENTO DE "
          "SERVIÇOS DE LIMPEZA|640|2013-02-01"),
        u("3|1|2013-02-25|2013-03-01|1234|-|1701|111111900|2|001012341234|DEPÓSITO DE CONVÊNIO "
          "ESTADUAL|640|2013-02-01"),
        u("4|1|2013-02-26|2013-03-12|5678|000198|1701|111111900|5|10445675678|PAGAMENTO DE "
          "TRANSPORTE ESCOLAR|275.5|2013-02-01"),
        u("5|1|2013-02-27|2013-03-06|5678|-|1701|111111900|2|10445675678|REPASSE DO "
          "FUNDEB|275.5|2013-02-01"),
        u("6|1|2013-02-27|2013-03-05|1234|-|1701|111111900|4|001012341234|TARIFA DE "
          "TED|8.5|2013-02-01"),
        u("7|1|2013-02-28|2013-03-04|5678|-|1701|111111900|1|10445675678|RENDIMENTO DE "
          "POUPANÇA|3.2|2013-02-01"),
        u("8|1|2013-03-20|-|1234|000101|1701|111111900|5|001012341234|PAGAMENTO A "
          "FORNECEDOR|1250|2013-03-01"),
        u("9|1|2013-03-27|2013-04-03|1234|000102|1701|111111900|5|001012341234|PAGAMENTO DE "
          "DIÁRIAS|300|2013-03-01"),
        u("10|1|2013-03-29|-|1234|-|1701|111111900|2|001012341234|DEPÓSITO DA ARRECADAÇÃO DO "
          "IPTU|820.4|2013-03-01"),
        u("11|1|2013-03-22|-|5678|000201|1701|111111900|5|10445675678|PAGAMENTO DE "
          "BOLSAS|450|2013-03-01"),
        u("12|1|2013-03-30|-|5678|-|1701|111111900|2|10445675678|DEPÓSITO DO "
          "FUNDEB|3000|2013-03-01"),
        u("13|1|2013-03-28|2013-04-02|1234|-|1701|111111900|4|001012341234|IOF|4.1|2013-03-01"),
        u("14|1|2013-03-31|-|1234|-|1701|111111900|1|001012341234|RENDIMENTO DE "
          "APLICAÇÃO|58.33|2013-03-01"),
        u("15|1|2013-03-31|-|1234|-|1701|111111900|4|001012341234|TARIFA "
          "BANCÁRIA|35.9|2013-03-01"),
        u("16|1|2013-03-29|-|5678|-|1701|111111900|1|10445675678|ESTORNO DE "
          "TARIFA|7.25|2013-03-01"),
        u("17|1|2013-03-29|-|5678|-|1701|111111900|4|10445675678|TARIFA DE "
          "MANUTENÇÃO|18.5|2013-03-01"),
    };
    EXPECT_EQ(itens(), esperados);
    EXPECT_EQ(
        regularizacoes(),
        (QStringList{
            u("1|2|18/02/2013|2013-03-04|PAGAMENTO DE SERVIÇOS DE LIMPEZA|000095|640|2013-03-01"),
            u("1|3|25/02/2013|2013-03-01|DEPÓSITO DE CONVÊNIO ESTADUAL|-|640|2013-03-01"),
            u("1|4|26/02/2013|2013-03-12|PAGAMENTO DE TRANSPORTE ESCOLAR|000198|275.5|2013-03-01"),
            u("1|5|27/02/2013|2013-03-06|REPASSE DO FUNDEB|-|275.5|2013-03-01"),
            u("1|6|27/02/2013|2013-03-05|TARIFA DE TED|-|8.5|2013-03-01"),
            u("1|7|28/02/2013|2013-03-04|RENDIMENTO DE POUPANÇA|-|3.2|2013-03-01"),
            u("1|9|27/03/2013|2013-04-03|PAGAMENTO DE DIÁRIAS|000102|300|2013-04-01"),
            u("1|13|28/03/2013|2013-04-02|IOF|-|4.1|2013-04-01"),
        }));

    // Only March's items are written, numbered by exercise and item.
    const QStringList concilia = registros(*g, u("Concilia.txt"));
    ASSERT_EQ(concilia.size(), 10);
    EXPECT_EQ(concilia[0], u("20131701111111900") + QString(25, u' ') + u("2013030") + u("5") +
                               u("PAGAMENTO A FORNECEDOR").leftJustified(100) + u("20032013") +
                               u("0000000000125000") + u("     138") +
                               u("001012341234").leftJustified(30));
    EXPECT_EQ(campo(concilia[2], 50, 1), u("2"));
    EXPECT_EQ(campo(concilia[2], 159, 16), u("0000000000082040"));
    EXPECT_EQ(campo(concilia[2], 175, 8), u("    1310"));
    for (const QString &l : concilia)
        EXPECT_EQ(l.size(), 212);
    EXPECT_EQ(statusDe(*g, u("Concilia.txt")), StatusGerado);
    EXPECT_EQ(statusDe(*g, u("Regulariza.txt")), StatusGerado);
}

// Items open at the end of February and settled in March are the
// regularisations of March, each with the February item it settles.
TEST_F(ConciliacaoTest, SettledItemsAreLinkedToTheirItem)
{
    const auto g = rodaMes(3);
    const QStringList regulariza = registros(*g, u("Regulariza.txt"));
    ASSERT_EQ(regulariza.size(), 6);
    EXPECT_EQ(regulariza[0], u("20131701111111900") + QString(25, u' ') + u("2013020") + u("5") +
                                 u("18022013") + u("04032013") + u("     132") + u("201302") +
                                 u("PAGAMENTO DE SERVICOS DE LIMPEZA").leftJustified(100) +
                                 u("0000000000064000") + u("001012341234").leftJustified(30));
    const struct {
        const char *descricao, *tipo, *sequencial, *regularizacao;
    } esperados[] = {
        {"PAGAMENTO DE SERVICOS DE LIMPEZA", "5", "     132", "04032013"},
        {"DEPOSITO DE CONVENIO ESTADUAL", "2", "     133", "01032013"},
        {"PAGAMENTO DE TRANSPORTE ESCOLAR", "5", "     134", "12032013"},
        {"REPASSE DO FUNDEB", "2", "     135", "06032013"},
        {"TARIFA DE TED", "4", "     136", "05032013"},
        {"RENDIMENTO DE POUPANCA", "1", "     137", "04032013"},
    };
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = regulariza[int(i)];
        EXPECT_EQ(l.size(), 226);
        EXPECT_EQ(campo(l, 81, 100).trimmed(), u(esperados[i].descricao));
        EXPECT_EQ(campo(l, 50, 1), u(esperados[i].tipo)) << esperados[i].descricao;
        EXPECT_EQ(campo(l, 67, 8), u(esperados[i].sequencial)) << esperados[i].descricao;
        EXPECT_EQ(campo(l, 59, 8), u(esperados[i].regularizacao)) << esperados[i].descricao;
        EXPECT_EQ(campo(l, 43, 6), u("201302")) << esperados[i].descricao;
        EXPECT_EQ(campo(l, 75, 6), u("201302")) << esperados[i].descricao;
    }

    // April (its journal closed): the cheque cleared on 03/04 and the fee
    // booked on 02/04, linked to March's items 9 and 13.
    executa(u("INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, UG, DATAE) VALUES (99001, "
              "'111111900', 1, '2013-04-10')"));
    const auto abril = rodaMes(4);
    const QStringList deAbril = registros(*abril, u("Regulariza.txt"));
    ASSERT_EQ(deAbril.size(), 2);
    EXPECT_EQ(campo(deAbril[0], 67, 8), u("     139"));
    EXPECT_EQ(campo(deAbril[0], 75, 6), u("201303"));
    EXPECT_EQ(campo(deAbril[1], 67, 8), u("    1313"));
    EXPECT_EQ(campo(deAbril[1], 81, 3), u("IOF"));
    // A month without open items leaves no CONCILIA.
    EXPECT_TRUE(registros(*abril, u("Concilia.txt")).isEmpty());
    EXPECT_EQ(statusDe(*abril, u("Concilia.txt")), StatusSemDados);

    // A settled movement whose item is no longer there is written without
    // account, type and item date.
    executa(u("DELETE FROM CONCILIACAO_RJ WHERE SEQUENCIAL = 2"));
    entrada.mes = 3;
    const auto semItem = roda({u("REGULARIZA.TXT")});
    const QString linha =
        registroCom(registros(*semItem, u("Regulariza.txt")), 81, u("PAGAMENTO DE SERVICOS"));
    ASSERT_FALSE(linha.isEmpty());
    EXPECT_EQ(campo(linha, 9, 34), QString(34, u' '));
    EXPECT_EQ(campo(linha, 43, 7), u("1899120"));
    EXPECT_EQ(campo(linha, 50, 9), QString(9, u' '));
    EXPECT_EQ(campo(linha, 67, 14), u("      13201302"));
}

// A rerun of a month finds its items again: no new numbers, no repeated
// regularisations, the same files. A new item takes the next number; after
// the tables are emptied the next run numbers every item afresh.
TEST_F(ConciliacaoTest, NumbersStayAcrossRerunsUntilTheTablesAreEmptied)
{
    const auto primeira = rodaMes(3);
    const QByteArray concilia = bytes(*primeira, u("Concilia.txt"));
    const QByteArray regulariza = bytes(*primeira, u("Regulariza.txt"));
    const QStringList antes = itens();
    const QStringList regAntes = regularizacoes();

    executa(u("UPDATE ORDCAI SET DEBIT = 1300.00 WHERE CHEQN = '000101'"));
    const auto segunda = rodaMes(3);
    QStringList esperados = antes;
    esperados[7].replace(u("|1250|"), u("|1300|"));
    EXPECT_EQ(itens(), esperados);
    EXPECT_EQ(regularizacoes(), regAntes);
    EXPECT_EQ(bytes(*segunda, u("Regulariza.txt")), regulariza);
    EXPECT_NE(bytes(*segunda, u("Concilia.txt")), concilia);

    executa(u("INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES "
              "('1234', '2013-03-21', '000103', 'PAGAMENTO DE TELEFONIA', 0, 99.90, NULL)"));
    rodaMes(3);
    ASSERT_EQ(itens().size(), 18);
    EXPECT_TRUE(itens()[17].startsWith(u("18|1|2013-03-21|"))) << itens()[17].toStdString();

    executa(u("DELETE FROM CONCILIACAO_RJ"));
    executa(u("DELETE FROM REGULARIZACAO_RJ"));
    rodaMes(3);
    const QStringList novos = itens();
    ASSERT_EQ(novos.size(), 18);
    EXPECT_TRUE(novos[8].startsWith(u("9|1|2013-03-21|"))) << novos[8].toStdString();
    EXPECT_TRUE(novos[17].startsWith(u("18|1|2013-03-29|-|5678|-|1701|111111900|4|")))
        << novos[17].toStdString();
}

// An item is the movement it comes from. After the ledger account of a bank
// account changed, a rerun of the month finds every item again: the same
// items under the same numbers, with the new codes, each written once.
// April's regularisations still find March's items, whose codes March's
// own run gave them.
TEST_F(ConciliacaoTest, RerunAfterARelationshipChangedUpdatesTheItemsInPlace)
{
    rodaMes(3);
    const QStringList antes = itens();
    ASSERT_EQ(antes.size(), 17);

    executa(u("UPDATE DESCON SET BALCO_TCE = '111915000' WHERE CONTA = '5678'"));
    const auto g = rodaMes(3);
    QStringList esperados = antes;
    for (QString &l : esperados) {
        if (l.contains(u("|5678|")) && l.endsWith(u("|2013-03-01")))
            l.replace(u("|1701|111111900|"), u("|1701|111915000|"));
    }
    EXPECT_EQ(itens(), esperados);
    const QStringList concilia = registros(*g, u("Concilia.txt"));
    ASSERT_EQ(concilia.size(), 10);
    const QStringList bolsas = registrosCom(concilia, 51, u("PAGAMENTO DE BOLSAS"));
    ASSERT_EQ(bolsas.size(), 1);
    EXPECT_EQ(campo(bolsas[0], 9, 34).trimmed(), u("111915000"));
    EXPECT_EQ(campo(bolsas[0], 175, 8), u("    1311"));

    // The other account changes before April: March's items 9 and 13 keep
    // the codes of March's run and are still the ones April settles.
    executa(u("UPDATE DESCON SET BALCO_TCE = '111915000' WHERE CONTA = '1234'"));
    executa(u("INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, UG, DATAE) VALUES (99001, "
              "'111111900', 1, '2013-04-10')"));
    const auto abril = rodaMes(4);
    const QStringList deAbril = registros(*abril, u("Regulariza.txt"));
    ASSERT_EQ(deAbril.size(), 2);
    EXPECT_EQ(campo(deAbril[0], 67, 8), u("     139"));
    EXPECT_EQ(campo(deAbril[0], 9, 34).trimmed(), u("111111900"));
    EXPECT_EQ(campo(deAbril[1], 67, 8), u("    1313"));
    EXPECT_EQ(itens().size(), 17);
}

// Copies of an item that reruns made before under new numbers are folded
// into the item when the month is rebuilt: one row stays, under the lowest
// number, and regularisations that named a copy name the item.
TEST_F(ConciliacaoTest, CopiesLeftByEarlierRerunsAreFoldedIntoTheItem)
{
    rodaMes(3);
    const QStringList antes = itens();
    executa(u("INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, "
              "UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR, DATAREF) SELECT "
              "40, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE, '999999999', TIPO, '', "
              "DESCRICAO, VALOR, DATAREF FROM CONCILIACAO_RJ WHERE SEQUENCIAL = 8"));
    executa(u("INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, "
              "DESCRICAO, CHEQN, VALOR, DATAREF) VALUES (1, 40, '20/03/2013', '2013-05-02', "
              "'PAGAMENTO A FORNECEDOR', '000101', 1250, '2013-05-01')"));
    ASSERT_EQ(itens().size(), 18);

    const auto g = rodaMes(3);
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(registros(*g, u("Concilia.txt")).size(), 10);
    EXPECT_EQ(linhas(u("SELECT SEQ_CONCILIA FROM REGULARIZACAO_RJ WHERE DATAREF = '2013-05-01'")),
              QStringList{u("8")});
}

// A write the database refuses in the middle of a rebuild undoes the whole
// rebuild: both tables stay as they were, the user is told, the error is
// recorded for the file, and the file is written from what the table holds.
TEST_F(ConciliacaoTest, RefusedWriteLeavesTheTablesAsTheyWere)
{
    const auto primeira = rodaMes(3);
    const QByteArray concilia = bytes(*primeira, u("Concilia.txt"));
    const QStringList antes = itens();
    const QStringList regAntes = regularizacoes();

    // A changed amount (an update), then a new item the database refuses.
    executa(u("UPDATE ORDCAI SET DEBIT = 1300.00 WHERE CHEQN = '000101'"));
    executa(u("INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES "
              "('1234', '2013-03-25', '000104', 'LANÇAMENTO RECUSADO', 0, 10.00, NULL)"));
    // A February movement settled in March, after the ones already there.
    executa(u("UPDATE ORDCAI SET DTCONCILIA = '2013-03-15' WHERE CHEQN = '000101'"));
    executa(u("CREATE EXCEPTION RECUSADO 'gravação recusada'"));
    for (const char *tabela : {"CONCILIACAO_RJ", "REGULARIZACAO_RJ"})
        executa(u("CREATE TRIGGER RECUSA_%1 FOR %1 BEFORE INSERT AS BEGIN IF (NEW.DESCRICAO "
                  "STARTING WITH 'LANÇAMENTO RECUSADO' OR NEW.DESCRICAO = 'TARIFA DE TED') THEN "
                  "EXCEPTION RECUSADO; END")
                    .arg(u(tabela)));
    recorded.clear();
    const auto g = rodaMes(3);

    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(regularizacoes(), regAntes);
    EXPECT_EQ(bytes(*g, u("Concilia.txt")), concilia);
    EXPECT_EQ(recorded.texts().count(mensagemErroConciliacao), 2)
        << recorded.texts().join(u"\n").toStdString();
    for (const auto &m : recorded.entries()) {
        if (m.text == mensagemErroConciliacao) {
            EXPECT_EQ(m.kind, MessageSink::Kind::Error);
            EXPECT_EQ(m.title, u("Erro"));
        }
    }
    for (const char *arquivo : {"Concilia.txt", "Regulariza.txt"}) {
        const auto erros = errosDe(*g, u(arquivo));
        ASSERT_EQ(erros.size(), 1u) << arquivo;
        EXPECT_TRUE(erros[0].erro.startsWith(mensagemErroConciliacao)) << arquivo;
        EXPECT_TRUE(erros[0].erro.contains(u("gravação recusada"))) << erros[0].erro.toStdString();
        EXPECT_EQ(statusDe(*g, u(arquivo)), StatusComErros) << arquivo;
    }
}

// A database without the tables gets them on the first run.
TEST_F(ConciliacaoTest, MissingTablesAreCreated)
{
    executa(u("DROP TABLE CONCILIACAO_RJ"));
    executa(u("DROP TABLE REGULARIZACAO_RJ"));
    const auto g = rodaMes(3);
    EXPECT_EQ(itens().size(), 17);
    EXPECT_EQ(regularizacoes().size(), 8);
    EXPECT_EQ(registros(*g, u("Concilia.txt")).size(), 10);
    EXPECT_EQ(registros(*g, u("Regulariza.txt")).size(), 6);
}

// A bank account of every entity (no EMPRESA) is reconciled for the entity
// of the run: its items reach the files, and a rerun replaces them.
TEST_F(ConciliacaoTest, AccountOfEveryEntityBelongsToTheRun)
{
    executa(u("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE, FONCODIGO, BANCO, AGENCIA, "
              "RECUR) VALUES ('7777', NULL, '111111900', '111111900', '01', '237', '0999', "
              "'CONVENIOS')"));
    executa(u("INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES "
              "('7777', '2013-02-20', '000300', 'PAGAMENTO DE CONVÊNIO', 0, 80.00, "
              "'2013-03-10')"));
    executa(u("INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES "
              "('7777', '2013-03-15', '000301', 'SEGUNDA PARCELA DE CONVÊNIO', 0, 90.00, NULL)"));
    rodaMes(3);
    const auto g = rodaMes(3);
    const QStringList concilia = registros(*g, u("Concilia.txt"));
    const QString item = registroCom(concilia, 51, u("SEGUNDA PARCELA DE CONVENIO"));
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(campo(item, 183, 30).trimmed(), u("23709997777"));
    const QStringList regulariza = registros(*g, u("Regulariza.txt"));
    EXPECT_EQ(regulariza.size(), 7);
    EXPECT_FALSE(registroCom(regulariza, 81, u("PAGAMENTO DE CONVENIO")).isEmpty());
    EXPECT_EQ(linhas(u("SELECT COUNT(*) FROM CONCILIACAO_RJ WHERE EMPRESA IS NULL")),
              QStringList{u("0")});
}

// A bank account whose ledger account has no TCE code: left out with "Não
// Exportar Contas sem Relacionamento"; otherwise its items are stored and
// written without account and bank account, and the file records why.
TEST_F(ConciliacaoTest, AccountWithoutTceCode)
{
    executa(u("UPDATE DESCON SET BALCO_TCE = '112110100' WHERE CONTA = '5678'"));
    const auto com = rodaMes(3);
    EXPECT_EQ(registros(*com, u("Concilia.txt")).size(), 6);
    EXPECT_TRUE(errosDe(*com, u("Concilia.txt")).empty());

    executa(u("DELETE FROM CONCILIACAO_RJ"));
    executa(u("DELETE FROM REGULARIZACAO_RJ"));
    entrada.relaciona = false;
    rodaMes(3);
    const auto g = rodaMes(3);
    EXPECT_EQ(itens().size(), 17);
    const QStringList concilia = registros(*g, u("Concilia.txt"));
    ASSERT_EQ(concilia.size(), 10);
    const QString bolsas = registroCom(concilia, 51, u("PAGAMENTO DE BOLSAS"));
    EXPECT_EQ(campo(bolsas, 9, 34), QString(34, u' '));
    EXPECT_EQ(campo(bolsas, 183, 30), QString(30, u' '));
    for (const char *arquivo : {"Concilia.txt", "Regulariza.txt"}) {
        const auto erros = errosDe(*g, u(arquivo));
        ASSERT_EQ(erros.size(), 1u) << arquivo;
        EXPECT_EQ(erros[0].seq, 3);
        EXPECT_EQ(erros[0].erro, u("Código do Plano não foi Parametrizado, Verifique! "));
        EXPECT_EQ(statusDe(*g, u(arquivo)), StatusComErros) << arquivo;
    }
}
