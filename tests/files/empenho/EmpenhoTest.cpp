/*
 * Tests the commitment export EMPENHO and the annulment export ESTOREMP against the default
 * sample, plus the helpers that derive single-digit codes. The fixture adds nothing to
 * ExecucaoTest. entrada.mes and entrada.semLicitacao are set before roda to change what a run
 * selects. Lines are checked by 1-based position and width, and errors by their order, check
 * number and solution text. The last test runs the SQL text from SqlEmpenho directly, to see which
 * rows FiltroCredor keeps.
 */
#include "support/Execucao.h"

#include "config/Database.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Empenho.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// The supplier and contract solution texts end with a space, and the comparison keeps it.
const QString solucaoFornecedor =
    u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" ");
const QString solucaoContrato =
    u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" ");
const QString solucaoLicitacao = u("INFORME NO MODULO COMPRAS MENU \"LICITACOES\"");

class EmpenhoTest : public test::ExecucaoTest {};

} // namespace

TEST(Empenho, DerivedDigits)
{
    // The kind of action comes from the project/activity code: 2002 gives 2, 1001 gives 1, and
    // both 0001 and A.0.01 give 3.
    EXPECT_EQ(TipoAcao(u("2002")), u("2"));
    EXPECT_EQ(TipoAcao(u("1001")), u("1"));
    EXPECT_EQ(TipoAcao(u("0001")), u("3"));
    EXPECT_EQ(TipoAcao(u("A.0.01")), u("3"));
    // A code that matches no case gives a null QString.
    EXPECT_EQ(TipoAcao(u("ABC")), QString());
    // OR, GL and ES map to 3, 2 and 1. A null type gives 1, and so does XX in the case table
    // below.
    EXPECT_EQ(TipoEmpenho(u("OR")), u("3"));
    EXPECT_EQ(TipoEmpenho(u("GL")), u("2"));
    EXPECT_EQ(TipoEmpenho(u("ES")), u("1"));
    EXPECT_EQ(TipoEmpenho(QString()), u("1"));
}

TEST_F(EmpenhoTest, CommitmentsOfTheMonthWithTheirDerivedFieldsAndChecks)
{
    const auto g = roda({u("EMPENHO.TXT")});
    const QStringList linhas = registros(*g, u("Empenho.txt"));
    // 101..105: February, another entity and the extra-budgetary allocation
    // stay out; ordered by commitment number.
    ASSERT_EQ(linhas.size(), 5);
    // Lines must already come sorted by commitment number, read from the 10-wide field at position
    // 9.
    QStringList numeros;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 540);
        numeros << campo(l, 9, 10).trimmed();
    }
    EXPECT_EQ(numeros, (QStringList{u("101"), u("102"), u("103"), u("104"), u("105")}));

    // A commitment with bid, contract and agreement, all found.
    const QString e102 = linhas.at(1);
    // Each triple is a position, a width and the expected text.
    esperaCampos(e102, {{1, 4, u("1701")},
                        {5, 4, u("0202")},
                        {19, 36, u("012/2013") + QString(28, u' ')},
                        {55, 4, u("2013")},
                        {59, 1, u("2")},
                        {60, 4, u("2002")},
                        {64, 4, u("  00")},
                        {68, 14, QString(14, u' ')},
                        {82, 8, u("33903900")},
                        {90, 16, u("0000000000345075")},
                        {361, 1, u("3")},
                        {362, 8, u("06032013")},
                        {436, 6, u("201303")},
                        {442, 14, u("11222333000181")},
                        {456, 1, u("2")},
                        {457, 4, u("0202")},
                        {477, 1, u("0")},
                        {478, 11, u("04 1220004N")},
                        {489, 1, u("S")},
                        {490, 16, u("0452012         ")},
                        {506, 16, QString(16, u' ')},
                        {522, 2, u("SN")},
                        {524, 17, QString(16, u' ') + u("0")}});
    EXPECT_EQ(campo(e102, 106, 255).trimmed(), u("MATERIAL DE EXPEDIENTE RESMAS DE PAPEL A4"));
    EXPECT_EQ(campo(e102, 386, 50).trimmed(), u("PAPELARIA CENTRAL LTDA"));

    // Kind of action from the project/activity, type from TPEM, person type
    // from the document's length, line breaks taken out of the description.
    const struct {
        int linha;
        const char *acao, *tipo, *pessoa, *temLicitacao, *temConvenio;
    } casos[] = {
        {0, "2", "2", "1", "N", "N"}, // 2002, GL, CPF
        {2, "3", "1", "2", "S", "N"}, // 0001, ES, invalid CNPJ still 14 digits
        {3, "1", "3", "1", "S", "N"}, // 1001, OR, no document
        {4, "2", "1", "1", "N", "N"}, // TPEM "XX", empty document, empty bid
    };
    // Rows are picked by index, which relies on the sort checked above.
    for (const auto &c : casos) {
        const QString l = linhas.at(c.linha);
        SCOPED_TRACE(l.left(20).toStdString());
        EXPECT_EQ(campo(l, 59, 1), u(c.acao));
        EXPECT_EQ(campo(l, 361, 1), u(c.tipo));
        EXPECT_EQ(campo(l, 456, 1), u(c.pessoa));
        EXPECT_EQ(campo(l, 489, 1), u(c.temLicitacao));
        EXPECT_EQ(campo(l, 522, 1), u(c.temConvenio));
    }
    // The line break of the description is dropped with no space, so PAGAMENTO and DO are joined.
    EXPECT_EQ(campo(linhas.at(0), 106, 40), u("FOLHA DE PAGAMENTODO MES DE MARCO       "));
    // An 11-digit document is left-aligned and padded to 14.
    EXPECT_EQ(campo(linhas.at(0), 442, 14), u("52998224725   "));
    // The bid number keeps its apostrophe.
    EXPECT_EQ(campo(linhas.at(3), 19, 36).trimmed(), u("99'2013"));
    EXPECT_EQ(campo(linhas.at(3), 442, 14), QString(14, u' '));
    EXPECT_EQ(campo(linhas.at(4), 19, 36), QString(36, u' '));
    // A description longer than 250 characters keeps its first 250.
    EXPECT_EQ(campo(linhas.at(3), 106, 255).trimmed().size(), 250);
    EXPECT_EQ(campo(linhas.at(3), 356, 5), QString(5, u' '));

    // The checks, in their order, each failing record still written.
    const auto erros = errosDe(*g, u("Empenho.txt"));
    // Five checks fail, yet every failing commitment is still among the five lines.
    ASSERT_EQ(erros.size(), 5u);
    const struct {
        const char *id, *erro;
        const QString &solucao;
    } esperados[] = {
        {"3", "CPF/CNPJ INVALIDO (COD. 3)", solucaoFornecedor},
        {"COD. CT-99/2013 - EMP. 103",
         "NUMERO DO CONTRATO NAO ENCONTRADO (COD. CT-99/2013 - EMP. 103)", solucaoContrato},
        {"4", "CPF/CNPJ INVALIDO (COD. 4)", solucaoFornecedor},
        // Bid numbers are looked up as values: an apostrophe is just a
        // character of the number ("7'2013" is a contract that exists).
        {"COD. 99'2013 - EMP. 104", "NUMERO DA LICITACAO NAO ENCONTRADO (COD. 99'2013 - EMP. 104)",
         solucaoLicitacao},
        {"5", "CPF/CNPJ INVALIDO (COD. 5)", solucaoFornecedor},
    };
    // Order matters here: errors must appear as listed, and all come from check 26.
    for (std::size_t i = 0; i < erros.size(); ++i) {
        EXPECT_EQ(erros[i].seq, 26);
        EXPECT_EQ(erros[i].id, u(esperados[i].id));
        EXPECT_EQ(erros[i].erro, u(esperados[i].erro));
        EXPECT_EQ(erros[i].solucao, esperados[i].solucao);
    }
    EXPECT_EQ(statusDe(*g, u("Empenho.txt")), StatusComErros);
}

TEST_F(EmpenhoTest, WithoutBidNumbersNoBidIsWrittenOrLookedUp)
{
    // With semLicitacao set, every line has a blank bid field and N as its flag, and no bid lookup
    // raises an error. Only the four other errors remain.
    entrada.semLicitacao = true;
    const auto g = roda({u("EMPENHO.TXT")});
    const QStringList linhas = registros(*g, u("Empenho.txt"));
    ASSERT_EQ(linhas.size(), 5);
    for (const QString &l : linhas) {
        EXPECT_EQ(campo(l, 19, 36), QString(36, u' '));
        EXPECT_EQ(campo(l, 489, 1), u("N"));
    }
    for (const LinhaErro &e : g->erros())
        EXPECT_FALSE(e.erro.contains(u("LICITACAO"))) << e.erro.toStdString();
    EXPECT_EQ(errosDe(*g, u("Empenho.txt")).size(), 4u);
}

TEST_F(EmpenhoTest, AnnulmentsOfTheMonth)
{
    const auto g = roda({u("ESTOREMP.TXT")});
    const QStringList linhas = registros(*g, u("EstorEmp.txt"));
    ASSERT_EQ(linhas.size(), 2); // the April annulment stays out
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 193);

    // Annulments are found by their right-aligned 6-wide number at position 23.
    const QString a9 = registroCom(linhas, 23, u("     9"));
    ASSERT_FALSE(a9.isEmpty());
    // Position 9 holds the commitment number in 10 characters and position 23 the annulment
    // number, as the a10 check below also shows.
    EXPECT_EQ(campo(a9, 1, 28), u("17010201       1012013     9"));
    EXPECT_EQ(campo(a9, 29, 8), u("25032013"));
    EXPECT_EQ(campo(a9, 37, 120).trimmed(), u("ANULACAO PARCIAL VALOR EMPENHADO A MAIOR"));
    EXPECT_EQ(campo(a9, 157, 16), u("0000000000015000"));
    // Position 173 is 2 here and 1 for the liquidated annulment below.
    EXPECT_EQ(campo(a9, 173, 1), u("2"));
    EXPECT_EQ(campo(a9, 174, 20), u("2013030201         0"));

    const QString a10 = registroCom(linhas, 23, u("    10"));
    ASSERT_FALSE(a10.isEmpty());
    EXPECT_EQ(campo(a10, 9, 10), u("       102"));
    // Line breaks in the text are dropped without a space here too.
    EXPECT_EQ(campo(a10, 37, 40), u("DEVOLUCAO DE MATERIALENTREGUE COM DEFEIT"));
    EXPECT_EQ(campo(a10, 157, 16), u("0000000000045075"));
    EXPECT_EQ(campo(a10, 173, 1), u("1")); // liquidated
    EXPECT_TRUE(errosDe(*g, u("EstorEmp.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("EstorEmp.txt")), StatusGerado);
}

TEST_F(EmpenhoTest, MonthWithoutCommitmentsLeavesNoFile)
{
    entrada.mes = 6;
    // Both files are asked for in one run, and esperaSemDados checks that neither was left.
    const auto g = roda({u("EMPENHO.TXT"), u("ESTOREMP.TXT")});
    esperaSemDados(*g, {u("Empenho.txt"), u("EstorEmp.txt")});
}

TEST_F(EmpenhoTest, CreditorFilterKeepsEmptyDocumentsAndDropsNullOnes)
{
    // The option is hidden in the window; the statement still honours it.
    const QVariantList p{1, QDate(2013, 3, 1), QDate(2013, 3, 31)};
    QStringList comFiltro, semFiltro;
    db::Query q(sessao->conexao());
    // Only NEMPG is read. The filtered list must lose 104, whose document is null, but keep 105,
    // whose document is empty.
    ASSERT_TRUE(q.exec(SqlEmpenho(FiltroCredor(true)), p)) << q.errorString().toStdString();
    while (q.next())
        comFiltro << q.text(QStringLiteral("NEMPG"));
    ASSERT_TRUE(q.exec(SqlEmpenho(FiltroCredor(false)), p)) << q.errorString().toStdString();
    while (q.next())
        semFiltro << q.text(QStringLiteral("NEMPG"));
    EXPECT_EQ(semFiltro, (QStringList{u("101"), u("102"), u("103"), u("104"), u("105")}));
    EXPECT_EQ(comFiltro, (QStringList{u("101"), u("102"), u("103"), u("105")}));
    // For annulments, the test only checks that the filtered statement runs.
    ASSERT_TRUE(q.exec(SqlEstorEmp(FiltroCredor(true)), p)) << q.errorString().toStdString();
}
