#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "support/QtPrint.h"

#include <QFileInfo>

#include <tuple>

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

const QString menuReceita = u("Menu Relacionamento > Receita Orçamentária");
const QString solucaoFicha =
    u("Informe no Módulo Contas > Menu \"RECEITA\" > \"FICHA DA RECEITA\" > "
      "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO");

QString semLancamentos(const char *codigo)
{
    return u("O Código \"%1\" não pode receber lançamentos.").arg(u(codigo));
}

// A DOTACAO record of the sample's management unit and exercise.
QString dotacao(const char *catec, const char *unidade, const char *tipo, const char *acao,
                const char *fonte, const char *funcao, const char *subfuncao, const char *programa,
                const char *valor, const char *orgao)
{
    return u("1701") + u(catec) + u(unidade) + u("2013") + u(tipo) + u(acao) + u(fonte) +
           u(funcao) + u(subfuncao) + u(programa) + u(valor) + u("1000000000000") + u(orgao);
}

class PrevisaoTest : public test::ExecucaoTest {
protected:
    PrevisaoTest()
        : ExecucaoTest(amostraCom({u("sample-2013-itens.sql"), u("sample-2013-previsao.sql")}))
    {}
};

} // namespace

TEST_F(PrevisaoTest, PrevRecOneLinePerCodeWithPositiveAmounts)
{
    const auto g = roda({u("PREVREC.TXT")});
    // Extra-budgetary, other entity's, without forecast, cancelled out and
    // without code: no line. Two items of 17210102 are summed; the negative
    // total of 11129900 is written positive.
    EXPECT_EQ(registros(*g, u("PrevRec.txt")),
              (QStringList{u("2013170110000000") + u("0000000000100000"),
                           u("2013170111120200") + u("0000000035000000"),
                           u("2013170111125000") + u("0000000002000000"),
                           u("2013170111125099") + u("0000000000700000"),
                           u("2013170111129900") + u("0000000000500000"),
                           u("2013170111130500") + u("0000000048000000"),
                           u("2013170117210102") + u("0000000250000000")}));

    // NULL and blank codes: error 28, no line. Codes whose list entry (or
    // nearest entry) takes no postings: error 47, line kept. A code the list
    // does not know (11129900) is not an error here.
    const std::vector<std::tuple<int, QString, QString, QString>> esperados{
        {28, u(""), u("O Código não foi parametrizado."), menuReceita},
        {28, u("   "), u("O Código não foi parametrizado."), menuReceita},
        {47, u("10000000"), semLancamentos("10000000"), solucaoFicha},
        {47, u("11125000"), semLancamentos("11125000"), solucaoFicha},
        {47, u("11125099"), semLancamentos("11125099"), solucaoFicha},
    };
    const std::vector<LinhaErro> erros = errosDe(*g, u("PrevRec.txt"));
    ASSERT_EQ(erros.size(), esperados.size());
    for (std::size_t i = 0; i < erros.size(); ++i) {
        EXPECT_EQ(erros[i].seq, std::get<0>(esperados[i])) << i;
        EXPECT_EQ(erros[i].id, std::get<1>(esperados[i])) << i;
        EXPECT_EQ(erros[i].erro, std::get<2>(esperados[i])) << i;
        EXPECT_EQ(erros[i].solucao, std::get<3>(esperados[i])) << i;
    }
    EXPECT_EQ(statusDe(*g, u("PrevRec.txt")), StatusComErros);
}

TEST_F(PrevisaoTest, PrevRecOfOtherEntities)
{
    escolheCamara();
    auto g = roda({u("PREVREC.TXT")});
    EXPECT_EQ(registros(*g, u("PrevRec.txt")),
              QStringList{u("2013170222000000") + u("0000000005000000")});
    EXPECT_TRUE(g->erros().empty());
    EXPECT_EQ(statusDe(*g, u("PrevRec.txt")), StatusGerado);

    // An entity without revenue items has no file.
    entrada.empresa = u("3");
    g = roda({u("PREVREC.TXT")});
    esperaSemDados(*g, {u("PrevRec.txt")});

    // Only items without code: their errors are recorded, and no empty file
    // is left behind.
    executa(
        u("INSERT INTO RECDIS (FICHA, EMPRESA, COD_TCE, CODRE, EXTRA, TOTOR) VALUES (30, 3, NULL, "
          "'1121.00.00', 'N', 10.00)"));
    g = roda({u("PREVREC.TXT")});
    EXPECT_FALSE(QFileInfo::exists(g->caminhoArquivos() + u("PrevRec.txt")));
    EXPECT_FALSE(QFileInfo::exists(g->caminhoArquivos() + u("PrevRec.txt.parcial")));
    ASSERT_EQ(errosDe(*g, u("PrevRec.txt")).size(), 1u);
    EXPECT_EQ(errosDe(*g, u("PrevRec.txt")).front().seq, 28);
    EXPECT_EQ(statusDe(*g, u("PrevRec.txt")), StatusComErros);
}

TEST_F(PrevisaoTest, DotacaoInitialBudgetInJanuaryThenTheMonthsCreations)
{
    const struct {
        int mes;
        QStringList linhas;
    } casos[] = {
        // The whole initial budget: created in January or without date; two
        // allotments of the same group on one line.
        {1,
         {dotacao("31901100", "0201", "2", "2002", "  00", "04", " 122", "0004", "0000000082000000",
                  "0201"),
          dotacao("33903900", "0202", "2", "2002", "  00", "04", " 122", "0004", "0000000015000000",
                  "0202")}},
        // Kind "4" of the action is sent as "3".
        {2,
         {dotacao("46907100", "0202", "3", "0001", "  00", "28", " 843", "  12", "0000000000150000",
                  "0202")}},
        // Created on the first and on the last day of March; the unit
        // without TCE code goes by the first four characters of its code.
        {3,
         {dotacao("31901100", "0203", "2", "2002", "  00", "04", " 122", "0004", "0000000003000000",
                  "0203"),
          dotacao("44905100", "0202", "1", "1001", "  01", "10", " 301", "0010", "0000000000000000",
                  "0202")}},
    };
    for (const auto &c : casos) {
        entrada.mes = c.mes;
        const auto g = roda({u("DOTACAO.TXT")});
        EXPECT_EQ(registros(*g, u("Dotacao.txt")), c.linhas) << c.mes;
        EXPECT_EQ(statusDe(*g, u("Dotacao.txt")), StatusGerado) << c.mes;
        EXPECT_TRUE(errosDe(*g, u("Dotacao.txt")).empty()) << c.mes;
    }

    // A month without creations has no file.
    entrada.mes = 3;
    executa(u("UPDATE DESDIS SET DT_INSERIR = '2013-02-28' WHERE DT_INSERIR >= '2013-03-01'"));
    const auto g = roda({u("DOTACAO.TXT")});
    esperaSemDados(*g, {u("Dotacao.txt")});
}

TEST_F(PrevisaoTest, APrevRecOneLinePerDayAndCode)
{
    const auto g = roda({u("APREVREC.TXT")});
    const QByteArray b = bytes(*g, u("APrevRec.txt"));
    EXPECT_EQ(b.size(), 7 * 41);
    // Same day and code summed across items; a reduction and a day whose
    // updates cancel out are of kind "2"; the item without entity and the
    // one without code are sent; February, April and entity 2 are not.
    EXPECT_EQ(registros(*g, u("APrevRec.txt")),
              (QStringList{u("2013170111120200") + u("10000000001250000201303"),
                           u("2013170111125000") + u("2-000000000010000201303"),
                           u("2013170111120200") + u("2-000000000100000201303"),
                           u("2013170117210102") + u("10000000000050000201303"),
                           u("2013170113250000") + u("10000000000120000201303"),
                           u("20131701        ") + u("10000000000005000201303"),
                           u("2013170111210000") + u("20000000000000000201303")}));
    EXPECT_TRUE(g->erros().empty());
    EXPECT_EQ(statusDe(*g, u("APrevRec.txt")), StatusGerado);

    entrada.mes = 2;
    const auto fevereiro = roda({u("APREVREC.TXT")});
    EXPECT_EQ(registros(*fevereiro, u("APrevRec.txt")),
              QStringList{u("2013170111130500") + u("10000000000400000201302")});
}
