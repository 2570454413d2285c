/*
 * Checks the three fixed-width bid-participant files generated from the 2013 bids and participants
 * samples. Each test calls roda with the upper-case file requests, then reads the output back
 * under the mixed-case names and slices each line with campo by 1-based start and width. The
 * padded expectations come from comBrancos and brancos. Error rows and per-file status are checked
 * next to the lines. Some tests change the shared entrada (entity, destination unit, month) before
 * a run, and a later run within the same test sees that change.
 */
#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Participantes.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// The generator is asked for these upper-case names, while results are read under the names in the
// next list, which follow the same order.
const QStringList arquivosParticipantes{u("CONVLICT.TXT"), u("PARTLIC.TXT"), u("CPARTLIC.TXT")};
const QStringList nomesParticipantes{u("ConvLict.txt"), u("PartLic.txt"), u("CpartLic.txt")};

class ParticipantesTest : public test::ExecucaoTest {
protected:
    // Every test starts from the same sample built from the bids script followed by the
    // participants script.
    ParticipantesTest()
        : ExecucaoTest(
              amostraCom({u("sample-2013-licitacoes.sql"), u("sample-2013-participantes.sql")}))
    {}
};

} // namespace

TEST(Participantes, QualifiedFlag)
{
    // Only an exact "A" yields "S". The lower-case, empty, trailing-space and doubled inputs below
    // all give "N", so Habilitado neither trims nor folds case.
    EXPECT_EQ(Habilitado(u("A")), u("S"));
    for (const char *status : {"a", "I", "", "A ", "AA"})
        EXPECT_EQ(Habilitado(u(status)), u("N")) << status;
}

TEST_F(ParticipantesTest, SuppliersQuotingInAdjudicatedBids)
{
    const auto g = roda(arquivosParticipantes);
    const QStringList linhas = registros(*g, u("ConvLict.txt"));
    // Ordered by bid and supplier; the dispensation counts, the bid not
    // adjudicated, February and the Fund's bids do not; a supplier quoting
    // several items of a bid comes once.
    const struct {
        const char *numlic;
        const char *tipo;
        QString documento;
        const char *nome, *publicacao;
    } esperados[] = {
        {"005/2013", "1", cpfFornecedor2, "JOSE CARLOS DA SILVA", "        "},
        {"012/2013", "2", cnpjFornecedor1, "PAPELARIA CENTRAL LTDA", "01032013"},
        {"012/2013", "1", cpfFornecedor2, "JOSE CARLOS DA SILVA", "01032013"},
        {"020/2013", "2", cnpjFornecedor1, "PAPELARIA CENTRAL LTDA", "04032013"},
        {"030/2013", "2", cnpjFornecedor3, "CONSTRUTORA SERRA AZUL SA", "25022013"},
    };
    // ASSERT rather than EXPECT, so the loop below never indexes past the lines actually produced.
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        // 119 is the end of the last field: it starts at 114 and is 6 wide, and 114 + 6 - 1 = 119.
        EXPECT_EQ(l.size(), 119);
        EXPECT_EQ(campo(l, 1, 36), comBrancos(e.numlic, 36));
        // The same four-character code 1701 appears at this position in every record of all three
        // files.
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 1), u(e.tipo));
        EXPECT_EQ(campo(l, 42, 14), e.documento);
        EXPECT_EQ(campo(l, 56, 50), comBrancos(e.nome, 50));
        // The publication date is written as ddmmyyyy. Bid 005/2013 has none, so it gets eight
        // blanks.
        EXPECT_EQ(campo(l, 106, 8), u(e.publicacao));
        // The year and month of the run, written as yyyymm.
        EXPECT_EQ(campo(l, 114, 6), u("201303"));
    }

    // The invalid CNPJ is logged and marks the file; its line is written.
    const auto erros = errosDe(*g, u("ConvLict.txt"));
    // The error is logged and the status becomes StatusComErros, yet the line with that CNPJ is
    // still among the five records checked above.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros.front().seq, 19);
    EXPECT_EQ(erros.front().id, u("3"));
    EXPECT_EQ(erros.front().erro, u("CPF/CNPJ INVALIDO (COD. 3)"));
    EXPECT_EQ(erros.front().solucao,
              u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"));
    // For this file a document error changes the file status. Compare PartLic.txt below, where the
    // same error code leaves it StatusGerado.
    EXPECT_EQ(statusDe(*g, u("ConvLict.txt")), StatusComErros);
}

TEST_F(ParticipantesTest, RegisteredParticipantsOfBidsClosedInTheMonth)
{
    const auto g = roda(arquivosParticipantes);
    const QStringList linhas = registros(*g, u("PartLic.txt"));
    // The registered name is written, not the supplier's; only "A" is
    // qualified; a bid closed but not adjudicated still lists its
    // participants.
    const struct {
        const char *numlic;
        const char *tipo;
        QString documento;
        const char *nome, *habilitado;
    } esperados[] = {
        {"012/2013", "2", cnpjFornecedor1, "PAPELARIA CENTRAL LTDA.", "S"},
        {"012/2013", "1", cpfFornecedor2, "JOSE CARLOS DA SILVA", "N"},
        {"020/2013", "2", cnpjFornecedor1, "PAPELARIA CENTRAL LTDA.", "S"},
        {"020/2013", "2", cnpjFornecedor3, "CONSTRUTORA SERRA AZUL SA CONSORCIO SERRA AZUL E A",
         "N"},
        {"030/2013", "2", cnpjFornecedor3, "CONSTRUTORA SERRA AZUL SA", "S"},
        {"030/2013", "1", brancos(14), "MARIA DAVILA SANTOS", "N"},
        {"031/2013", "1", cpfFornecedor2, "JOSE CARLOS DA SILVA", "S"},
    };
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        // 127 = the 6-wide year-month at 121 (ending at 126) plus the one-character qualified flag
        // at 127.
        EXPECT_EQ(l.size(), 127);
        EXPECT_EQ(campo(l, 1, 36), comBrancos(e.numlic, 36));
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 1), u(e.tipo));
        EXPECT_EQ(campo(l, 42, 14), e.documento);
        // Constant "3" at position 56, which shifts the name one column right compared with
        // ConvLict.txt.
        EXPECT_EQ(campo(l, 56, 1), u("3"));
        EXPECT_EQ(campo(l, 57, 50), comBrancos(e.nome, 50));
        // A 14-character field that is always blank in this sample.
        EXPECT_EQ(campo(l, 107, 14), brancos(14));
        EXPECT_EQ(campo(l, 121, 6), u("201303"));
        EXPECT_EQ(campo(l, 127, 1), u(e.habilitado));
    }

    // Invalid or missing documents are logged, once per supplier, but the
    // file keeps its status.
    const auto erros = errosDe(*g, u("PartLic.txt"));
    // Both errors carry sequence 45, one with id "3" and one with id "5". The participant with a
    // blank document, Maria Davila Santos, still gets a line.
    ASSERT_EQ(erros.size(), 2u);
    const QString solucao =
        u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" ");
    EXPECT_EQ(erros.at(0).seq, 45);
    EXPECT_EQ(erros.at(0).id, u("3"));
    EXPECT_EQ(erros.at(0).erro, u("CPF/CNPJ INVALIDO (COD. 3)"));
    // This solution text ends with a closing quote and a trailing space, unlike the ConvLict.txt
    // text checked above, so the comparison is exact.
    EXPECT_EQ(erros.at(0).solucao, solucao);
    EXPECT_EQ(erros.at(1).seq, 45);
    EXPECT_EQ(erros.at(1).id, u("5"));
    EXPECT_EQ(erros.at(1).erro, u("CPF/CNPJ INVALIDO (COD. 5)"));
    EXPECT_EQ(statusDe(*g, u("PartLic.txt")), StatusGerado);
}

TEST_F(ParticipantesTest, EveryCertificateOfEveryParticipant)
{
    const auto g = roda(arquivosParticipantes);
    const QStringList linhas = registros(*g, u("CpartLic.txt"));
    // Ordered by bid, supplier, type and issue date; numbers and
    // descriptions as stored, cut to their fields.
    const QString crf = u("03") + u("01022013") +
                        comBrancos("CRF 2013020199887766554433221100ABCD", 36) + brancos(8);
    // Each certificate block is 54 characters: a two-digit type, the issue date, the number padded
    // to 36, then the validity date. The CRF block above has blanks in place of that date.
    const QString cnd2012 =
        u("01") + u("01122012") + comBrancos("CND 0987/2012", 36) + u("30052013");
    const QString cnd2013 =
        u("01") + u("10012013") + comBrancos("CND 0001/2013", 36) + u("09072013");
    const QString cndt = u("02") + u("01032013") + comBrancos("CNDT 123/2013", 36) + u("28082013");
    // The trailing space inside the stored description is kept and counts toward the 36.
    const QString fgts = comBrancos("Certificado de Regularidade do FGTS ", 36);
    const QString federal = comBrancos("Certidão Negativa Federal", 36);
    const struct {
        const char *numlic;
        QString documento, certidao, descricao;
    } esperados[] = {
        {"012/2013", cnpjFornecedor1, cnd2012, federal},
        {"012/2013", cnpjFornecedor1, cnd2013, federal},
        {"012/2013", cnpjFornecedor1, crf, fgts},
        {"020/2013", cnpjFornecedor1, cnd2012, federal},
        {"020/2013", cnpjFornecedor1, cnd2013, federal},
        {"020/2013", cnpjFornecedor1, crf, fgts},
        {"020/2013", cnpjFornecedor3, cndt, comBrancos("Certidão Trabalhista", 36)},
        {"030/2013", cnpjFornecedor3, cndt, comBrancos("Certidão Trabalhista", 36)},
    };
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        // 150 = the 36-wide description starting at 115, since 115 + 36 - 1 = 150.
        EXPECT_EQ(l.size(), 150);
        EXPECT_EQ(campo(l, 1, 36), comBrancos(e.numlic, 36));
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 14), e.documento);
        // The whole 54-character certificate block is compared at once, covering positions 55 to
        // 108.
        EXPECT_EQ(campo(l, 55, 54), e.certidao);
        EXPECT_EQ(campo(l, 109, 6), u("201303"));
        EXPECT_EQ(campo(l, 115, 36), e.descricao);
    }
    // CpartLic.txt records no document errors, even though the same suppliers are flagged in the
    // other two files.
    EXPECT_TRUE(errosDe(*g, u("CpartLic.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("CpartLic.txt")), StatusGerado);
}

TEST_F(ParticipantesTest, MainEntityIgnoresTheDestinationUnit)
{
    // Two runs on the same database, with only entrada.destino changed between them. The outputs
    // must match file by file.
    const auto semDestino = roda(arquivosParticipantes);
    entrada.destino = u("99");
    const auto comDestino = roda(arquivosParticipantes);
    esperaArquivosIguais(*semDestino, *comDestino, nomesParticipantes);
}

TEST_F(ParticipantesTest, OtherEntitiesSeeOnlyTheirDestinationUnit)
{
    // Switches the run to the Fund entity with "01" as argument. This setting stays in effect for
    // the second block below.
    escolheFundoDeSaude(u("01"));
    {
        const auto g = roda(arquivosParticipantes);
        // An empty fatal error means the run completed. The record checks that follow depend on
        // it.
        ASSERT_EQ(g->erroFatal(), QString());
        // The bid number holds an apostrophe, and it comes through verbatim into all three files.
        const QString numero = comBrancos("15'2013", 36) + u("1701");
        // Each whole line is compared: number and code, type "2", CNPJ, name padded to 50,
        // publication date 05032013, then 201303.
        EXPECT_EQ(registros(*g, u("ConvLict.txt")),
                  QStringList{numero + u("2") + cnpjFornecedor3 +
                              comBrancos("CONSTRUTORA SERRA AZUL SA", 50) + u("05032013201303")});
        EXPECT_EQ(registros(*g, u("PartLic.txt")),
                  QStringList{numero + u("2") + cnpjFornecedor3 + u("3") +
                              comBrancos("CONSTRUTORA SERRA AZUL SA", 50) + brancos(14) +
                              u("201303S")});
        EXPECT_EQ(registros(*g, u("CpartLic.txt")),
                  QStringList{numero + cnpjFornecedor3 + u("02") + u("01032013") +
                              comBrancos("CNDT 123/2013", 36) + u("28082013") + u("201303") +
                              comBrancos("Certidão Trabalhista", 36)});
        // The Fund's ConvLict.txt still ends StatusComErros, while its single line is written.
        EXPECT_EQ(statusDe(*g, u("ConvLict.txt")), StatusComErros);
    }
    {
        // Same entity as the block above, now with destination "02". Only bid 021/2013 of supplier
        // 1 shows up there.
        entrada.destino = u("02");
        const auto g = roda(arquivosParticipantes);
        for (const char *arquivo : {"ConvLict.txt", "PartLic.txt"}) {
            const QStringList linhas = registros(*g, u(arquivo));
            ASSERT_EQ(linhas.size(), 1) << arquivo;
            EXPECT_EQ(campo(linhas.first(), 1, 36), comBrancos("021/2013", 36));
            EXPECT_EQ(campo(linhas.first(), 42, 14), cnpjFornecedor1);
        }
        // All three of supplier 1's certificates are listed for that single bid.
        EXPECT_EQ(registros(*g, u("CpartLic.txt")).size(), 3);
        // With destination "02" no error changes any status, so all three files end StatusGerado.
        for (const QString &arquivo : nomesParticipantes)
            EXPECT_EQ(statusDe(*g, arquivo), StatusGerado) << arquivo.toStdString();
    }
}

TEST_F(ParticipantesTest, DestinationUnitIsAValueNotSql)
{
    // For each destination, including one with quotes and one of 14 characters, the run must end
    // without a fatal error and without data.
    entrada.empresa = u("3");
    for (const char *destino : {"01' OR ''='", "01234567890123", "03"}) {
        SCOPED_TRACE(destino);
        entrada.destino = u(destino);
        const auto g = roda(arquivosParticipantes);
        EXPECT_EQ(g->erroFatal(), QString());
        esperaSemDados(*g, nomesParticipantes);
    }
}

TEST_F(ParticipantesTest, MonthWithoutBidsLeavesNoFiles)
{
    // June has no bids, so no file gets data and not even an error row is logged.
    entrada.mes = 6;
    const auto g = roda(arquivosParticipantes);
    esperaSemDados(*g, nomesParticipantes);
    EXPECT_TRUE(g->erros().empty());
}
