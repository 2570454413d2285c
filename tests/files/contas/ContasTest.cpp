/*
 * Tests the chart-of-accounts export: the ClasseConta, NaturezaConta and CompensaMovimento helpers
 * are checked directly against tables, and the CONTACONT.TXT and MOVCONTA.TXT generators are run
 * through roda over the fixture's sample database. Each fixture test first adjusts entrada flags
 * (relaciona, contaContMes, mes) or inserts extra rows with executa, since both must be in place
 * before roda reads the data. It then slices each fixed-width record with campo by start position
 * and width. Error lists and file status come from errosDe and statusDe on the same run result.
 */
#include "support/Execucao.h"

#include "sigfis/files/Contas.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// Expected error messages, passed to esperaErros together with the menu path where the errors are
// reported.
const QString semCodigo = u("Código do Plano não foi Parametrizado, Verifique! ");
const QString codigoInvalido = u("Informação de Relacionamento de Código inválido.");
const QString menuPlano = u("Menu Relacionamento > Plano de Contas");

// Pads an account code with blanks to the 34-character account field, so a nine-digit code such as
// "111110100" gets 25 trailing spaces; callers pass codes no longer than 34 characters.
QString conta(const char *balco)
{
    return u(balco) + QString(34 - int(qstrlen(balco)), u' ');
}

// Uses ExecucaoTest's default sample unchanged; the contract tests below add their own SQL
// instead.
class ContasTest : public test::ExecucaoTest {};

} // namespace

// The table fixes the classes: 311 and 312 codes give "1"; codes such as 1111, 1112, 153, 1411,
// 2211, 4111 and 162 give "3"; 121, 151, 152 and 163 give "2". Near relatives such as 111915000,
// 1419, 2219, 4119 and 240000000 fall to "9", and so does the empty code.
TEST(Contas, ClassNatureAndNetting)
{
    const struct {
        const char *conta, *classe;
    } classes[] = {
        {"311110100", "1"}, {"312100000", "1"}, {"111110100", "3"}, {"111210000", "3"},
        {"153000000", "3"}, {"141100000", "3"}, {"141200000", "3"}, {"221100000", "3"},
        {"221200000", "3"}, {"411100000", "3"}, {"411200000", "3"}, {"162000000", "3"},
        {"121000000", "2"}, {"163000000", "2"}, {"151000000", "2"}, {"152000000", "2"},
        {"111915000", "9"}, {"141900000", "9"}, {"221900000", "9"}, {"411900000", "9"},
        {"240000000", "9"}, {"", "9"},
    };
    for (const auto &c : classes)
        EXPECT_EQ(ClasseConta(u(c.conta)), u(c.classe)) << c.conta;

    // Only uppercase "C" and "D" pass through; a null nature and lowercase "d" both become "M", so
    // the match is case-sensitive.
    EXPECT_EQ(NaturezaConta(u("C")), u("C"));
    EXPECT_EQ(NaturezaConta(u("D")), u("D"));
    EXPECT_EQ(NaturezaConta(QString()), u("M"));
    EXPECT_EQ(NaturezaConta(u("d")), u("M"));

    const struct {
        const char *tipo;
        // Amounts are in cents. Type 1 nets into the debit as a signed value: d=50000, c=20000
        // gives debito 20000-50000 = -30000 with credit 0, while the reverse gives credito +30000.
        // Type 2 nets into the credit, so 10 against 30 gives 20 and equal sides give 0/0. Type 3
        // keeps both sides untouched.
        qint64 d, c, debito, credito; // cents
    } casos[] = {
        {"1", 50000, 20000, -30000, 0},    {"1", 20000, 50000, 0, 30000},
        {"2", 50000, 50000, 0, 0},         {"2", 10, 30, 0, 20},
        {"3", 50000, 20000, 50000, 20000},
    };
    for (const auto &c : casos) {
        const Movimento m = CompensaMovimento(u(c.tipo), c.d, c.c);
        EXPECT_EQ(m.debito, c.debito) << c.tipo << " " << c.d << " " << c.c;
        EXPECT_EQ(m.credito, c.credito) << c.tipo << " " << c.d << " " << c.c;
    }
}

// In the default run each record is 314 characters long, and the entity, competence, blank and "N"
// fields are the same on every row.
TEST_F(ContasTest, ContaContListsTheMonthsAccountsPerBankAccount)
{
    const auto g = roda({u("CONTACONT.TXT")});
    const QStringList linhas = registros(*g, u("ContaCont.txt"));
    ASSERT_EQ(linhas.size(), 7);
    QStringList contas;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 314);
        EXPECT_EQ(campo(l, 1, 8), u("20131701"));
        EXPECT_EQ(campo(l, 44, 6), u("201303"));
        EXPECT_EQ(campo(l, 50, 34), QString(34, u' '));
        EXPECT_EQ(campo(l, 174, 1), u("N"));
        contas << campo(l, 9, 34).trimmed();
    }
    // 111111900 appears twice, once for each bank account tied to it; the two are told apart by
    // the fund source at position 164.
    EXPECT_EQ(contas, (QStringList{u("111110100"), u("111111900"), u("111111900"), u("111915000"),
                                   u("211110100"), u("399990100"), u("622130100")}));

    // A bank account whose fund source is in the relationship file.
    const QString banco = registroCom(linhas, 164, u("1234      "));
    // registroCom yields an empty string when no record matches, so the assert stops the test
    // before later campo calls slice nothing.
    ASSERT_FALSE(banco.isEmpty());
    EXPECT_EQ(campo(banco, 9, 34), conta("111111900"));
    EXPECT_EQ(campo(banco, 43, 1), u("3"));
    EXPECT_EQ(campo(banco, 84, 4), u("8   "));
    EXPECT_EQ(campo(banco, 92, 50).trimmed(), u("BANCOS CONTA MOVIMENTO"));
    EXPECT_EQ(campo(banco, 146, 2), u("D1"));
    EXPECT_EQ(campo(banco, 148, 4), u(" 001"));
    // The agency is written without its hyphen and is left-justified in the 12-character field.
    EXPECT_EQ(campo(banco, 152, 12), u("01234       ")); // agency «0123-4»
    EXPECT_EQ(campo(banco, 175, 4), u("  01"));
    EXPECT_EQ(campo(banco, 179, 1), u("1"));
    // The current-account field joins bank "001", agency "01234" and account "1234" into
    // "001012341234", then blank-fills it to 30.
    EXPECT_EQ(campo(banco, 180, 30), u("001012341234") + QString(18, u' '));
    EXPECT_EQ(campo(banco, 210, 100).trimmed(), u("ORDINARIO"));
    EXPECT_EQ(campo(banco, 310, 5), u("    8"));

    // Fund source not in the file: the code alone finds the first row.
    const QString outraFonte = registroCom(linhas, 164, u("5678      "));
    EXPECT_EQ(campo(outraFonte, 84, 4), u("7   "));
    EXPECT_EQ(campo(outraFonte, 175, 4), u("  03"));

    // Cash: class from the bank account's own ledger account.
    EXPECT_EQ(campo(linhas.at(0), 43, 1), u("3"));
    EXPECT_EQ(campo(linhas.at(0), 148, 4), u("    "));
    EXPECT_EQ(campo(linhas.at(0), 180, 4), u("0001"));
    // Investments ("1119") and accounts outside cash and banks get "9".
    EXPECT_EQ(campo(linhas.at(3), 43, 1), u("9"));
    EXPECT_EQ(campo(linhas.at(3), 310, 5), u("   10"));
    const QString pessoal = linhas.at(4);
    EXPECT_EQ(campo(pessoal, 43, 1), u("9"));
    EXPECT_EQ(campo(pessoal, 146, 1), u("C"));
    EXPECT_EQ(campo(pessoal, 148, 31), QString(26, u' ') + u("N    "));
    EXPECT_EQ(campo(pessoal, 179, 131), u("0") + QString(130, u' '));
    // A code missing from the relationship file: blank sequence, nature
    // other than C/D written "M".
    const QString semRelacao = linhas.at(5);
    EXPECT_EQ(campo(semRelacao, 84, 4), u("    "));
    EXPECT_EQ(campo(semRelacao, 146, 1), u("M"));
    EXPECT_EQ(campo(semRelacao, 310, 5), u("     "));

    // The only ContaCont error is 15 for the code missing from the relationship. That single error
    // is enough to turn the status into StatusComErros even though records were written.
    esperaErros(errosDe(*g, u("ContaCont.txt")), menuPlano,
                {{15, u("3.9.9.9.9.99.00"), codigoInvalido}});
    EXPECT_EQ(statusDe(*g, u("ContaCont.txt")), StatusComErros);
}

TEST_F(ContasTest, AccountsWithoutCodeAreListedOnceEach)
{
    // With relaciona off, the run reports the empty-code error 3 and both kinds of error 15
    // checked below.
    entrada.relaciona = false;
    const auto g = roda({u("CONTACONT.TXT"), u("MOVCONTA.TXT")});

    const QStringList contas = registros(*g, u("ContaCont.txt"));
    ASSERT_EQ(contas.size(), 9);
    // 112110100 (NULL code) and 213110100 (empty code): no account, no sequence.
    for (int i : {4, 6}) {
        EXPECT_EQ(campo(contas.at(i), 9, 34), QString(34, u' '));
        EXPECT_EQ(campo(contas.at(i), 310, 5), u("     "));
    }
    EXPECT_EQ(campo(contas.at(4), 92, 30).trimmed(), u("CREDITOS TRIBUTARIOS A RECEBER"));
    // Error 3 and the empty-key error 15 once per file for both accounts.
    esperaErros(errosDe(*g, u("ContaCont.txt")), menuPlano,
                {{3, u("VAZIO"), semCodigo},
                 {15, QString(), codigoInvalido},
                 {15, u("3.9.9.9.9.99.00"), codigoInvalido}});

    // MovConta keeps the same nine rows. The code-less account still carries its amount, here 7550
    // cents as debit.
    const QStringList movimentos = registros(*g, u("MovConta.txt"));
    ASSERT_EQ(movimentos.size(), 9);
    EXPECT_EQ(campo(movimentos.at(4), 9, 34), QString(34, u' '));
    EXPECT_EQ(campo(movimentos.at(4), 50, 16), u("0000000000007550"));
    // MOVCONTA records only the lookup's own error.
    esperaErros(errosDe(*g, u("MovConta.txt")), menuPlano, {{3, u("VAZIO"), semCodigo}});
    // Although MovConta raises no error 15, error 3 alone still marks the file StatusComErros.
    EXPECT_EQ(statusDe(*g, u("MovConta.txt")), StatusComErros);
}

TEST_F(ContasTest, WholeChartWhenNotLimitedToTheMonth)
{
    // With contaContMes off, the whole chart is listed rather than only the accounts with activity
    // in the month.
    entrada.contaContMes = false;
    const auto g = roda({u("CONTACONT.TXT")});
    const QStringList linhas = registros(*g, u("ContaCont.txt"));
    // The synthetic account (not an analytic code of the relationship) and
    // the February account with a NULL nature come in.
    const QString sintetica = registroCom(linhas, 92, u("ATIVO "));
    ASSERT_FALSE(sintetica.isEmpty());
    // The synthetic "ATIVO" account gets "2" at 147 and no sequence at 84.
    EXPECT_EQ(campo(sintetica, 147, 1), u("2"));
    EXPECT_EQ(campo(sintetica, 84, 4), u("    "));
    const QString fevereiro = registroCom(linhas, 9, u("311110100 "));
    ASSERT_FALSE(fevereiro.isEmpty());
    EXPECT_EQ(campo(fevereiro, 146, 1), u("M"));
    EXPECT_EQ(campo(fevereiro, 43, 1), u("9"));
    EXPECT_EQ(campo(fevereiro, 310, 5), u("   25"));
    const auto erros = errosDe(*g, u("ContaCont.txt"));
    // Exactly two errors come from the whole chart, and the first concerns code "1.0.0.0.0.00.00".
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_EQ(erros[0].id, u("1.0.0.0.0.00.00"));
}

TEST_F(ContasTest, JournalGroupsKeepTheRowsOfEachEntry)
{
    // An account whose only entries are another entity's is left out of the
    // whole chart; one without entries comes in once.
    executa(u("INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, TIPO, D_C) VALUES ('399990200', "
              "'SO DE OUTRA ENTIDADE', '3.9.9.9.9.99.00', 'A', 'D')"));
    executa(u("INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, TIPO, D_C) VALUES ('399990300', "
              "'SEM LANCAMENTOS', '3.9.9.9.9.99.00', 'A', 'D')"));
    // Dated in the month but with UG 2, this is the entry the comment above calls another
    // entity's.
    executa(u("INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, UG, DATAE, CONTA, IE, DEBIT, CREDI) "
              "VALUES (40, '399990200', 2, '2013-03-10', NULL, 5, 1.00, 0)"));
    // A bank account registered twice: its entries count twice in MOVCONTA
    // and its account once in CONTACONT.
    executa(u("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE, FONCODIGO, BANCO, AGENCIA, "
              "RECUR) VALUES ('1234', 1, '111111900', '111111900', '01', '001', '0123-4', "
              "'ORDINARIO')"));
    // These inserts must precede roda, which reads the database once per run.
    entrada.contaContMes = false;
    const auto g = roda({u("CONTACONT.TXT"), u("MOVCONTA.TXT")});

    const QStringList contas = registros(*g, u("ContaCont.txt"));
    EXPECT_TRUE(registroCom(contas, 9, u("399990200 ")).isEmpty());
    EXPECT_EQ(contas.filter(u("SEM LANCAMENTOS")).size(), 1);
    EXPECT_EQ(contas.filter(u("001012341234")).size(), 1);
    const QStringList movimentos = registros(*g, u("MovConta.txt"));
    const QString banco = registroCom(movimentos, 82, u("001012341234"));
    ASSERT_FALSE(banco.isEmpty());
    // The doubly registered bank account doubles its type-1 debit: -30000 from the MovConta table
    // below, counted twice, gives -60000, and the credit stays zero.
    EXPECT_EQ(campo(banco, 50, 32), u("-000000000060000") + u("0000000000000000"));
}

TEST_F(ContasTest, MovContaNetsEntryKindsOneAndTwo)
{
    // Only MOVCONTA.TXT is generated: seven records of 111 characters each.
    const auto g = roda({u("MOVCONTA.TXT")});
    const QStringList linhas = registros(*g, u("MovConta.txt"));
    ASSERT_EQ(linhas.size(), 7);
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 111);
        EXPECT_EQ(campo(l, 1, 8), u("20131701"));
        EXPECT_EQ(campo(l, 44, 6), u("201303"));
    }
    const struct {
        const char *conta, *tipo, *debito, *credito, *corrente;
    } esperados[] = {
        {"111110100", "3", "0000000000050000", "0000000000020000", "0001"},
        {"111111900", "1", "-000000000030000", "0000000000000000", "001012341234"},
        {"111111900", "2", "0000000000000000", "0000000000030000", "10445675678"},
        {"111915000", "1", "-000000000100000", "0000000000000000", "001012349001"},
        {"211110100", "3", "0000000000000000", "0000000000000000", ""}, // NULL sums
        {"399990100", "3", "0000000000001000", "0000000000000000", ""},
        {"622130100", "3", "0000000000000000", "0000000001250000", ""},
    };
    // Records come out in the same order as esperados, so index i pairs each record with its
    // expected row.
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString l = linhas.at(int(i));
        const auto &e = esperados[i];
        EXPECT_EQ(campo(l, 9, 34), conta(e.conta)) << i;
        EXPECT_EQ(campo(l, 43, 1), u(e.tipo)) << i;
        EXPECT_EQ(campo(l, 50, 16), u(e.debito)) << i;
        EXPECT_EQ(campo(l, 66, 16), u(e.credito)) << i;
        EXPECT_EQ(campo(l, 82, 30).trimmed(), u(e.corrente)) << i;
    }
    // A code missing from the relationship file is no error here.
    EXPECT_TRUE(errosDe(*g, u("MovConta.txt")).empty());
    // With no errors recorded, the status is StatusGerado.
    EXPECT_EQ(statusDe(*g, u("MovConta.txt")), StatusGerado);
}

TEST_F(ContasTest, MovContaCompetenceComesFromTheEntries)
{
    // A 2014 entry of 100.00 as IE 1 with a NULL credit: when the run is for year "2014" it
    // becomes the only record.
    executa(u("INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, UG, DATAE, CONTA, IE, DEBIT, CREDI) "
              "VALUES (30, '111111900', 1, '2014-03-10', '1234', 1, 100.00, NULL)"));
    const auto g = roda({u("MOVCONTA.TXT")}, u("2014"));
    const QStringList linhas = registros(*g, u("MovConta.txt"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(campo(linhas.at(0), 1, 4), u("2014"));
    EXPECT_EQ(campo(linhas.at(0), 44, 6), u("201403"));
    // The year at 1 and the competence at 44 are taken from the entry date. The 100.00 becomes
    // 10000 cents, written as a negative type-1 debit.
    EXPECT_EQ(campo(linhas.at(0), 50, 32), u("-000000000010000") + u("0000000000000000"));
}

TEST_F(ContasTest, MonthWithoutEntriesLeavesNoFiles)
{
    // June has no entries in the sample, and esperaSemDados checks that neither file is left
    // behind.
    entrada.mes = 6;
    const auto g = roda({u("CONTACONT.TXT"), u("MOVCONTA.TXT")});
    esperaSemDados(*g, {u("ContaCont.txt"), u("MovConta.txt")});
}
