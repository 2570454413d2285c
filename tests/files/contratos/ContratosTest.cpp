/*
 * Tests the contract export: the TipoContrato and TipoAcaoContrato code tables are checked
 * directly, and the CONTRATO.TXT and ADCONT.TXT generators run over the sample extended with
 * sample-2013-contratos.sql. Whole records are compared with strings built from comBrancos and
 * brancos, which fill a text or blanks out to a field width. Single fields are compared with campo
 * by start position and width. escolheCamara and escolhePrefeitura switch the entity before roda,
 * and entrada.mes selects the month.
 */
#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Contratos.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// Both files are requested in every run, so each test can check either output.
const QStringList arquivosContratos{u("CONTRATO.TXT"), u("ADCONT.TXT")};

class ContratosTest : public test::ExecucaoTest {
protected:
    // Adds the contract SQL to the default sample for every test in this fixture.
    ContratosTest() : ExecucaoTest(amostraCom({u("sample-2013-contratos.sql")})) {}
};

} // namespace

TEST(Contratos, CodeTables)
{
    // Only exact strings map to a specific code. Empty, space-prefixed " 1", zero-padded "01", "X"
    // and unlisted "5" and "7" all give "17", so there is no trimming or numeric parsing.
    const std::pair<const char *, const char *> tipos[] = {
        {"1", "2"},  {"2", "14"}, {"3", "15"}, {"4", "9"},   {"6", "4"},   {"8", "3"},
        {"5", "17"}, {"7", "17"}, {"", "17"},  {" 1", "17"}, {"01", "17"}, {"X", "17"}};
    for (const auto &[tipoco, codigo] : tipos)
        EXPECT_EQ(TipoContrato(u(tipoco)), u(codigo)) << tipoco;

    // Per the table: empty input gives empty output, a leading blank is skipped (" 2002" gives
    // "2"), a letter comes back upper-cased ("a10" gives "A"), and "0010" and "-0001" both give
    // "3".
    const std::pair<const char *, const char *> acoes[] = {
        {"2015", "2"},  {"0010", "3"}, {"1001", "1"}, {"", ""},
        {" 2002", "2"}, {"a10", "A"},  {"-0001", "3"}};
    for (const auto &[projativ, tipo] : acoes)
        EXPECT_EQ(TipoAcaoContrato(u(projativ)), u(tipo)) << projativ;
}

// Four records come out, each 719 characters long.
TEST_F(ContratosTest, ContractsWhoseValidityBeginsInTheMonthOncePerAllocation)
{
    const auto g = roda(arquivosContratos);
    const QStringList linhas = registros(*g, u("Contrato.txt"));
    // CT-07/2013 twice (two allocations, one committed twice), 7'2013 and
    // CT-0013/2013-SEMAD. Out: validity from April or February, no
    // commitment, the Câmara's contract.
    ASSERT_EQ(linhas.size(), 4);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 719);

    const QStringList ct07 = registrosCom(linhas, 41, comBrancos("CT-07/2013", 16));
    ASSERT_EQ(ct07.size(), 2);
    // The two CT-07 records have no guaranteed order, so they are told apart by the allocation at
    // 674.
    const QString gabinete = campo(ct07.at(0), 674, 4) == u("0201") ? ct07.at(0) : ct07.at(1);
    const QString semad = gabinete == ct07.at(0) ? ct07.at(1) : ct07.at(0);
    // The whole expected record is built in field order. Any change in a width or position in the
    // layout breaks this equality, which tells you exactly which field moved.
    const QString esperado =
        u("1701") + comBrancos("0122013", 36) + comBrancos("CT-07/2013", 16) + u(" 1") +
        comBrancos("FORNECIMENTO DE MATERIAL DE EXPEDIENTE RESMAS DE PAPEL A4 E CANETAS", 400) +
        u("2") + u("11222333000181") + comBrancos("PAPELARIA CENTRAL LTDA", 50) + u("25022013") +
        u("31122013") + comBrancos("DIARIO OFICIAL DO MUNICIPIO", 50) + u("05032013") +
        u("0000000001200000") + u("201303") + brancos(30) + u("04032013") + brancos(16) +
        u("0201") + u("0201") + u("0004") + u("2") + brancos(1) + u("2002") + brancos(1) +
        u("31901100") + u("  00") + u("2013") + u("04") + u(" 122") + u("2") + u(" 2") + u("NN");
    EXPECT_EQ(gabinete, esperado);
    // The second allocation differs only in its budget classification.
    EXPECT_EQ(campo(semad, 674, 8), u("02020202"));
    EXPECT_EQ(campo(semad, 693, 8), u("33903900"));
    // Comparing up to position 673 and from position 715 on confines the differences to positions
    // 674–714.
    EXPECT_EQ(semad.left(673), gabinete.left(673));
    EXPECT_EQ(semad.mid(714), gabinete.mid(714));

    // Type "8", contractor without document, NULL dates and value, an
    // object longer than its field.
    const QString obra = registroCom(linhas, 41, comBrancos("7'2013", 16));
    ASSERT_FALSE(obra.isEmpty());
    EXPECT_EQ(campo(obra, 5, 36), comBrancos("992013", 36));
    EXPECT_TRUE(
        campo(obra, 59, 400).startsWith(u("EXECUCAO DAS OBRAS DE CONSTRUCAO DA UNIDADE BASICA")));
    EXPECT_TRUE(campo(obra, 59, 400).endsWith(u("COM FORNECIMENTO DE MATERIAL")));
    // A contractor without a document has "1" in the 15-character document field and blanks after
    // it.
    EXPECT_EQ(campo(obra, 459, 15), u("1") + brancos(14));
    EXPECT_EQ(campo(obra, 474, 50), comBrancos("ASSOCIACAO DOS MORADORES DO BAIRRO ALTO", 50));
    EXPECT_EQ(campo(obra, 524, 16), u("14032013") + brancos(8));
    EXPECT_EQ(campo(obra, 540, 58), brancos(58));
    // A NULL value is written as sixteen zeros, and NULL dates as blanks.
    EXPECT_EQ(campo(obra, 598, 16), u("0000000000000000"));
    EXPECT_EQ(campo(obra, 650, 8), u("15032013"));
    EXPECT_EQ(campo(obra, 674, 46), u("020202020010") + u("1") + brancos(1) + u("1001") +
                                        brancos(1) + u("44905100") + u("  01") + u("2013") +
                                        u("10") + u(" 301") + u("2") + u(" 3") + u("NN"));

    // A contract number longer than its field, an empty type, a CPF, a
    // special-operation project and the last day of the month.
    const QString locacao = registroCom(linhas, 41, u("CT-0013/2013-SEM"));
    ASSERT_FALSE(locacao.isEmpty());
    EXPECT_EQ(campo(locacao, 57, 2), u(" 1"));
    // The 18-character number is cut to the 16-character field.
    EXPECT_EQ(campo(locacao, 459, 15), u("152998224725   "));
    EXPECT_EQ(campo(locacao, 650, 8), u("31032013"));
    EXPECT_EQ(campo(locacao, 682, 10), u("  123 0001"));
    EXPECT_EQ(campo(locacao, 716, 2), u("17"));

    EXPECT_EQ(statusDe(*g, u("Contrato.txt")), StatusGerado);
    EXPECT_TRUE(errosDe(*g, u("Contrato.txt")).empty());
}

TEST_F(ContratosTest, AmendmentsOfTheMonthOncePerAllocation)
{
    const auto g = roda(arquivosContratos);
    // Amendment records are 460 characters long. The contract number sits at 5 with width 26 here,
    // against 41 and width 16 in Contrato.
    const QStringList linhas = registros(*g, u("AdCont.txt"));
    // CT-07/2013 twice, 7'2013 and CT-02/2013. Out: April, a contract
    // without commitments, the Câmara's amendment.
    ASSERT_EQ(linhas.size(), 4);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 460);

    const QStringList ct07 = registrosCom(linhas, 5, comBrancos("CT-07/2013", 26));
    ASSERT_EQ(ct07.size(), 2);
    const QString gabinete = campo(ct07.at(0), 371, 4) == u("0201") ? ct07.at(0) : ct07.at(1);
    const QString semad = gabinete == ct07.at(0) ? ct07.at(1) : ct07.at(0);
    const QString esperado =
        u("1701") + comBrancos("CT-07/2013", 26) + comBrancos("TA 012013", 16) +
        comBrancos("ACRESCIMO DE 25% NO QUANTITATIVO DE RESMAS DE PAPE", 50) + brancos(50) +
        u("25032013") + brancos(8) + comBrancos("DIARIO OFICIAL DO MUNICIPIO", 50) + u("05032013") +
        u("0000000000300000") + brancos(120) + u("201303") + u("25032013") + u("0201") + u("0201") +
        u("0004") + u("2") + u("2002") + comBrancos("LEI 8.66693, ART. 23, II, A", 50) + u("S") +
        u("2013") + u("00  ") + u("04") + u("31901100") + u("122 ");
    EXPECT_EQ(gabinete, esperado);
    EXPECT_EQ(campo(semad, 371, 8), u("02020202"));
    EXPECT_EQ(campo(semad, 449, 8), u("33903900"));

    // No value, no new end date, a contract without publication or legal
    // basis, on the first day of the month.
    const QString obra = registroCom(linhas, 5, comBrancos("7'2013", 26));
    ASSERT_FALSE(obra.isEmpty());
    EXPECT_EQ(campo(obra, 31, 16), comBrancos("01", 16));
    // The 16 characters are the start and end dates, each as eight digits.
    EXPECT_EQ(campo(obra, 147, 16), u("0103201330092013"));
    EXPECT_EQ(campo(obra, 163, 58), brancos(58));
    EXPECT_EQ(campo(obra, 221, 16), u("0000000000000000"));
    EXPECT_EQ(campo(obra, 357, 14), u("20130301032013"));
    EXPECT_EQ(campo(obra, 379, 9), u("00101") + u("1001"));
    EXPECT_EQ(campo(obra, 388, 50), brancos(50));

    // A reduction keeps its sign; a contract whose validity began in
    // February still has its March amendment; a character outside ASCII the
    // cleaning keeps is written in the file's code page.
    const QString reducao = registroCom(linhas, 5, comBrancos("CT-02/2013", 26));
    ASSERT_FALSE(reducao.isEmpty());
    EXPECT_EQ(campo(reducao, 31, 16), comBrancos("1º TERMO", 16));
    // A reduction keeps a leading minus followed by fifteen digits.
    EXPECT_EQ(campo(reducao, 221, 16), u("-000000000050000"));
    EXPECT_EQ(campo(reducao, 379, 9), u("12  ") + u("3") + u("0001"));
    EXPECT_EQ(campo(reducao, 388, 50), comBrancos("LEI MUNICIPAL 1.2342012", 50));
    EXPECT_EQ(campo(reducao, 447, 14), u("2846907100843 "));
    // This checks the raw file bytes rather than the decoded text, so the output encoding itself
    // is tested.
    EXPECT_TRUE(bytes(*g, u("AdCont.txt")).contains("1\xBA TERMO"));

    EXPECT_EQ(statusDe(*g, u("AdCont.txt")), StatusGerado);
    // Not only AdCont: the whole run recorded no errors.
    EXPECT_TRUE(g->erros().empty());
}

TEST_F(ContratosTest, OtherEntityAndMonth)
{
    // The Câmara's run sees its own contract and amendment only.
    escolheCamara();
    {
        // The block ends this run before the entity is switched back.
        const auto g = roda(arquivosContratos);
        const QStringList contratos = registros(*g, u("Contrato.txt"));
        ASSERT_EQ(contratos.size(), 1);
        EXPECT_EQ(campo(contratos.first(), 1, 56),
                  u("1702") + brancos(36) + comBrancos("CM-01/2013", 16));
        EXPECT_EQ(campo(contratos.first(), 674, 4), u("0101"));
        EXPECT_EQ(campo(contratos.first(), 716, 2), u(" 4"));
        const QStringList aditivos = registros(*g, u("AdCont.txt"));
        ASSERT_EQ(aditivos.size(), 1);
        EXPECT_EQ(campo(aditivos.first(), 5, 26), comBrancos("CM-01/2013", 26));
        EXPECT_EQ(campo(aditivos.first(), 221, 16), u("0000000000200000"));
    }

    // February: a contract begins, no amendment; the empty file is not left
    // behind.
    escolhePrefeitura();
    // With the month changed to February, only CT-02/2013 starts in the month.
    entrada.mes = 2;
    const auto g = roda(arquivosContratos);
    const QStringList contratos = registros(*g, u("Contrato.txt"));
    ASSERT_EQ(contratos.size(), 1);
    EXPECT_EQ(campo(contratos.first(), 41, 16), comBrancos("CT-02/2013", 16));
    EXPECT_EQ(campo(contratos.first(), 614, 6), u("201302"));
    EXPECT_EQ(campo(contratos.first(), 716, 2), u("15"));
    // AdCont has no February data, so the file is not kept.
    esperaSemDados(*g, {u("AdCont.txt")});
}
