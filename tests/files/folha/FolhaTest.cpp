#include "support/Execucao.h"
#include "support/QtPrint.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Folha.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

const QString zeroConstante = u("         0");

class FolhaTest : public test::ExecucaoTest {
protected:
    FolhaTest()
        : ExecucaoTest(amostraCom({u("sample-2013-pagamentos.sql"), u("sample-2013-folha.sql")}))
    {}
};

} // namespace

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

    EXPECT_EQ(p[u("3501 05032013")],
              u("17010201      3501050320132013 32013") +
                  comBrancos("FOLHA DE PAGAMENTODOS SERVIDORES EFETIVOS MARCO", 120) +
                  u("0000000003500050") + u("2013030201") + zeroConstante);
    EXPECT_EQ(campo(p[u("3501 28032013")], 157, 16), u("0000000000200000"));
    // A commitment of 2012 paid in March: year of the commitment, month and
    // competence of the payment.
    const QString antigo = p[u("3504 15032013")];
    EXPECT_EQ(campo(antigo, 27, 10), u("2012 32012"));
    EXPECT_EQ(campo(antigo, 173, 6), u("201303"));
    EXPECT_TRUE(errosDe(*g, u("FolhaPgt.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("FolhaPgt.txt")), StatusGerado);
}

TEST_F(FolhaTest, DiariaOfTheCommitmentGoesByAccountabilityDate)
{
    const auto g = roda({u("DIARIA.TXT")});
    const QStringList linhas = registros(*g, u("Diaria.txt"));
    // The allowance accounted for in April stays out; the ticket rows too.
    ASSERT_EQ(linhas.size(), 2);
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 464);
        EXPECT_EQ(campo(l, 91, 100), brancos(100));
        EXPECT_EQ(campo(l, 399, 5), brancos(5));
        EXPECT_EQ(campo(l, 412, 5), brancos(5));
        EXPECT_EQ(campo(l, 417, 3), u("  1"));
        EXPECT_EQ(campo(l, 446, 19), zeroConstante + u("        1"));
    }
    auto p = porEmpenhoEData(linhas, 9, 19);

    // Paid in February, accounted for in March, without reason.
    EXPECT_EQ(p[u("3510 25022013")], u("17010201      351025022013001234    2013") +
                                         comBrancos("JOSE CARLOS DA SILVA", 50) + brancos(100) +
                                         comBrancos("NAO ESPECIFICADO", 200) + u("26022013") +
                                         brancos(5) + u("28022013") + brancos(5) + u("  1") +
                                         u("0000000000030000") + u("201303") + u("0201") +
                                         zeroConstante + u("        1"));
    // Two payments of the same day are summed; the reason loses its line
    // break.
    const QString somada = p[u("3511 02032013")];
    EXPECT_EQ(campo(somada, 27, 10), comBrancos("777", 10));
    EXPECT_EQ(campo(somada, 41, 50), comBrancos("MARIA DAVILA SANTOS", 50));
    EXPECT_EQ(campo(somada, 191, 200), comBrancos("REUNIAO NASECRETARIA DE ESTADO DE SAUDE", 200));
    EXPECT_EQ(campo(somada, 420, 16), u("0000000000035000"));
    EXPECT_EQ(campo(somada, 442, 4), u("0202"));
    EXPECT_EQ(statusDe(*g, u("Diaria.txt")), StatusGerado);
}

TEST_F(FolhaTest, DiariaAtLiquidationGoesByThePaymentOfTheLiquidation)
{
    executa(u("UPDATE CADCLI SET OBRIG_DIARIA_LIQ = 'S'"));
    const auto g = roda({u("DIARIA.TXT")});
    const QStringList linhas = registros(*g, u("Diaria.txt"));
    // The allowance accounted for in April and whose commitment was paid in
    // April comes in by its liquidation, paid on the 12th (twice) and the
    // 20th; the one paid in February stays out.
    ASSERT_EQ(linhas.size(), 2);
    auto p = porEmpenhoEData(linhas, 9, 19);
    const QString dia12 = p[u("3512 12032013")];
    EXPECT_EQ(dia12.size(), 464);
    EXPECT_EQ(dia12.left(90), u("17010201      351212032013001234    2013") +
                                  comBrancos("JOSE CARLOS DA SILVA", 50));
    EXPECT_EQ(campo(dia12, 191, 200), comBrancos("NAO ESPECIFICADO", 200));
    EXPECT_EQ(campo(dia12, 391, 21), u("13032013") + brancos(5) + u("15032013"));
    EXPECT_EQ(campo(dia12, 417, 29), u("  1") + u("0000000000040000") + u("201303") + u("0201"));
    EXPECT_EQ(campo(p[u("3512 20032013")], 420, 16), u("0000000000010000"));
}

TEST_F(FolhaTest, BilheteIsWrittenOncePerPaymentOfItsCommitment)
{
    const auto g = roda({u("BILHETE.TXT")});
    const QStringList linhas = registros(*g, u("Bilhete.txt"));
    // The ticket of February stays out; the one of March comes once per
    // payment of the commitment, April's included.
    ASSERT_EQ(linhas.size(), 2);
    auto p = porEmpenhoEData(linhas, 13, 23);
    const QString marco = p[u("3520 05032013")];
    EXPECT_EQ(marco, u("170102022013      352005032013") + comBrancos("9572100012345", 15) +
                         u("12345678000190") + comBrancos("VIACAO AEREA FLUMINENSE", 100) +
                         u("08032013") + comBrancos("CURSO DECAPACITACAO", 200) +
                         comBrancos("BRASILIA DF", 100) + u("10032013") + u("08:30") +
                         u("12032013") + u("19:05") + comBrancos("001234", 10) +
                         comBrancos("JOSE CARLOS DA SILVA", 50) + u("0000000000123456") +
                         u("201303") + u("0202") + zeroConstante);
    const QString abril = p[u("3520 10042013")];
    EXPECT_EQ(abril.size(), 589);
    EXPECT_EQ(abril.mid(30), marco.mid(30));
    EXPECT_EQ(statusDe(*g, u("Bilhete.txt")), StatusGerado);
}

TEST_F(FolhaTest, FilesWithoutRowsEndWithStatusThree)
{
    executa(u("DELETE FROM DESPESAD"));
    executa(u("DELETE FROM VIEWVAPAG"));
    const auto g = roda({u("FOLHAPGT.TXT"), u("DIARIA.TXT"), u("BILHETE.TXT")});
    for (const char *arquivo : {"FolhaPgt.txt", "Diaria.txt", "Bilhete.txt"}) {
        EXPECT_TRUE(registros(*g, u(arquivo)).isEmpty()) << arquivo;
        EXPECT_EQ(statusDe(*g, u(arquivo)), StatusSemDados) << arquivo;
    }
}
