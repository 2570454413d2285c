#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"

#include <map>

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

class ProcessoTest : public test::ExecucaoTest {
protected:
    ProcessoTest()
        : ExecucaoTest(amostraCom({u("sample-2013-pagamentos.sql"), u("sample-2013-processo.sql")}))
    {}

    // Records keyed by commitment number, payment date and payment order.
    static std::multimap<QString, QString> porChave(const QStringList &linhas)
    {
        std::multimap<QString, QString> r;
        for (const QString &l : linhas)
            r.emplace((campo(l, 9, 10).trimmed() + u(" ") + campo(l, 19, 8) + u(" ") +
                       campo(l, 27, 20).trimmed())
                          .trimmed(),
                      l);
        return r;
    }
    static QString um(const std::multimap<QString, QString> &p, const QString &chave)
    {
        EXPECT_EQ(p.count(chave), 1u) << chave.toStdString();
        const auto i = p.find(chave);
        return i == p.end() ? QString() : i->second;
    }
};

} // namespace

TEST_F(ProcessoTest, OneLinePerCommitmentOrderLiquidationAndDate)
{
    const auto g = roda({u("PROCESSO.TXT")});
    const QStringList linhas = registros(*g, u("Processo.txt"));
    for (const QString &l : linhas) {
        ASSERT_EQ(l.size(), 215);
        EXPECT_EQ(campo(l, 1, 4), u("1701"));
        EXPECT_EQ(campo(l, 122, 50), brancos(50));
        EXPECT_EQ(campo(l, 19, 8), campo(l, 172, 8));
        EXPECT_EQ(campo(l, 196, 6), u("201303"));
        EXPECT_EQ(campo(l, 206, 10), u("         0"));
    }
    // Commitment-number order.
    for (int i = 1; i < linhas.size(); ++i)
        EXPECT_LE(campo(linhas[i - 1], 9, 10).trimmed().toInt(),
                  campo(linhas[i], 9, 10).trimmed().toInt());

    const auto p = porChave(linhas);
    // In: 50 (a 2012 commitment), 90 (a February one), 101 three times, 102,
    // 104 and 105. Out: the negative commitments 80 and 81, another entity,
    // the extra-budgetary allocation, February and April.
    ASSERT_EQ(linhas.size(), 8);

    // A CPF: person type "1", the digits left-aligned in 20.
    EXPECT_EQ(um(p, u("101 05032013 OP00312013")),
              u("17010201       10105032013OP00312013          20131") + u("52998224725") +
                  brancos(9) + u("JOSE CARLOS DA SILVA") + brancos(30) + brancos(50) +
                  u("050320130000000000400000") + u("20130302") + u("01") + u("         0"));

    // Two liquidations paid on the 20th under one order: two lines.
    EXPECT_EQ(p.count(u("101 20032013 OP00772013")), 2u);
    QStringList valores;
    for (const QString &l : linhas)
        if (campo(l, 9, 10).trimmed() == u("101") && campo(l, 19, 8) == u("20032013"))
            valores << campo(l, 180, 16);
    valores.sort();
    EXPECT_EQ(valores, (QStringList{u("0000000000050000"), u("0000000000300000")}));

    // A CNPJ: person type "2"; every share of the order summed, the
    // discount share included.
    const QString cnpj = um(p, u("102 10032013 ORDEM Nº 45"));
    EXPECT_EQ(campo(cnpj, 51, 21), u("211222333000181") + brancos(6));
    EXPECT_EQ(campo(cnpj, 72, 50), u("PAPELARIA CENTRAL LTDA") + brancos(28));
    EXPECT_EQ(campo(cnpj, 180, 16), u("0000000000304975"));
    EXPECT_EQ(campo(cnpj, 5, 4), u("0202"));
    EXPECT_EQ(campo(cnpj, 202, 4), u("0202"));

    // No document and an empty one: person type "1", blank document.
    EXPECT_EQ(campo(um(p, u("104 25032013 OP 0090")), 51, 21), u("1") + brancos(20));
    EXPECT_EQ(campo(um(p, u("104 25032013 OP 0090")), 180, 16), u("0000000002500000"));
    // The share from an account that is not registered does not count.
    const QString vazio = um(p, u("105 31032013 OP 0100"));
    EXPECT_EQ(campo(vazio, 51, 21), u("1") + brancos(20));
    EXPECT_EQ(campo(vazio, 180, 16), u("0000000000012345"));

    // Shares without payment order: the order field stays blank.
    EXPECT_EQ(campo(um(p, u("50 18032013")), 27, 20), brancos(20));
    EXPECT_EQ(campo(um(p, u("50 18032013")), 47, 4), u("2013"));
    EXPECT_EQ(p.count(u("90 15032013")), 1u);

    EXPECT_TRUE(errosDe(*g, u("Processo.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("Processo.txt")), StatusGerado);
}

TEST_F(ProcessoTest, MonthWithoutPaymentsGivesNoFile)
{
    entrada.mes = 5;
    const auto g = roda({u("PROCESSO.TXT")});
    EXPECT_TRUE(registros(*g, u("Processo.txt")).isEmpty());
    EXPECT_EQ(statusDe(*g, u("Processo.txt")), StatusSemDados);
}

TEST_F(ProcessoTest, FiscalListsTheWholeRegister)
{
    const auto g = roda({u("FISCAL.TXT")});
    const QStringList linhas = registros(*g, u("Fiscal.txt"));
    ASSERT_EQ(linhas.size(), 2);
    std::map<QString, QString> porCodigo;
    for (const QString &l : linhas) {
        ASSERT_EQ(l.size(), 100);
        porCodigo[campo(l, 5, 10).trimmed()] = l;
    }
    EXPECT_EQ(porCodigo.at(u("1")), u("17011") + brancos(9) + u("JOAO ANTONIO FERREIRA") +
                                        brancos(29) + u("RJ12345D") + brancos(8) +
                                        u("12345678909") + brancos(9));
    EXPECT_EQ(porCodigo.at(u("2")), u("17012") + brancos(9) + u("ANA PAULA DOLIVEIRA") +
                                        brancos(31) + brancos(16) + brancos(20));
    EXPECT_EQ(statusDe(*g, u("Fiscal.txt")), StatusGerado);
}

TEST_F(ProcessoTest, EmptyInspectorRegisterGivesNoFile)
{
    executa(u("DELETE FROM CADFISCAL"));
    const auto g = roda({u("FISCAL.TXT")});
    EXPECT_TRUE(bytes(*g, u("Fiscal.txt")).isEmpty());
    EXPECT_EQ(statusDe(*g, u("Fiscal.txt")), StatusSemDados);
}
