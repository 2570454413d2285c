/*
 * Checks the lengths of the payroll layouts and the FolhaPgt.txt file of a run on the sample
 * database loaded with the execution, payment and payroll scripts. Records are read by fixed
 * 1-based positions with campo. Here position 9, width 10 holds the commitment, and position 19,
 * width 8 holds the payment date.
 */
#include "sigfis6/Execucao.h"
#include "support/QtPrint.h"

#include "sigfis/Geradores.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Folha.h"

#include <map>

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::campo;
using tcerj::test::errosDe;
using tcerj::test::statusDe;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}
QString brancos(int n)
{
    return QString(n, u' ');
}
QString comBrancos(const char *s, int largura)
{
    return u(s).leftJustified(largura, u' ');
}

// A ten-character field holding 0 aligned right, which closes each expected record.
const QString zeroConstante = u("         0");

class FolhaTest : public test::ExecucaoTest {
protected:
    FolhaTest()
        : ExecucaoTest({u("sample-2013.sql"), u("sample-2013-execucao.sql"),
                        u("sample-2013-pagamentos.sql"), u("sample-2013-folha.sql")})
    {}

    // Records keyed by commitment number and payment date.
    static std::map<QString, QString> porEmpenhoEData(const QStringList &linhas, int posEmpenho,
                                                      int posData)
    {
        std::map<QString, QString> r;
        for (const QString &l : linhas)
            r[campo(l, posEmpenho, 10).trimmed() + u(" ") + campo(l, posData, 8)] = l;
        return r;
    }
};

} // namespace

TEST(FolhaLayouts, Lengths)
{
    std::map<QString, int> comprimentos;
    for (const Layout *l : TodosLayouts()) {
        comprimentos[l->arquivo] = l->comprimento;
        // An empty result from VerificaLayout means the layout passes its own consistency check.
        EXPECT_TRUE(VerificaLayout(*l).isEmpty()) << l->arquivo.toStdString();
    }
    EXPECT_EQ(comprimentos[u("FOLHAPGT.TXT")], 192);
    EXPECT_EQ(comprimentos[u("DIARIA.TXT")], 464);
    EXPECT_EQ(comprimentos[u("BILHETE.TXT")], 589);
}

TEST_F(FolhaTest, FolhaPgtListsPersonnelPaymentsOfTheMonth)
{
    const auto g = roda({u("FOLHAPGT.TXT")});
    const QStringList linhas = registros(*g, u("FolhaPgt.txt"));
    // Left out: the nature "3.3", the zero and April payments, the
    // extra-budgetary allocation and the other entity.
    ASSERT_EQ(linhas.size(), 3);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 192);
    auto p = porEmpenhoEData(linhas, 9, 19);

    // The pieces add up to the layout length: 8 + 10 + 8 + 10 + 120 + 16 + 10 + 10 = 192.
    EXPECT_EQ(p[u("3501 05032013")],
              u("17010201      3501050320132013 32013") +
                  comBrancos("FOLHA DE PAGAMENTODOS SERVIDORES EFETIVOS MARCO", 120) +
                  u("0000000003500050") + u("2013030201") + zeroConstante);
    // The field at 157, width 16, follows the 156 characters up to the description's end; a second
    // March payment on commitment 3501 gets its own record.
    EXPECT_EQ(campo(p[u("3501 28032013")], 157, 16), u("0000000000200000"));
    // A commitment of 2012 paid in March: year of the commitment, month and
    // competence of the payment.
    const QString antigo = p[u("3504 15032013")];
    EXPECT_EQ(campo(antigo, 27, 10), u("2012 32012"));
    // Position 173, width 6 takes the year and month of the payment, 201303, while positions 27 to
    // 36 keep the commitment's year 2012.
    EXPECT_EQ(campo(antigo, 173, 6), u("201303"));
    EXPECT_TRUE(errosDe(*g, u("FolhaPgt.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("FolhaPgt.txt")), StatusGerado);
}
