#include "support/Execucao.h"
#include "support/QtPrint.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Pagamentos.h"

#include <map>
#include <set>

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

const QString zeroConstante = u("         0");

class PagamentosTest : public test::ExecucaoTest {
protected:
    PagamentosTest() : ExecucaoTest(amostraCom({u("sample-2013-pagamentos.sql")})) {}

    // The (TCE account, bank account) pairs of the three slots of a PAGEMP
    // record that are filled.
    static std::set<std::pair<QString, QString>> contas(const QString &l)
    {
        std::set<std::pair<QString, QString>> r;
        for (int i = 0; i < 3; ++i) {
            const QString tce = campo(l, 47 + 34 * i, 34);
            const QString corrente = campo(l, 220 + 30 * i, 30);
            if (!tce.trimmed().isEmpty() || !corrente.trimmed().isEmpty())
                r.insert({tce.trimmed(), corrente.trimmed()});
        }
        return r;
    }
};

const std::pair<QString, QString> conta1234{u("111111900"), u("001012341234")};
const std::pair<QString, QString> conta5678{u("111111900"), u("10445675678")};
const std::pair<QString, QString> contaCaixa{u("111110100"), QString()};
const std::pair<QString, QString> conta4444{u("111111900"), u("34111114444")};
const std::pair<QString, QString> conta9001{u("111115000"), u("001012349001")};

} // namespace

TEST(Pagamentos, InvoiceNumbers)
{
    const struct {
        const char *nota, *numero;
    } notas[] = {
        {"001234567890", "1234567890"}, {"NF0000000777", "0000000777"},     {"12", ""},
        {"00ab-c/1", "ABC1"},           {"0012345678901234", "1234567890"},
    };
    for (const auto &n : notas)
        EXPECT_EQ(NumeroNota(u(n.nota)), u(n.numero)) << n.nota;
}

TEST_F(PagamentosTest, LiqEmpSumsTheLiquidationsOfEachDay)
{
    const auto g = roda({u("LIQEMP.TXT")});
    const QStringList linhas = registros(*g, u("LiqEmp.txt"));
    // February, April, another entity and the extra-budgetary allocation
    // stay out.
    ASSERT_EQ(linhas.size(), 5);
    std::map<QString, QString> porChave;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 66);
        porChave[campo(l, 5, 10).trimmed() + u(" ") + campo(l, 19, 8)] = l;
    }
    EXPECT_EQ(porChave[u("101 05032013")],
              u("0201       101170105032013000000000075000020132013030201") + zeroConstante);
    EXPECT_EQ(campo(porChave[u("101 20032013")], 27, 16), u("0000000000500000"));
    EXPECT_EQ(porChave[u("102 08032013")],
              u("0202       102170108032013000000000030007520132013030202") + zeroConstante);
    // The last day of the month, and a commitment of February liquidated in
    // March.
    EXPECT_EQ(campo(porChave[u("104 31032013")], 27, 16), u("0000000004000000"));
    EXPECT_EQ(campo(porChave[u(" 90 01032013").trimmed()], 27, 16), u("0000000000900000"));
    EXPECT_TRUE(errosDe(*g, u("LiqEmp.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("LiqEmp.txt")), StatusGerado);
}

TEST_F(PagamentosTest, PagEmpListsPaymentsWithTheirBankAccounts)
{
    const auto g = roda({u("PAGEMP.TXT")});
    const QStringList linhas = registros(*g, u("PagEmp.txt"));
    // The negative "OR" commitment, another entity and the extra-budgetary
    // allocation stay out; the "DA" one comes in.
    ASSERT_EQ(linhas.size(), 7);
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 309);
        EXPECT_EQ(campo(l, 1, 4), u("1701"));
        EXPECT_EQ(campo(l, 149, 41), brancos(41));
        EXPECT_EQ(campo(l, 200, 20), zeroConstante + brancos(10));
    }
    auto p = porEmpenhoEData(linhas, 9, 19);

    // Paid on the 5th and on the 20th: two lines with the same accounts (the
    // accounts of the month), each account once.
    const QString dia5 = p[u("101 05032013")];
    const QString dia20 = p[u("101 20032013")];
    EXPECT_EQ(dia5.left(46), u("17010201       1010503201320130000000000400000"));
    // The share without cheque text counts.
    EXPECT_EQ(campo(dia20, 31, 16), u("0000000000350000"));
    EXPECT_EQ(campo(dia5, 47, 102), campo(dia20, 47, 102));
    EXPECT_EQ(campo(dia5, 220, 90), campo(dia20, 220, 90));
    EXPECT_EQ(contas(dia5), (std::set{conta1234, conta5678}));
    EXPECT_EQ(campo(dia5, 190, 10), u("2013030201"));

    // Four accounts: three of them fill the slots; the discount share is
    // neither summed nor listed.
    const QString quatro = p[u("102 10032013")];
    EXPECT_EQ(campo(quatro, 31, 16), u("0000000000295075"));
    const auto tres = contas(quatro);
    EXPECT_EQ(tres.size(), 3u);
    const std::set todas{conta1234, conta5678, contaCaixa, conta4444};
    for (const auto &c : tres)
        EXPECT_TRUE(todas.count(c)) << c.first.toStdString() << " " << c.second.toStdString();

    // An account whose chart account has no TCE code is left out of the
    // lookups; the creditor without document still has its other account.
    EXPECT_EQ(contas(p[u("104 25032013")]), (std::set{conta1234}));
    EXPECT_EQ(campo(p[u("104 25032013")], 81, 34), brancos(34));

    // Negative "DA" commitment; a commitment of 2012 paid in 2013; a
    // commitment of February with an investment account.
    EXPECT_EQ(campo(p[u("80 12032013")], 27, 20), u("20130000000000020000"));
    EXPECT_EQ(campo(p[u("50 18032013")], 27, 4), u("2012"));
    EXPECT_EQ(campo(p[u("50 18032013")], 190, 6), u("201303"));
    EXPECT_EQ(contas(p[u("50 18032013")]), (std::set{conta5678}));
    EXPECT_EQ(contas(p[u("90 15032013")]), (std::set{conta9001}));
    EXPECT_EQ(p.count(u("81 12032013")), 0u);

    EXPECT_TRUE(errosDe(*g, u("PagEmp.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("PagEmp.txt")), StatusGerado);
}

TEST_F(PagamentosTest, PagEmpLooksUpAccountsWithoutCodeWhenAskedTo)
{
    entrada.relaciona = false;
    const auto g = roda({u("PAGEMP.TXT")});
    auto p = porEmpenhoEData(registros(*g, u("PagEmp.txt")), 9, 19);
    // The account without code is looked up: its slot stays blank and the
    // lookup logs the error.
    const QString l = p[u("104 25032013")];
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(contas(l), (std::set{conta1234}));

    const auto erros = errosDe(*g, u("PagEmp.txt"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].seq, 3);
    EXPECT_EQ(erros[0].id, u("VAZIO"));
    EXPECT_EQ(erros[0].erro, u("Código do Plano não foi Parametrizado, Verifique! "));
    EXPECT_EQ(erros[0].solucao, u("Menu Relacionamento > Plano de Contas"));
    EXPECT_EQ(statusDe(*g, u("PagEmp.txt")), StatusComErros);
}

TEST_F(PagamentosTest, RetencaoPerCommitmentDateAndAccount)
{
    // Generated alone: the file loads the chart relationship itself.
    const auto g = roda({u("RETENCAO.TXT")});
    const QStringList linhas = registros(*g, u("Retencao.txt"));
    ASSERT_EQ(linhas.size(), 4);
    std::map<QString, QString> porValor;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 134);
        porValor[campo(l, 69, 16)] = l;
    }
    // Two withholdings of one day and account, summed.
    EXPECT_EQ(porValor[u("0000000000050000")], u("17010201       1012013201305032013111111900") +
                                                   brancos(25) + u("0000000000050000") +
                                                   u("2013030201") + zeroConstante +
                                                   u("001012341234") + brancos(18));
    // Withheld in 2013 on a commitment of 2012.
    const QString antigo = porValor[u("0000000000016500")];
    EXPECT_EQ(campo(antigo, 9, 26), u("        502013201218032013"));
    EXPECT_EQ(campo(antigo, 105, 30), u("10445675678") + brancos(19));
    // Accounts without code (empty code, no account at all): written blank.
    for (const char *valor : {"0000000000005176", "0000000000001000"}) {
        const QString l = porValor[u(valor)];
        ASSERT_FALSE(l.isEmpty()) << valor;
        EXPECT_EQ(campo(l, 35, 34), brancos(34));
        EXPECT_EQ(campo(l, 105, 30), brancos(30));
    }

    const auto erros = errosDe(*g, u("Retencao.txt"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].seq, 3);
    EXPECT_EQ(erros[0].id, u("VAZIO"));
    EXPECT_EQ(statusDe(*g, u("Retencao.txt")), StatusComErros);
}

TEST_F(PagamentosTest, NotaFiscalOfInvoicesPaidAndDatedInTheMonth)
{
    const auto g = roda({u("NOTAFISCAL.TXT")});
    const QStringList linhas = registros(*g, u("NotaFiscal.txt"));
    // Not the all-zero number, not the invoice of February, not another
    // entity's; the invoice of the commitment paid twice comes twice.
    ASSERT_EQ(linhas.size(), 5);
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 291);
        EXPECT_EQ(campo(l, 136, 136), brancos(136));
        EXPECT_EQ(campo(l, 282, 10), zeroConstante);
    }
    auto p = porEmpenhoEData(linhas, 9, 19);

    const QString nota = p[u("102 10032013")];
    EXPECT_EQ(nota.left(46), u("17010202       102100320131234567890") + u("2013A1    "));
    EXPECT_EQ(campo(nota, 47, 14), u("11222333000181"));
    EXPECT_EQ(campo(nota, 61, 50).trimmed(), u("PAPELARIA CENTRAL LTDA"));
    EXPECT_EQ(campo(nota, 111, 25), u("2080320130000000000300075"));
    EXPECT_EQ(campo(nota, 272, 10), u("2013030202"));

    EXPECT_EQ(campo(p[u("101 05032013")], 27, 10), u("0000000777"));
    EXPECT_EQ(campo(p[u("101 20032013")], 27, 10), u("0000000777"));
    EXPECT_EQ(campo(p[u("101 20032013")], 47, 64).trimmed(),
              u("52998224725   JOSE CARLOS DA SILVA"));
    EXPECT_EQ(campo(p[u("90 15032013")], 112, 8), u("01032013"));

    // No value: written "0" and logged; no document: blank, person "1".
    const QString semValor = p[u("104 25032013")];
    EXPECT_EQ(campo(semValor, 41, 20), brancos(20));
    EXPECT_EQ(campo(semValor, 111, 25), u("120032013") + u("0") + brancos(15));
    const auto erros = errosDe(*g, u("NotaFiscal.txt"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].seq, 37);
    EXPECT_EQ(erros[0].id, u("104"));
    EXPECT_EQ(erros[0].erro, u("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"104\""));
    EXPECT_EQ(erros[0].solucao,
              u("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
    EXPECT_EQ(statusDe(*g, u("NotaFiscal.txt")), StatusComErros);
}
