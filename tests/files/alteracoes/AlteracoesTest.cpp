#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Alteracoes.h"
#include "support/QtPrint.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

const QString remaneja = u("REMANEJA DOTACOES").leftJustified(100);
const QString especial =
    u("ABRE CREDITO ESPECIAL PARA A SECRETARIA DE ADMINISTRACAO").leftJustified(100);
// Line break and quotes gone, accents cleaned, upper case, cut to 100.
const QString suplementar =
    u("ABRE CREDITO SUPLEMENTAR POR EXCESSODE ARRECADACAO NO ORCAMENTO VIGENTE, CONFORME "
      "AUTORIZACAO DA LEI");

struct Alteracao {
    const char *projativ, *acao, *tipo, *decreto, *unidade, *catec, *fonte, *funcao, *subfuncao,
        *programa, *data, *valor, *dataDecreto;
    QString historico;
    const char *orgao;
};

// An ALTORC record of the sample's management unit posted in March 2013.
QString altorc(const Alteracao &a)
{
    return u("1701") + u(a.projativ) + u(a.acao) + u("1") + u(a.tipo) +
           u(a.decreto).rightJustified(16) + u(a.unidade) + u(a.catec) + u(a.fonte) + u(a.funcao) +
           u("2013") + u(a.subfuncao) + u(a.programa) + u(a.data) + u(a.valor) + u("201303") +
           u(a.dataDecreto) + a.historico + u(a.decreto).leftJustified(10) + u(a.data) +
           u(a.orgao) + u(a.dataDecreto);
}

// The line of the same alteration with another type, day and amount.
QString altorc(Alteracao a, const char *tipo, const char *data, const char *valor)
{
    a.tipo = tipo;
    a.data = data;
    a.valor = valor;
    return altorc(a);
}

class AlteracoesTest : public test::ExecucaoTest {
protected:
    AlteracoesTest()
        : ExecucaoTest(amostraCom({u("sample-2013-itens.sql"), u("sample-2013-previsao.sql"),
                                   u("sample-2013-alteracoes.sql")}))
    {}
};

} // namespace

TEST(AlteracoesTipo, TablesByKindSignAndAllotment)
{
    const struct {
        const char *ie;
        double valor;
        const char *semDotacao, *comDotacao;
    } casos[] = {
        {"1", 1000.0, "4", "6"},  {"1", 0.0, "19", "19"},  {"1", -1000.0, "19", "19"},
        {"2", 10.0, "7", "9"},    {"2", -10.0, "7", "9"},  {"3", 10.0, "10", "12"},
        {"4", -10.0, "13", "15"}, {"5", 10.0, "12", "12"}, {"7", 10.0, "", ""},
        {"", 10.0, "", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TipoAlteracao(u(c.ie), c.valor, true), u(c.semDotacao)) << c.ie << " " << c.valor;
        EXPECT_EQ(TipoAlteracao(u(c.ie), c.valor, false), u(c.comDotacao))
            << c.ie << " " << c.valor;
    }
}

TEST_F(AlteracoesTest, AltOrcOneLinePerClassificationKindDecreeAndDay)
{
    const auto g = roda({u("ALTORC.TXT")});
    // Postings of April, of entity 2, on a record without unit and of an
    // unregistered decree give no line.
    // Alterations written on more than one line (type, day and amount vary):
    // the reallocation of record 114, the special credit of record 104 and
    // the supplementary credit on the management unit 0201.
    const Alteracao remanejamento{"0001",     "3",    "",         "0032013", "0202",
                                  "46907100", "  00", "28",       " 843",    "  12",
                                  "",         "",     "27022013", remaneja,  "0202"};
    const Alteracao creditoEspecial{"1001",     "1",    "",         "0022013", "0202",
                                    "44905100", "  01", "10",       " 301",    "0010",
                                    "",         "",     "14032013", especial,  "0202"};
    const Alteracao suplementacao{"2002",     "2",    "",         "0012013",   "0201",
                                  "31901100", "  00", "04",       " 122",      "0004",
                                  "",         "",     "04032013", suplementar, "0201"};
    const QStringList esperadas{
        // Record 114: no allotment and no mark, so the first table; record
        // 103 (same classification, marked "N") keeps its own lines.
        altorc(remanejamento, " 7", "20032013", "0000000000120000"),
        altorc(remanejamento, " 9", "20032013", "0000000000020000"),
        altorc(remanejamento, "12", "20032013", "0000000000015000"),
        // Record 104, opened by a special credit: credit and transfer.
        altorc(creditoEspecial, " 4", "15032013", "0000000002500000"),
        altorc(creditoEspecial, "13", "15032013", "0000000000300000"),
        // Two postings of the 5th summed; the 6th on its own line.
        altorc(suplementacao, " 6", "05032013", "0000000000100000"),
        altorc(suplementacao, " 6", "06032013", "0000000000030000"),
        // A reduction: type 19, amount without its sign.
        altorc({"2002", "2", "19", "0012013", "0202", "33903900", "  00", "04", " 122", "0004",
                "05032013", "0000000000100000", "04032013", suplementar, "0202"}),
        // Record 105: no allotment but marked "N", so the second table.
        altorc({"2002", "2", "12", "0022013", "0201", "        ", "  00", "04", " 122", "0004",
                "15032013", "0000000000070000", "14032013", especial, "0201"}),
        altorc({"2002", "2", "15", "0022013", "0202", "33903900", "  00", "04", " 122", "0004",
                "15032013", "0000000000250000", "14032013", especial, "0202"}),
        // An unknown kind: no type; a unit without TCE code: its first four
        // characters.
        altorc({"2002", "2", "  ", "0032013", "0203", "31901100", "  00", "04", " 122", "0004",
                "28032013", "0000000000005000", "27022013", remaneja, "0203"}),
    };
    EXPECT_EQ(registros(*g, u("AltOrc.txt")), esperadas);
    EXPECT_TRUE(errosDe(*g, u("AltOrc.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("AltOrc.txt")), StatusGerado);
    EXPECT_TRUE(bytes(*g, u("AltOrc.txt")).endsWith("\r\n") ||
                bytes(*g, u("AltOrc.txt")).endsWith("\n"));
}

TEST_F(AlteracoesTest, RecLancKindsAmountsAndInvalidCodes)
{
    const auto g = roda({u("RECLANC.TXT")});
    // 17210102 cancels out, April and entity 2 are not read.
    EXPECT_EQ(
        registros(*g, u("RecLanc.txt")),
        (QStringList{u("1701") + u("1") + u("11120200") + u("201303") + u("0000000000150000"),
                     u("1701") + u("1") + u("11125000") + u("201303") + u("0000000000080000"),
                     u("1701") + u("1") + u("11125099") + u("201303") + u("0000000000005000"),
                     // a refund larger than the month's collection
                     u("1701") + u("2") + u("13250000") + u("201303") + u("0000000000020000"),
                     // a deduction positive in the database
                     u("1701") + u("2") + u("91130500") + u("201303") + u("0000000000012000"),
                     // a deduction of -300.00 in the database
                     u("1701") + u("1") + u("97210102") + u("201303") + u("0000000000030000")}));

    const QString solucao = u("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - "
                              "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO");
    const std::vector<LinhaErro> erros = errosDe(*g, u("RecLanc.txt"));
    ASSERT_EQ(erros.size(), 2u);
    const char *codigos[] = {"11125000", "11125099"};
    for (std::size_t i = 0; i < erros.size(); ++i) {
        EXPECT_EQ(erros[i].seq, 56);
        EXPECT_EQ(erros[i].id, u(codigos[i]));
        EXPECT_EQ(erros[i].erro, u("CODIGO INVALIDO (%1)").arg(u(codigos[i])));
        EXPECT_EQ(erros[i].solucao, solucao);
    }
    EXPECT_EQ(statusDe(*g, u("RecLanc.txt")), StatusComErros);
}

TEST_F(AlteracoesTest, OtherEntities)
{
    // Entity 2: one supplementary credit and one collection.
    escolheCamara();
    auto g = roda({u("ALTORC.TXT"), u("RECLANC.TXT")});
    const QStringList alteracoes = registros(*g, u("AltOrc.txt"));
    ASSERT_EQ(alteracoes.size(), 1);
    EXPECT_EQ(alteracoes.front(),
              u("1702") +
                  altorc({"2001", "2", " 6", "0022013", "0101", "31901100", "  00", "01", " 031",
                          "0001", "15032013", "0000000000010000", "14032013", especial, "0101"})
                      .mid(4));
    EXPECT_EQ(registros(*g, u("RecLanc.txt")), QStringList{u("1702") + u("1") + u("22000000") +
                                                           u("201303") + u("0000000000070000")});
    EXPECT_TRUE(g->erros().empty());
    EXPECT_EQ(statusDe(*g, u("RecLanc.txt")), StatusGerado);

    // An entity without alterations or collections has no files.
    entrada.empresa = u("3");
    g = roda({u("ALTORC.TXT"), u("RECLANC.TXT")});
    esperaSemDados(*g, {u("AltOrc.txt"), u("RecLanc.txt")});
}
