/*
 * Tests the three agreement exports, CONVENIO, PARTCONV and ADCONV, against a sample database
 * built from the items and agreements scripts. Each fixture test runs all three with roda and
 * reads the written lines back with registros. It checks line widths and fixed-position fields
 * with campo, which takes a 1-based start and a width. EncerramentoAdConv is tested on its own,
 * without a database. The fixture holds state across calls: escolheCamara, escolhePrefeitura and
 * entrada.mes change what the next roda call selects, so the last test sets them in order and
 * keeps each run's result in its own block.
 */
#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Convenios.h"
#include "support/QtPrint.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// The run is asked for these upper-case names, while results are read back under the mixed-case
// names in nomesConvenios, listed in the same order.
const QStringList arquivosConvenios{u("CONVENIO.TXT"), u("PARTCONV.TXT"), u("ADCONV.TXT")};
const QStringList nomesConvenios{u("Convenio.txt"), u("PartConv.txt"), u("AdConv.txt")};

class ConveniosTest : public test::ExecucaoTest {
protected:
    // Both scripts are loaded because the agreement lines below are counted per commitment and
    // allocation, which come from the items sample.
    ConveniosTest()
        : ExecucaoTest(amostraCom({u("sample-2013-itens.sql"), u("sample-2013-convenios.sql")}))
    {}
};

} // namespace

TEST(Convenios, EndDate)
{
    // Day and month of the new end date, then the exercise of the run.
    EXPECT_EQ(EncerramentoAdConv(QDate(2015, 6, 15), u("2013")), u("15062013"));
    // A QDateTime is taken like a QDate: only its date part is used, giving 02 and 01, then the
    // exercise 2014.
    EXPECT_EQ(EncerramentoAdConv(QDateTime(QDate(2014, 1, 2), QTime(0, 0)), u("2014")),
              u("02012014"));
    // With no date, whether null or invalid, the day and month become four spaces and only the
    // exercise is written, so the field stays eight wide.
    EXPECT_EQ(EncerramentoAdConv(QVariant(), u("2013")), u("    2013"));
    EXPECT_EQ(EncerramentoAdConv(QVariant(QDate()), u("2013")), u("    2013"));
    // Text in dd/MM/yyyy form is read as a date too: 31/12/2013 gives 31122013.
    EXPECT_EQ(EncerramentoAdConv(u("31/12/2013"), u("2013")), u("31122013"));
}

TEST_F(ConveniosTest, AgreementsOfTheMonthOncePerCommitment)
{
    const auto g = roda(arquivosConvenios);
    const QStringList linhas = registros(*g, u("Convenio.txt"));
    // Agreement 045/2012 three times: two commitments on allocation 102, one
    // on 103. Out: the agreement tied only to a revenue item, February, a link
    // nothing shares, the Câmara's.
    ASSERT_EQ(linhas.size(), 3);
    // Every line carries the agreement number left-aligned in a 16-wide field at position 5.
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 354);
        EXPECT_EQ(campo(l, 5, 16), comBrancos("0452012", 16));
    }

    // Position 329 holds the kind of action. The two lines from the commitments on allocation 102
    // carry kind 2 and must be exactly equal, because both are kept, one per commitment.
    const QStringList semad = registrosCom(linhas, 329, u("2"));
    ASSERT_EQ(semad.size(), 2);
    EXPECT_EQ(semad.at(0), semad.at(1));
    // Every field is fixed-width. The description has no space where its line break was
    // (RECUPERACAODAS), values are 16 zero-padded digits, and the budget classification runs to
    // position 354, ending in one blank.
    const QString esperado =
        u("1701") + comBrancos("0452012", 16) + brancos(16) +
        u("COOPERACAO TECNICA E FINANCEIRA PARA A RECUPERACAODAS NASCEN") + brancos(50) +
        u("12032013") + u("15062015") + comBrancos("LEI MUNICIPAL 1.5002013", 26) + brancos(58) +
        u("14032013") + u("0000000015000000") + u("1 ") + brancos(30) + u("201303") +
        u("12032013") + u("0202") + u("0202") + u("0004") + u("2") + u("2002") + u("33903900") +
        u("  00") + u("20") + u("04") + u(" 122") + brancos(1);
    EXPECT_EQ(semad.at(0), esperado);

    // A special-operation project gives kind "3".
    const QStringList divida = registrosCom(linhas, 329, u("3"));
    // Only the line from the commitment on allocation 103 has kind 3.
    ASSERT_EQ(divida.size(), 1);
    // The 38 characters from position 317 reach the end of the 354-wide line, so this covers every
    // field that differs from the kind-2 line.
    EXPECT_EQ(campo(divida.first(), 317, 38), u("02020202  12") + u("3") + u("0001") +
                                                  u("46907100") + u("  00") + u("20") + u("28") +
                                                  u(" 843") + brancos(1));
    // Everything before position 317 is the agreement's own data, so it must equal the kind-2
    // line.
    EXPECT_EQ(divida.first().left(316), esperado.left(316));

    // Status Gerado with an empty error list means the file was written and no record failed a
    // check.
    EXPECT_EQ(statusDe(*g, u("Convenio.txt")), StatusGerado);
    EXPECT_TRUE(g->erros().empty());
}

TEST_F(ConveniosTest, PartnersOfAgreementsTiedToRevenueItems)
{
    const auto g = roda(arquivosConvenios);
    const QStringList linhas = registros(*g, u("PartConv.txt"));
    // 045/2012 and 012/2013-SMS (tied to a revenue item only, so not in
    // CONVENIO). Out: February and the Câmara's.
    ASSERT_EQ(linhas.size(), 2);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 275);

    const QString instituto = registroCom(linhas, 1, comBrancos("0452012", 16));
    // The document is written as its digits: cleaned and cut, its
    // punctuation would push the last digits out of the field.
    EXPECT_EQ(instituto, comBrancos("0452012", 16) + u("1701") + u("2") + u("12345678000190") +
                             comBrancos("INSTITUTO ESTADUAL DO AMBIENTE", 50) +
                             u("0000000015000000") + brancos(112) + u("201303") +
                             comBrancos("CONCEDENTE", 40) + u("12032013") + u("15062015"));

    // A person partner: type 1, an 11-digit document padded to 14, zero value, a blank 40-wide
    // field where the other partner has CONCEDENTE, and 31032013 followed by 8 blanks for the
    // dates.
    const QString saude = registroCom(linhas, 1, comBrancos("0122013SMS", 16));
    EXPECT_EQ(saude, comBrancos("0122013SMS", 16) + u("1701") + u("1") +
                         comBrancos("52998224725", 14) + comBrancos("JOSE CARLOS DA SILVA", 50) +
                         u("0000000000000000") + brancos(112) + u("201303") + brancos(40) +
                         u("31032013") + brancos(8));

    EXPECT_EQ(statusDe(*g, u("PartConv.txt")), StatusGerado);
}

TEST_F(ConveniosTest, AmendmentsOfTheMonthOncePerAllocation)
{
    const auto g = roda(arquivosConvenios);
    const QStringList linhas = registros(*g, u("AdConv.txt"));
    // Two amendments of 045/2012, each on allocations 102 and 103 (the two
    // commitments on 102 give one line). Out: February, the agreement without
    // commitments, the Câmara's.
    ASSERT_EQ(linhas.size(), 4);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 805);

    // Position 21 holds the amendment number in 16 characters; the first amendment is written
    // there as 1º TA.
    const QStringList primeiro = registrosCom(linhas, 21, comBrancos("1º TA", 16));
    ASSERT_EQ(primeiro.size(), 2);
    // The test does not rely on line order, so the kind at position 779 decides which of the two
    // lines is the kind-2 one.
    const QString semad = campo(primeiro.at(0), 779, 1) == u("2") ? primeiro.at(0) : primeiro.at(1);
    const QString divida = semad == primeiro.at(0) ? primeiro.at(1) : primeiro.at(0);
    // Only the start and end of the 300-wide description are checked, so the expected line reuses
    // the text taken from the output.
    const QString descricao = campo(semad, 53, 300);
    EXPECT_TRUE(descricao.startsWith(u("PRORROGACAO DO PRAZO DE VIGENCIA E ACRESCIMO DE VALOR")));
    EXPECT_TRUE(descricao.endsWith(u("EDUCACAO AMBIENTAL PARA TODA"))) << descricao.toStdString();
    // Unlike CONVENIO, the legal text here is 100 wide and 120 blanks follow the signing date, and
    // the line ends at 805 with no trailing blank.
    const QString esperado =
        u("1701") + comBrancos("1", 16) + comBrancos("1º TA", 16) + brancos(16) + descricao +
        brancos(50) + u("20032013") + u("15062013") + comBrancos("LEI MUNICIPAL 1.5002013", 100) +
        brancos(58) + u("14032013") + u("0000000002500000") + u("1 ") + brancos(30) + u("201303") +
        u("20032013") + brancos(120) + u("0202") + u("0202") + u("0004") + u("2") + u("2002") +
        u("33903900") + u("  01") + u("2013") + u("04") + u(" 122");
    EXPECT_EQ(semad, esperado);
    // These are the same budget differences as in the kind-3 agreement line, here in the 39
    // characters from position 767.
    EXPECT_EQ(campo(divida, 767, 39), u("02020202  12") + u("3") + u("0001") + u("46907100") +
                                          u("  01") + u("2013") + u("28") + u(" 843"));
    // This reads the raw file bytes, so it checks the output encoding, which the decoded
    // comparisons above cannot: º must be stored as the single byte 0xBA.
    EXPECT_TRUE(bytes(*g, u("AdConv.txt")).contains("1\xBA TA"));

    // No end date and no value, on the first day of the month.
    const QStringList segundo = registrosCom(linhas, 21, comBrancos("2", 16));
    ASSERT_EQ(segundo.size(), 2);
    for (const QString &l : segundo) {
        // The start date comes first, then the end date. With no end date, EncerramentoAdConv
        // gives four spaces and the exercise.
        EXPECT_EQ(campo(l, 403, 16), u("01032013") + u("    2013"));
        // A missing value is written as sixteen zeros, not blanks.
        EXPECT_EQ(campo(l, 585, 16), u("0000000000000000"));
        // Year and month, 201303, then the eight-digit date 01032013.
        EXPECT_EQ(campo(l, 633, 14), u("20130301032013"));
    }

    EXPECT_EQ(statusDe(*g, u("AdConv.txt")), StatusGerado);
    EXPECT_TRUE(g->erros().empty());
}

TEST_F(ConveniosTest, OtherEntityAndMonths)
{
    // The Câmara's run sees its own agreement, partner and amendment.
    escolheCamara();
    {
        // Each block keeps its own g, so one run's result is never read by the next block's
        // checks.
        const auto g = roda(arquivosConvenios);
        const QStringList convenios = registros(*g, u("Convenio.txt"));
        ASSERT_EQ(convenios.size(), 1);
        // The Câmara's lines start with 1702 where the other entity's start with 1701.
        EXPECT_EQ(campo(convenios.first(), 1, 20), u("1702") + comBrancos("0092013CM", 16));
        EXPECT_EQ(campo(convenios.first(), 317, 4), u("0101"));
        const QStringList partes = registros(*g, u("PartConv.txt"));
        ASSERT_EQ(partes.size(), 1);
        EXPECT_EQ(campo(partes.first(), 1, 35),
                  comBrancos("0092013CM", 16) + u("1702") + u("2") + u("12345678000100"));
        EXPECT_EQ(campo(partes.first(), 220, 40), comBrancos("INTERVENIENTE", 40));
        const QStringList aditivos = registros(*g, u("AdConv.txt"));
        ASSERT_EQ(aditivos.size(), 1);
        EXPECT_EQ(campo(aditivos.first(), 5, 32), comBrancos("4", 16) + comBrancos("012013", 16));
        EXPECT_EQ(campo(aditivos.first(), 411, 8), u("31122013"));
        // A negative value keeps the 16 width: the sign takes the place of the first zero.
        EXPECT_EQ(campo(aditivos.first(), 585, 16), u("-000000000100000"));
    }

    // February: the agreement signed in February and its amendment.
    escolhePrefeitura();
    // entrada.mes stays set across roda calls, as does the entity chosen just above, so the
    // January run below also runs for the Prefeitura.
    entrada.mes = 2;
    {
        const auto g = roda(arquivosConvenios);
        const QStringList convenios = registros(*g, u("Convenio.txt"));
        ASSERT_EQ(convenios.size(), 1);
        EXPECT_EQ(campo(convenios.first(), 5, 16), comBrancos("0202013", 16));
        // Position 303 holds the year and month of the record, here 201302.
        EXPECT_EQ(campo(convenios.first(), 303, 6), u("201302"));
        EXPECT_EQ(campo(convenios.first(), 317, 4), u("0201"));
        EXPECT_EQ(registros(*g, u("PartConv.txt")).size(), 1);
        const QStringList aditivos = registros(*g, u("AdConv.txt"));
        ASSERT_EQ(aditivos.size(), 1);
        EXPECT_EQ(campo(aditivos.first(), 5, 32), comBrancos("3", 16) + comBrancos("01", 16));
    }

    // January: nothing; no empty file is left behind.
    entrada.mes = 1;
    const auto g = roda(arquivosConvenios);
    // An empty month is not a failed precondition. esperaSemDados then checks all three files by
    // their mixed-case names.
    ASSERT_FALSE(g->precondicaoFalhou());
    esperaSemDados(*g, nomesConvenios);
}
