/*
 * Tests Relacionamentos, which loads one relationship table at a time with CARREGA_XML and looks
 * values up in it: chart accounts by code and fund source, expenditure specifications by walking
 * up a code, and fund sources from the database. Each test gets a Geracao for exercise 2013, a
 * ContextoArquivo for ContaCont.txt built on it, and a Relacionamentos built on that context.
 * Errors found by a lookup therefore land in that Geracao's error list and file status.
 */
#include "support/Execucao.h"

#include "config/RelationshipFiles.h"
#include "sigfis/Relacionamentos.h"

#include <QDir>
#include <QFile>

using namespace tcerj;
using namespace tcerj::sigfis;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The members are declared in the order they are built, so rel is destroyed before contexto and
// contexto before g, each before the object it was built from.
class RelacionamentosTest : public test::ExecucaoTest {
protected:
    void SetUp() override
    {
        test::ExecucaoTest::SetUp();
        g = std::make_unique<Geracao>(sessao->conexao(), entrada, pastas, u("2013"));
        contexto = std::make_unique<ContextoArquivo>(*g, u("ContaCont.txt"));
        rel = std::make_unique<Relacionamentos>(*contexto);
    }

    // Writes an expenditure-item file of its own into the
    // definition-tables folder.
    void especificacoes(const QList<QPair<QString, QString>> &codigosTipos)
    {
        // Every row carries ANO 2013, the fixture's exercise; a negative result from appendRow
        // fails the test.
        DataPacket p(camposEspecificacao());
        for (const auto &[codigo, tipo] : codigosTipos)
            ASSERT_GE(
                p.appendRow({{u("ANO"), u("2013")}, {u("CODIGO"), codigo}, {u("TIPO"), tipo}}), 0);
        // Saving under this name in the tabdef folder replaces the list that CARREGA_XML("ESPDES")
        // reads, as the reloads in the specification test show.
        ASSERT_TRUE(p.saveToFile(ArquivoNaPasta(pastas.tabdef, u("ESP_DESPESA_RJ_2013.XML"))));
    }

    std::unique_ptr<Geracao> g;
    std::unique_ptr<ContextoArquivo> contexto;
    std::unique_ptr<Relacionamentos> rel;
};

} // namespace

TEST_F(RelacionamentosTest, ChartLookupWithAndWithoutFundSource)
{
    rel->CARREGA_XML(u("PLANO"));
    const struct {
        const char *codigo, *fonte, *seq;
    } casos[] = {
        {"1.1.1.1.1.19.00", "01", "8"}, // code and fund source
        {"1.1.1.1.1.19.00", "02", "9"},
        {"1.1.1.1.1.19.00", "99", "7"}, // unknown source: the code alone
        {"1.1.1.1.1.19.00", "", "7"},
        {"1.1.1.1.1.50.00", "10", "10"},
        {"1.0.0.0.0.00.00", "", ""}, // synthetic (TIPO "0"): filtered out
        {"3.9.9.9.9.99.00", "", ""}, // not in the file
        {"1.1.1.1.1.19.0", "", ""},  // whole values only
    };
    // The account "1111.19-00" always comes back as its digits "11111900". The current account
    // "001/0123-4/1234" comes back stripped to "001012341234" only when a sequence is found.
    for (const auto &c : casos) {
        rel->BUSCA_CONTA_TCE(u("1111.19-00"), u(c.codigo), u("FUNDEB"), u("001/0123-4/1234"),
                             u(c.fonte));
        SCOPED_TRACE(std::string(c.codigo) + " " + c.fonte);
        EXPECT_EQ(rel->ContaContabilTCE, u("11111900"));
        EXPECT_EQ(rel->SequenciaTCE, u(c.seq));
        // An empty expected sequence marks a case with no match.
        const bool achou = *c.seq != 0;
        EXPECT_EQ(rel->ContaCorrenteTCE, achou ? u("001012341234") : QString());
        EXPECT_EQ(rel->DescricaoCorrenteTCE, achou ? u("FUNDEB") : QString());
    }
    // Unmatched codes leave the outputs empty without adding to the error list.
    EXPECT_TRUE(g->erros().empty());

    // The exercise's rows only: 2012 rows of the same code are not used.
    Geracao de2012(sessao->conexao(), entrada, pastas, u("2012"));
    ContextoArquivo contexto2012(de2012, u("ContaCont.txt"));
    Relacionamentos rel2012(contexto2012);
    rel2012.CARREGA_XML(u("PLANO"));
    rel2012.BUSCA_CONTA_TCE(u("111110100"), u("1.1.1.1.1.01.00"), QString(), QString(), QString());
    EXPECT_EQ(rel2012.SequenciaTCE, u("901"));
}

TEST_F(RelacionamentosTest, CodeWithoutDigitsIsErrorThreeOnce)
{
    rel->CARREGA_XML(u("PLANO"));
    // A valid lookup first sets every output, so the empty results below show that each call
    // clears them.
    rel->BUSCA_CONTA_TCE(u("111110100"), u("1.1.1.1.1.01.00"), u("X"), u("1"), QString());
    ASSERT_FALSE(rel->SequenciaTCE.isEmpty());
    for (const char *codigo : {"", "  ", "..."}) {
        rel->BUSCA_CONTA_TCE(u("112110100"), u(codigo), u("X"), u("1"), QString());
        EXPECT_TRUE(rel->ContaContabilTCE.isEmpty());
        EXPECT_TRUE(rel->SequenciaTCE.isEmpty());
        EXPECT_TRUE(rel->ContaCorrenteTCE.isEmpty());
        EXPECT_TRUE(rel->DescricaoCorrenteTCE.isEmpty());
    }
    // Three lookups with digitless codes give a single error with id VAZIO, so the same error is
    // recorded once.
    ASSERT_EQ(g->erros().size(), 1u);
    const LinhaErro &e = g->erros().front();
    EXPECT_EQ(e.seq, 3);
    EXPECT_EQ(e.tipo, u("ContaCont.txt"));
    EXPECT_EQ(e.id, u("VAZIO"));
    EXPECT_EQ(e.erro, u("Código do Plano não foi Parametrizado, Verifique! "));
    EXPECT_EQ(e.solucao, u("Menu Relacionamento > Plano de Contas"));
    // The error also marks the current file StatusComErros.
    EXPECT_EQ(g->statusArquivo(), StatusComErros);
    EXPECT_TRUE(g->houveErro());
}

TEST_F(RelacionamentosTest, SpecificationWalksUpToTheNearestCode)
{
    // The sample list: 33903900 (TIPO "1") and the heading 33903000 (TIPO "0").
    rel->CARREGA_XML(u("ESPDES"));
    // Dots are ignored, so "3.3.90.39.00" matches 33903900 directly.
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("3.3.90.39.00")), u("33903900"));
    // 33903999 is not in the list; the walk up reaches 33903900.
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("33903999")), u("33903900"));
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("33903099")), u("33903099"));   // heading found first
    // With no match, a ten-digit code comes back as its first eight digits.
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("7777777712")), u("77777777")); // nothing up to digit 3

    especificacoes({{u("33903000"), u("1")}, {u("99999999"), u("1")}});
    rel->CARREGA_XML(u("ESPDES"));
    // After the reload only the file's own list is used, so 33903000, now TIPO 1, is the nearest
    // code for 33903999.
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("33903999")), u("33903000"));
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("99999900")), u("99999999"));

    especificacoes({{u("33903000"), u("0")}});
    rel->CARREGA_XML(u("ESPDES"));
    // With 33903000 only a heading (TIPO 0), no code on the way up is usable, and the code comes
    // back unchanged.
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("33903999")), u("33903999"));
    // Without a match the code is given back as read, not as substituted.
    EXPECT_EQ(rel->BUSCA_ESPECIFICACAO(u("99999900")), u("99999900"));
}

TEST_F(RelacionamentosTest, LoadsEachKindAndReplacesTheLastOne)
{
    // Each load replaces the previous one, and tipoCarregado names the last kind loaded.
    rel->CARREGA_XML(u("FONTREC"));
    EXPECT_EQ(rel->tipoCarregado(), u("FONTREC"));
    EXPECT_GT(rel->dados().rowCount(), 0);
    rel->CARREGA_XML(u("ESPREC"));
    EXPECT_EQ(rel->tipoCarregado(), u("ESPREC"));
    EXPECT_GE(rel->dados().fieldIndex(u("TIPO")), 0);
    rel->CARREGA_XML(u("PLANO"));
    // The PLANO load leaves the filter TIPO = '1' on the data, so synthetic accounts are hidden
    // and every visible row has TIPO 1.
    EXPECT_EQ(rel->dados().filter().trimmed(), u("TIPO = '1'"));
    for (int i = 0; i < rel->dados().rowCount(); ++i)
        EXPECT_EQ(rel->dados().text(i, u("TIPO")), u("1"));
    EXPECT_THROW(rel->CARREGA_XML(u("OUTRO")), ErroGeracao);
}

TEST_F(RelacionamentosTest, MissingOrDamagedFileEndsTheRun)
{
    const QString plano = ArquivoNaPasta(pastas.dados, u("PLANO_CONTAS_RJ.XML"));
    ASSERT_TRUE(QFile::rename(plano, plano + u(".bak")));
    EXPECT_THROW(rel->CARREGA_XML(u("PLANO")), ErroGeracao);
    // A failed load leaves no kind loaded.
    EXPECT_TRUE(rel->tipoCarregado().isEmpty());

    // Through a run (the input checks only see that the file is there): the
    // chart file stops the run, with the reason shown.
    QFile danificado(plano);
    ASSERT_TRUE(danificado.open(QIODevice::WriteOnly));
    danificado.write("not a datapacket");
    danificado.close();
    const auto r = roda({u("CONTACONT.TXT"), u("MOVCONTA.TXT")});
    EXPECT_TRUE(r->erroFatal().contains(u("PLANO_CONTAS_RJ.XML"))) << r->erroFatal().toStdString();
    // ContaCont.txt is not written when the chart can't be read.
    EXPECT_FALSE(QFile::exists(r->caminhoArquivos() + u("ContaCont.txt")));

    // The expenditure list carries the exercise year in its name; once it is removed, loading
    // ESPDES throws.
    ASSERT_TRUE(QFile::remove(ArquivoNaPasta(pastas.tabdef, u("ESP_DESPESA_RJ_2013.XML"))));
    EXPECT_THROW(rel->CARREGA_XML(u("ESPDES")), ErroGeracao);
}

TEST_F(RelacionamentosTest, FundSourceOfTheDatabase)
{
    // Database fund source codes map to TCE codes: an empty result when the source is registered
    // without one, "0" when the source is unknown.
    EXPECT_EQ(rel->DEVOLVE_FONTE(u("01")), u("101"));
    EXPECT_EQ(rel->DEVOLVE_FONTE(u("02")), QString()); // registered without a TCE code
    EXPECT_EQ(rel->DEVOLVE_FONTE(u("77")), u("0"));
    EXPECT_EQ(rel->DEVOLVE_FONTE(u("0' OR '1'='1")), u("0")); // a value, never SQL
}
