/*
 * Runs the generation of the item and source files EspRec, EspDesp and Fonte on the sample
 * database and checks their fixed-width records, with campo reading a field by its 1-based start
 * column and length. Each test asks roda for the files it needs, then matches whole records or
 * single fields, the expected error list with its solution text, and the final status per file.
 * Some tests first change the run's entry (entity, destination unit) or switch entity with
 * escolheCamara. A file that is written but logs errors ends as StatusComErros; one with no rows
 * ends as no-data.
 */
#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// Solution texts passed to esperaErros, one per file: menuReceita for EspRec, solucaoDespesa for
// EspDesp and menuFontes for Fonte.
const QString menuReceita = u("Menu Relacionamento > Receita Orçamentária");
const QString solucaoDespesa =
    u("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - "
      "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO");
const QString menuFontes = u("Menu Relacionamento > Fontes de Recursos");

// No constructor of its own, so these tests run on the sample that ExecucaoTest loads by default,
// not on one picked with amostraCom.
class ItensTest : public test::ExecucaoTest {};

} // namespace

TEST_F(ItensTest, EspRecKindFromTheListAndUnrelatedCodes)
{
    const auto g = roda({u("ESPREC.TXT")});
    const QStringList linhas = registros(*g, u("EspRec.txt"));
    // Extra-budgetary, other entity's and unnamed items stay out; an item on
    // two allocations is listed once.
    ASSERT_EQ(linhas.size(), 8);
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 75);
        EXPECT_EQ(campo(l, 1, 4), u("1701"));
        EXPECT_EQ(campo(l, 71, 4), u("2013"));
    }
    // Layout of a 75-char record: entity "1701" and local code "11120200" (12 chars), the name
    // padded to 50, then TCE code "11120200", year "2013" and kind "1", which is the 13-char tail
    // "1112020020131".
    EXPECT_EQ(linhas.at(1),
              u("170111120200") +
                  comBrancos("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL ", 50) +
                  u("1112020020131"));

    // Local code (column 5), expected TCE code (column 63) and kind (column 75). Only codes whose
    // TIPO is "1" get kind "1"; headings, unlisted codes and NULL or blank codes get "2", and the
    // last two leave the TCE code blank.
    const struct {
        const char *local, *tce, *tipo;
    } casos[] = {
        {"10000000", "10000000", "2"}, // heading (TIPO "0")
        {"11120200", "11120200", "1"}, // TIPO "1"
        {"11125000", "11125000", "2"}, // TIPO "2"
        {"11129900", "11129900", "2"}, // not in the list
        {"11130500", "11130500", "1"}, // first eight in the list, whole code not
        {"11210000", "        ", "2"}, // NULL code
        {"    1325", "        ", "2"}, // blank code
        {"17210102", "17210102", "1"},
    };
    for (const auto &c : casos) {
        const QString l = registroCom(linhas, 5, u(c.local));
        ASSERT_FALSE(l.isEmpty()) << c.local;
        EXPECT_EQ(campo(l, 63, 8), u(c.tce)) << c.local;
        EXPECT_EQ(campo(l, 75, 1), u(c.tipo)) << c.local;
    }
    EXPECT_EQ(campo(registroCom(linhas, 5, u("    1325")), 13, 50),
              comBrancos("REMUNERACAO DE DEPOSITOS BANCARIOS", 50));
    EXPECT_EQ(campo(registroCom(linhas, 5, u("11130500")), 13, 50),
              comBrancos("ISS SERVICOS DE QUALQUER NATUREZA", 50));

    // Every expected error carries 28, the code as the message refers to it and the message. The
    // identifier's form differs by case: the raw code for an unlisted one, ten digits for the
    // partial match, dotted for the NULL code and trimmed for the blank one.
    esperaErros(errosDe(*g, u("EspRec.txt")), menuReceita,
                {{28, u("11129900"), u("Código inválido (Item da Receita KELM: 1112.99.00)")},
                 {28, u("1113050099"), u("Código inválido (Item da Receita KELM: 1113.05.00)")},
                 {28, u("1121.00.00"), u("O Código não foi parametrizado.")},
                 {28, u("1325"), u("O Código não foi parametrizado.")}});
    EXPECT_EQ(statusDe(*g, u("EspRec.txt")), StatusComErros);
}

TEST_F(ItensTest, EspDespNearestSpecificationOfEachClassification)
{
    const auto g = roda({u("ESPDESP.TXT")});
    const QStringList linhas = registros(*g, u("EspDesp.txt"));
    // The classification without a name and the other entity's stay out;
    // one used by two allocations is listed once.
    ASSERT_EQ(linhas.size(), 8);
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 125);
        EXPECT_EQ(campo(l, 1, 4), u("1701"));
        EXPECT_EQ(campo(l, 121, 5), u("20131"));
    }
    // Pairs of expense classification (column 5) and the specification written for it (column 13).
    // An unlisted code falls back to its nearest related code, so "33903999" becomes "33903900";
    // when none is usable the code itself is written and logged as an error.
    const struct {
        const char *catec, *especificacao;
    } casos[] = {
        {"31901100", "31901100"}, {"33903900", "33903900"}, {"44905100", "44905100"},
        {"46907100", "46907100"}, {"33903999", "33903900"}, // nearest related code
        {"33901499", "33901400"},                           // "3.3.90.14.99"
        {"33903099", "33903099"},                           // nearest is a heading
        {"55000000", "55000000"},                           // nowhere
    };
    for (const auto &c : casos) {
        const QString l = registroCom(linhas, 5, u(c.catec));
        ASSERT_FALSE(l.isEmpty()) << c.catec;
        EXPECT_EQ(campo(l, 13, 8), u(c.especificacao)) << c.catec;
    }
    // A 125-char record is 4 entity chars, 8 for the classification, 8 for the specification, 100
    // for the name and the trailer "20131".
    EXPECT_EQ(registroCom(linhas, 5, u("33901499")),
              u("17013390149933901400") + comBrancos("DIARIAS OUTRAS", 100) + u("20131"));
    EXPECT_EQ(campo(registroCom(linhas, 5, u("44905100")), 21, 100),
              u("OBRAS E INSTALACOES PARA A CONSTRUCAO, AMPLIACAO E REFORMA DE UNIDADES BASICAS DE "
                "SAUDE E DE "
                "ESCOLAS"));

    esperaErros(errosDe(*g, u("EspDesp.txt")), solucaoDespesa,
                {{27, u("33903099"), u("CODIGO INVALIDO (33903099)")},
                 {27, u("55000000"), u("CODIGO INVALIDO (55000000)")}});
    EXPECT_EQ(statusDe(*g, u("EspDesp.txt")), StatusComErros);
}

TEST_F(ItensTest, FonteListsEverySourceAndFlagsTheUnrelated)
{
    const auto g = roda({u("FONTE.TXT")});
    // The raw bytes count as well: a record is 12 chars of codes, 80 of description and 4 of year,
    // 96 in all, plus CR LF, so seven records give 7 * 98 = 686 bytes.
    const QByteArray b = bytes(*g, u("Fonte.txt"));
    const QStringList linhas = registros(*g, u("Fonte.txt"));
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_EQ(b.size(), 7 * 98);
    // Column 9 holds the source code of the database and column 5 its related TCE code,
    // right-justified in four chars.
    EXPECT_EQ(registroCom(linhas, 9, u("  00")),
              u("1701 100  00") + comBrancos("RECURSOS ORDINARIOS", 80) + u("2013"));
    EXPECT_EQ(campo(registroCom(linhas, 9, u("  01")), 5, 4), u(" 101"));
    // Description cut to its field.
    EXPECT_EQ(registroCom(linhas, 9, u("  10")),
              u("1701 110  10MANUTENCAO E DESENVOLVIMENTO DO ENSINO RECURSOS VINCULADOS A EDUCACAO "
                "BASICA 25%2013"));
    // NULL, empty and blank TCE codes: written blank, each an error.
    for (const char *fonte : {"  02", "  03", "  04"}) {
        const QString l = registroCom(linhas, 9, u(fonte));
        ASSERT_FALSE(l.isEmpty()) << fonte;
        EXPECT_EQ(campo(l, 5, 4), u("    ")) << fonte;
    }
    const auto erro = [](const char *codigo) {
        return u("Não existe Relacionamento entre codigos do \"KELM\" com o \"SIGFIS\" (Código: "
                 "\"%1\")")
            .arg(u(codigo));
    };
    esperaErros(errosDe(*g, u("Fonte.txt")), menuFontes,
                {{32, u("02"), erro("02")}, {32, u("03"), erro("03")}, {32, u("04"), erro("04")}});
    EXPECT_EQ(statusDe(*g, u("Fonte.txt")), StatusComErros);
}

TEST_F(ItensTest, EntityWithRelatedCodesOnlyIsWrittenWithoutErrors)
{
    // Switches to an entity whose records start with "1702" and whose codes all have a TCE code,
    // so no error is expected in either file.
    escolheCamara();
    const auto g = roda({u("ESPREC.TXT"), u("ESPDESP.TXT")});

    EXPECT_EQ(
        registros(*g, u("EspRec.txt")),
        QStringList{u("170222000000") + comBrancos("ALIENACAO DE BENS", 50) + u("2200000020131")});
    const QStringList despesas = registros(*g, u("EspDesp.txt"));
    ASSERT_EQ(despesas.size(), 2);
    EXPECT_EQ(campo(despesas.at(0), 1, 20), u("17023190110031901100"));
    EXPECT_EQ(campo(despesas.at(1), 1, 20), u("17023390140033901400"));
    EXPECT_TRUE(g->erros().empty());
    EXPECT_EQ(statusDe(*g, u("EspRec.txt")), StatusGerado);
    EXPECT_EQ(statusDe(*g, u("EspDesp.txt")), StatusGerado);
}

TEST_F(ItensTest, EntityWithoutItemsLeavesNoFile)
{
    // Entity "3" has no items of its own, so only the two item files end with no data.
    entrada.empresa = u("3");
    entrada.destino = u("01");
    const auto g = roda({u("ESPREC.TXT"), u("ESPDESP.TXT"), u("FONTE.TXT")});
    esperaSemDados(*g, {u("EspRec.txt"), u("EspDesp.txt")});
    // The fund sources are those of the database, whatever the entity.
    EXPECT_EQ(registros(*g, u("Fonte.txt")).size(), 7);
}
