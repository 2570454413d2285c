/*
 * Checks the four bid files, Licitaca, PubLic, ItemLic and Cotacao, along with the pure code
 * tables that convert bid modality, judgment criterion and quotation status. Apart from the one
 * plain TEST, the fixture loads the bids sample, runs roda for the files it needs and reads
 * fixed-width fields with campo by 1-based column and length. The tests cover filtering by month,
 * entity and destination unit, ordering and numbering of records, the destination unit being
 * passed as a value rather than as SQL text, control characters in the data being flattened inside
 * a record, and the no-data status of a month without bids.
 */
#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Catalogo.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Licitacao.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// Request names and output names are kept in the same order, so roda gets the first list and the
// status and no-data checks read the second.
const QStringList arquivosLicitacao{u("LICITACA.TXT"), u("PUBLIC.TXT"), u("ITEMLIC.TXT"),
                                    u("COTACAO.TXT")};
const QStringList nomesLicitacao{u("Licitaca.txt"), u("PubLic.txt"), u("ItemLic.txt"),
                                 u("Cotacao.txt")};

class LicitacaoTest : public test::ExecucaoTest {
protected:
    LicitacaoTest() : ExecucaoTest(amostraCom({u("sample-2013-licitacoes.sql")})) {}
};

} // namespace

// A plain TEST with no fixture, because the three converters work on values alone and need no
// database.
TEST(Licitacao, CodeTables)
{
    // Matching is exact: lower case "pp01", the trailing space of "PP01 ", an unknown code and the
    // empty string all give an empty code.
    const std::pair<const char *, const char *> modalidades[] = {
        {"CON4", "1"},  {"CON7", "2"},  {"CCO2", "5"},  {"CCO5", "6"},
        {"TOM3", "10"}, {"TOM6", "12"}, {"PP01", "14"}, {"PE01", "15"},
        {"pp01", ""},   {"DIS1", ""},   {"", ""},       {"PP01 ", ""}};
    for (const auto &[modlic, codigo] : modalidades)
        EXPECT_EQ(ModalidadeLicitacao(u(modlic)), u(codigo)) << modlic;

    // Matching is also case- and accent-sensitive here: upper case and "Preço" with a cedilla fall
    // outside the table.
    const std::pair<const char *, const char *> julgamentos[] = {{"Menor Preco Unitario", "3"},
                                                                 {"Menor Preco Global", "2"},
                                                                 {"Melhor Tecnica", "4"},
                                                                 {"Tecnica e Preco", "7"},
                                                                 {"MENOR PRECO GLOBAL", ""},
                                                                 {"Menor Preço Global", ""},
                                                                 {"", ""}};
    for (const auto &[discr7, codigo] : julgamentos)
        EXPECT_EQ(TipoJulgamento(u(discr7)), u(codigo)) << discr7;

    // In these cases a first value of 1 gives "1" whatever the price. A first value of 0 with a
    // zero price, or two nulls, gives "6". A positive price with a first value other than 1 gives
    // "2". The Cotacao test expects the same "2" and "6" for the lost and the zero quotations.
    EXPECT_EQ(StatusCotacao(1, 0.0), u("1"));
    EXPECT_EQ(StatusCotacao(1, 12.5), u("1"));
    EXPECT_EQ(StatusCotacao(0, 0.0), u("6"));
    EXPECT_EQ(StatusCotacao(QVariant(), QVariant()), u("6"));
    EXPECT_EQ(StatusCotacao(0, 0.01), u("2"));
    EXPECT_EQ(StatusCotacao(2, 18.4), u("2"));
}

TEST_F(LicitacaoTest, BidsOfTheMainEntityClosedInTheMonth)
{
    const auto g = roda(arquivosLicitacao);
    const QStringList linhas = registros(*g, u("Licitaca.txt"));
    // Bids 012, 020 and 030: the dispensation, the bid not adjudicated, the
    // republication without a closing date, February and the Fund's bids stay
    // out; a bid with cost centres of two destination units comes once.
    ASSERT_EQ(linhas.size(), 3);
    // Every Licitaca record is 605 chars; the file itself adds CR LF after each one.
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 605);

    // Taking every line for the number padded to 36 proves that the bid with cost centres in two
    // destination units is written only once.
    const QStringList b012 = registrosCom(linhas, 5, comBrancos("012/2013", 36));
    ASSERT_EQ(b012.size(), 1);
    const QString l = b012.first();
    // Triples of start column, length and expected value. Column 463 holds the modality code
    // right-justified in two chars, column 521 starts with the judgment code, and column 540 holds
    // the date that stays blank for the bid that is not homologated.
    esperaCampos(
        l, {{1, 4, u("1701")},
            {41, 8, u("04032013")},
            {49, 8, brancos(8)},
            {57, 40, comBrancos("ED. 2452013", 40)},
            {97, 50, brancos(50)},
            {147, 300,
             comBrancos("AQUISICAO DE MATERIAL DE EXPEDIENTE:RESMAS DE PAPEL A4 E CANETAS", 300)},
            {447, 16, brancos(16)},
            {463, 2, u(" 1")},
            {465, 18, brancos(18)},
            {483, 16, comBrancos("03452013", 16)},
            {499, 6, u("201303")},
            {505, 16, u("0000000000360000")},
            {521, 3, u("391")},
            {524, 16, brancos(16)},
            {540, 8, u("05032013")},
            {548, 50, brancos(50)},
            {598, 8, u("05032013")}});

    // PP01 judged "Menor Preco Global", not homologated; CON7 "Melhor Tecnica".
    const QString b020 = registroCom(linhas, 5, u("020/2013"));
    ASSERT_FALSE(b020.isEmpty());
    // "14" and " 2" are the codes that ModalidadeLicitacao gives for PP01 and CON7; "2" and "4"
    // are those of TipoJulgamento for the two criteria.
    EXPECT_EQ(campo(b020, 463, 2), u("14"));
    EXPECT_EQ(campo(b020, 521, 1), u("2"));
    EXPECT_EQ(campo(b020, 540, 8), brancos(8));
    EXPECT_EQ(campo(b020, 41, 8), u("18032013"));
    const QString b030 = registroCom(linhas, 5, u("030/2013"));
    ASSERT_FALSE(b030.isEmpty());
    EXPECT_EQ(campo(b030, 463, 2), u(" 2"));
    EXPECT_EQ(campo(b030, 521, 1), u("4"));

    // Running all four files together should log no error, and each of them should end as
    // generated.
    EXPECT_TRUE(g->erros().empty());
    for (const QString &arquivo : nomesLicitacao)
        EXPECT_EQ(statusDe(*g, arquivo), StatusGerado) << arquivo.toStdString();
}

TEST_F(LicitacaoTest, PublicationsNumberedInFileOrder)
{
    const auto g = roda({u("PUBLIC.TXT")});
    const QStringList linhas = registros(*g, u("PubLic.txt"));
    // Bid 020 was published twice; 030 and 031 in February.
    ASSERT_EQ(linhas.size(), 3);
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas.at(i).size(), 110);
        EXPECT_EQ(campo(linhas.at(i), 37, 4), u("1701"));
        // The sequence at column 49 is the record's position in the file, right-justified in six
        // chars, so the first line is "     1".
        EXPECT_EQ(campo(linhas.at(i), 49, 6), QString::number(i + 1).rightJustified(6, u' '));
        EXPECT_EQ(campo(linhas.at(i), 105, 6), u("201303"));
    }
    // PubLic puts the bid number first, at column 1, whereas the other files start with the entity
    // code.
    const QString p012 = registroCom(linhas, 1, comBrancos("012/2013", 36));
    EXPECT_EQ(campo(p012, 41, 8), u("01032013"));
    EXPECT_EQ(campo(p012, 55, 50), comBrancos("DIARIO OFICIAL DO MUNICIPIO", 50));
    const QStringList p020 = registrosCom(linhas, 1, comBrancos("020/2013", 36));
    ASSERT_EQ(p020.size(), 2);
    // The order of the two publications of 020 is not fixed, so their date-and-vehicle slices are
    // sorted first. Dates are DDMMYYYY within one month, so "04032013" sorts before "11032013".
    QStringList veiculos{campo(p020.at(0), 41, 64).trimmed(), campo(p020.at(1), 41, 64).trimmed()};
    veiculos.sort();
    EXPECT_EQ(campo(veiculos.at(0), 1, 8), u("04032013"));
    EXPECT_EQ(campo(veiculos.at(0), 15, 50).trimmed(), u("DIARIO OFICIAL DO MUNICIPIO"));
    EXPECT_EQ(campo(veiculos.at(1), 1, 8), u("11032013"));
    EXPECT_EQ(campo(veiculos.at(1), 15, 50).trimmed(), u("JORNAL O SERRANO"));
}

TEST_F(LicitacaoTest, ItemsByItemAndLotsOfGlobalBids)
{
    const auto g = roda({u("ITEMLIC.TXT")});
    const QStringList linhas = registros(*g, u("ItemLic.txt"));
    // Two lots of 020; the items of 012 (quoted by two suppliers, written
    // once), 005 (dispensation), 030 and 031 (not adjudicated).
    ASSERT_EQ(linhas.size(), 7);
    // Lots of the global bid 020 have a blank unit. Descriptions are cut to 60 chars, which drops
    // the end of the pen description. A record is 4 + 36 + 6 + 60 + 8 + 16 + 6 + 3 = 139 chars.
    const struct {
        const char *numlic, *item, *descricao, *data, *quantidade, *unidade;
    } casos[] = {
        {"020/2013", "     1", "LOTE 1 LIMPEZA GERAL", "18032013", "0000000000015050", "   "},
        {"020/2013", "     2", "LOTE 2", "18032013", "0000000000002000", "   "},
        {"012/2013", "     1", "PAPEL SULFITE A4 75G, RESMA COM 500 FOLHAS", "04032013",
         "0000000000020000", "PCT"},
        {"012/2013", "     2", "CANETA ESFEROGRAFICA AZUL, CAIXA COM 50 UNIDADES, PONTA MEDI",
         "04032013", "0000000000001000", "CX "},
        {"005/2013", "     1", "PAPEL SULFITE A4 75G, RESMA COM 500 FOLHAS", "12032013",
         "0000000000000500", "PCT"},
        {"030/2013", "     1", "SERVICO DE PROJETO ARQUITETONICO", "27032013", "0000000000000100",
         "SV "},
        {"031/2013", "     1", "CANETA ESFEROGRAFICA AZUL, CAIXA COM 50 UNIDADES, PONTA MEDI",
         "28032013", "0000000000000300", "CX "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numlic) + " " + c.item);
        QString l;
        // A bid has several items, so the line is picked among the bid's lines by the item number
        // at column 41; a missing item leaves l empty and fails the next check.
        for (const QString &x : registrosCom(linhas, 5, comBrancos(c.numlic, 36)))
            if (campo(x, 41, 6) == u(c.item))
                l = x;
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.size(), 139);
        EXPECT_EQ(campo(l, 1, 4), u("1701"));
        EXPECT_EQ(campo(l, 47, 60), comBrancos(c.descricao, 60));
        EXPECT_EQ(campo(l, 107, 8), u(c.data));
        EXPECT_EQ(campo(l, 115, 16), u(c.quantidade));
        EXPECT_EQ(campo(l, 131, 6), u("201303"));
        EXPECT_EQ(campo(l, 137, 3), u(c.unidade));
    }
}

TEST_F(LicitacaoTest, QuotationsOfAdjudicatedBids)
{
    const auto g = roda({u("COTACAO.TXT")});
    const QStringList linhas = registros(*g, u("Cotacao.txt"));
    // Ordered by bid, supplier and item; a lot of a global bid is one line
    // with the lot number and the lot's final total.
    const struct {
        const char *numlic;
        QString documento;
        const char *item, *status, *preco;
    } esperados[] = {
        {"005/2013", cpfFornecedor2, "     1", "1", "0000000000001900"},
        {"012/2013", cnpjFornecedor1, "     1", "1", "0000000000001725"},
        {"012/2013", cnpjFornecedor1, "     2", "1", "0000000000003250"},
        {"012/2013", cpfFornecedor2, "     1", "2", "0000000000001840"}, // lost with a price
        {"012/2013", cpfFornecedor2, "     2", "6", "0000000000000000"}, // quoted 0
        {"020/2013", cnpjFornecedor1, "     1", "1", "0000000000065400"},
        {"020/2013", cnpjFornecedor1, "     2", "1", "0000000000008040"},
        {"030/2013", cnpjFornecedor3, "     1", "1", "0000000000950000"},
    };
    // Records are checked by index, so both the count and the order (bid, supplier, item) must
    // match exactly.
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(l.size(), 115);
        // Layout of a 115-char record: 36 for the number, 4 for the entity, 14 for the document, 6
        // for the item, 32 blanks, 1 for the status, 6 for the competence and 16 for the price.
        EXPECT_EQ(campo(l, 1, 36), comBrancos(e.numlic, 36));
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 14), e.documento);
        EXPECT_EQ(campo(l, 55, 6), u(e.item));
        EXPECT_EQ(campo(l, 61, 32), brancos(32));
        EXPECT_EQ(campo(l, 93, 1), u(e.status));
        EXPECT_EQ(campo(l, 94, 6), u("201303"));
        EXPECT_EQ(campo(l, 100, 16), u(e.preco));
    }
    EXPECT_TRUE(errosDe(*g, u("Cotacao.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("Cotacao.txt")), StatusGerado);
}

TEST_F(LicitacaoTest, MainEntityIgnoresTheDestinationUnit)
{
    const auto semDestino = roda(arquivosLicitacao);
    // For the main entity the destination unit must not filter anything, so a run with "99" has to
    // produce the same four files.
    entrada.destino = u("99");
    const auto comDestino = roda(arquivosLicitacao);
    esperaArquivosIguais(*semDestino, *comDestino, nomesLicitacao);
}

TEST_F(LicitacaoTest, OtherEntitiesSeeOnlyTheirDestinationUnit)
{
    // Switches to the health fund with destination "01". The block that follows shows that another
    // entity sees only the bids of its own unit.
    escolheFundoDeSaude(u("01"));
    {
        const auto g = roda(arquivosLicitacao);
        ASSERT_EQ(g->erroFatal(), QString());
        const QStringList lic = registros(*g, u("Licitaca.txt"));
        ASSERT_EQ(lic.size(), 1);
        const QString l = lic.first();
        // The apostrophe of the number is written as it is; a criterion
        // outside the court's table leaves its field blank.
        EXPECT_EQ(campo(l, 5, 36), comBrancos("15'2013", 36));
        EXPECT_EQ(campo(l, 57, 40), brancos(40));
        EXPECT_EQ(campo(l, 147, 300).trimmed(), u("PROJETO ARQUITETONICO DO POSTO DE SAUDE"));
        EXPECT_EQ(campo(l, 463, 2), u("10"));
        EXPECT_EQ(campo(l, 483, 16), brancos(16));
        EXPECT_EQ(campo(l, 505, 16), u("0000000004500000"));
        EXPECT_EQ(campo(l, 521, 3), u(" 91"));
        EXPECT_EQ(campo(l, 540, 8), u("21032013"));

        const QStringList pub = registros(*g, u("PubLic.txt"));
        ASSERT_EQ(pub.size(), 1);
        // The first 54 chars are the number padded to 36, then "1701", the date "05032013" and the
        // sequence "     1".
        EXPECT_EQ(campo(pub.first(), 1, 54), comBrancos("15'2013", 36) + u("170105032013     1"));
        EXPECT_EQ(campo(pub.first(), 55, 50), comBrancos("DIARIO OFICIAL DO ESTADO", 50));

        // Judged by lot in lower case: the lot of the current session, with
        // no description of its own.
        const QStringList itens = registros(*g, u("ItemLic.txt"));
        ASSERT_EQ(itens.size(), 1);
        // The lot line has its own number and "LOTE 1" as its description, followed by the date
        // "20032013", the quantity, the competence "201303" and three blank unit chars.
        EXPECT_EQ(itens.first(), u("1701") + comBrancos("15'2013", 36) + u("     1") +
                                     comBrancos("LOTE 1", 60) +
                                     u("200320130000000000000100201303") + brancos(3));

        const QStringList cot = registros(*g, u("Cotacao.txt"));
        ASSERT_EQ(cot.size(), 1);
        EXPECT_EQ(cot.first(), comBrancos("15'2013", 36) + u("1701") + u("12345678000100") +
                                   u("     1") + brancos(32) + u("1201303") +
                                   u("0000000004400000"));
    }
    {
        // The same entity with unit "02" picks a different bid, 021/2013, with another modality
        // and criterion.
        entrada.destino = u("02");
        const auto g = roda(arquivosLicitacao);
        const QStringList lic = registros(*g, u("Licitaca.txt"));
        ASSERT_EQ(lic.size(), 1);
        EXPECT_EQ(campo(lic.first(), 5, 36), comBrancos("021/2013", 36));
        EXPECT_EQ(campo(lic.first(), 463, 2), u(" 5"));
        EXPECT_EQ(campo(lic.first(), 521, 1), u("7"));
        EXPECT_EQ(campo(lic.first(), 57, 40), comBrancos("PAG. 12", 40));
        const QStringList itens = registros(*g, u("ItemLic.txt"));
        ASSERT_EQ(itens.size(), 1);
        EXPECT_EQ(campo(itens.first(), 47, 60), comBrancos("LUVA DE PROCEDIMENTO", 60));
        // Quantity (16), competence (6) and the 3-char unit field, read together from column 115.
        EXPECT_EQ(campo(itens.first(), 115, 25), u("0000000000003000201303CAI"));
        EXPECT_EQ(registros(*g, u("PubLic.txt")).size(), 1);
        EXPECT_EQ(registros(*g, u("Cotacao.txt")).size(), 1);
    }
}

TEST_F(LicitacaoTest, DestinationUnitIsAValueNotSql)
{
    entrada.empresa = u("3");
    // A code longer than the column, and one that would close the quote.
    for (const char *destino : {"01' OR ''='", "01234567890123", "03"}) {
        SCOPED_TRACE(destino);
        entrada.destino = u(destino);
        const auto g = roda(arquivosLicitacao);
        // Neither the quoting string nor the over-long code may break the query: the run has no
        // fatal error and finds no data for entity "3".
        EXPECT_EQ(g->erroFatal(), QString());
        esperaSemDados(*g, nomesLicitacao);
    }
}

TEST_F(LicitacaoTest, LineBreaksInTheDataNeverSplitARecord)
{
    // A process number typed with a line break, a publication number with a
    // tab:
    // each record stays one line of its length, and the file is generated.
    executa(u("UPDATE CADLIC SET NUMPRO = '0345' || ASCII_CHAR(13) || ASCII_CHAR(10) || '2013', "
              "NROPUBL = 'ED.' || ASCII_CHAR(9) || '245/2013' WHERE PROCLIC = '012/2013'"));
    const auto g = roda({u("LICITACA.TXT")});
    EXPECT_EQ(g->erroFatal(), QString());
    const QByteArray b = bytes(*g, u("Licitaca.txt"));
    // Splitting on LF gives four pieces: three records, each ending in CR, and the empty rest
    // after the last LF.
    const QList<QByteArray> linhas = b.split('\n');
    ASSERT_EQ(linhas.size(), 4); // three records and what follows the last CR LF
    for (qsizetype i = 0; i < 3; ++i) {
        // 605 chars of record plus its CR. Any stray CR or tab from the data would change the
        // length or the counts checked below.
        EXPECT_EQ(linhas[i].size(), 606) << i; // the record and its CR
        EXPECT_TRUE(linhas[i].endsWith('\r'));
        EXPECT_EQ(linhas[i].count('\r'), 1);
        EXPECT_FALSE(linhas[i].contains('\t'));
    }
    const QStringList b012 =
        registrosCom(registros(*g, u("Licitaca.txt")), 5, comBrancos("012/2013", 36));
    ASSERT_EQ(b012.size(), 1);
    // mid is 0-based, so mid(56, 40) is column 57. The tab comes out as a space and the slash is
    // dropped, giving the same value as the sample without the update. The CR LF in the process
    // number becomes a single space.
    EXPECT_EQ(b012.first().mid(56, 40), comBrancos("ED. 2452013", 40));
    EXPECT_EQ(b012.first().mid(482, 16), comBrancos("0345 2013", 16));
    ASSERT_FALSE(g->linhasStatus().empty());
    EXPECT_EQ(g->linhasStatus().front().status, StatusGerado);
}

TEST_F(LicitacaoTest, MonthWithoutBidsLeavesNoFiles)
{
    // June has no bids in the sample, so all four files end with no data.
    entrada.mes = 6;
    const auto g = roda(arquivosLicitacao);
    esperaSemDados(*g, nomesLicitacao);
}
