#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Participantes.h"

#include <QFile>

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::campo;
using tcerj::test::errosDe;
using tcerj::test::statusDe;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}
QString esp(int n)
{
    return QString(n, u' ');
}
QString pad(const char *s, int largura)
{
    return u(s).leftJustified(largura, u' ');
}

const QStringList arquivosParticipantes{u("CONVLICT.TXT"), u("PARTLIC.TXT"), u("CPARTLIC.TXT")};
const char *const nomesArquivos[] = {"ConvLict.txt", "PartLic.txt", "CpartLic.txt"};

const QString cnpj1 = u("11222333000181");
const QString cpf2 = u("52998224725   ");
const QString cnpj3 = u("12345678000100");

class ParticipantesTest : public test::ExecucaoTest {
protected:
    ParticipantesTest()
        : ExecucaoTest({u("sample-2013.sql"), u("sample-2013-execucao.sql"),
                        u("sample-2013-licitacoes.sql"), u("sample-2013-participantes.sql")})
    {}
};

} // namespace

TEST(Participantes, QualifiedFlag)
{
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
        {"005/2013", "1", cpf2, "JOSE CARLOS DA SILVA", "        "},
        {"012/2013", "2", cnpj1, "PAPELARIA CENTRAL LTDA", "01032013"},
        {"012/2013", "1", cpf2, "JOSE CARLOS DA SILVA", "01032013"},
        {"020/2013", "2", cnpj1, "PAPELARIA CENTRAL LTDA", "04032013"},
        {"030/2013", "2", cnpj3, "CONSTRUTORA SERRA AZUL SA", "25022013"},
    };
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(l.size(), 119);
        EXPECT_EQ(campo(l, 1, 36), pad(e.numlic, 36));
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 1), u(e.tipo));
        EXPECT_EQ(campo(l, 42, 14), e.documento);
        EXPECT_EQ(campo(l, 56, 50), pad(e.nome, 50));
        EXPECT_EQ(campo(l, 106, 8), u(e.publicacao));
        EXPECT_EQ(campo(l, 114, 6), u("201303"));
    }

    // The invalid CNPJ is logged and marks the file; its line is written.
    const auto erros = errosDe(*g, u("ConvLict.txt"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros.front().seq, 19);
    EXPECT_EQ(erros.front().id, u("3"));
    EXPECT_EQ(erros.front().erro, u("CPF/CNPJ INVALIDO (COD. 3)"));
    EXPECT_EQ(erros.front().solucao,
              u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"));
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
        {"012/2013", "2", cnpj1, "PAPELARIA CENTRAL LTDA.", "S"},
        {"012/2013", "1", cpf2, "JOSE CARLOS DA SILVA", "N"},
        {"020/2013", "2", cnpj1, "PAPELARIA CENTRAL LTDA.", "S"},
        {"020/2013", "2", cnpj3, "CONSTRUTORA SERRA AZUL SA CONSORCIO SERRA AZUL E A", "N"},
        {"030/2013", "2", cnpj3, "CONSTRUTORA SERRA AZUL SA", "S"},
        {"030/2013", "1", esp(14), "MARIA DAVILA SANTOS", "N"},
        {"031/2013", "1", cpf2, "JOSE CARLOS DA SILVA", "S"},
    };
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(l.size(), 127);
        EXPECT_EQ(campo(l, 1, 36), pad(e.numlic, 36));
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 1), u(e.tipo));
        EXPECT_EQ(campo(l, 42, 14), e.documento);
        EXPECT_EQ(campo(l, 56, 1), u("3"));
        EXPECT_EQ(campo(l, 57, 50), pad(e.nome, 50));
        EXPECT_EQ(campo(l, 107, 14), esp(14));
        EXPECT_EQ(campo(l, 121, 6), u("201303"));
        EXPECT_EQ(campo(l, 127, 1), u(e.habilitado));
    }

    // Invalid or missing documents are logged, once per supplier, but the
    // file keeps its status.
    const auto erros = errosDe(*g, u("PartLic.txt"));
    ASSERT_EQ(erros.size(), 2u);
    const QString solucao =
        u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" ");
    EXPECT_EQ(erros.at(0).seq, 45);
    EXPECT_EQ(erros.at(0).id, u("3"));
    EXPECT_EQ(erros.at(0).erro, u("CPF/CNPJ INVALIDO (COD. 3)"));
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
    const QString crf =
        u("03") + u("01022013") + pad("CRF 2013020199887766554433221100ABCD", 36) + esp(8);
    const QString cnd2012 = u("01") + u("01122012") + pad("CND 0987/2012", 36) + u("30052013");
    const QString cnd2013 = u("01") + u("10012013") + pad("CND 0001/2013", 36) + u("09072013");
    const QString cndt = u("02") + u("01032013") + pad("CNDT 123/2013", 36) + u("28082013");
    const QString fgts = pad("Certificado de Regularidade do FGTS ", 36);
    const QString federal = pad("Certidão Negativa Federal", 36);
    const struct {
        const char *numlic;
        QString documento, certidao, descricao;
    } esperados[] = {
        {"012/2013", cnpj1, cnd2012, federal},
        {"012/2013", cnpj1, cnd2013, federal},
        {"012/2013", cnpj1, crf, fgts},
        {"020/2013", cnpj1, cnd2012, federal},
        {"020/2013", cnpj1, cnd2013, federal},
        {"020/2013", cnpj1, crf, fgts},
        {"020/2013", cnpj3, cndt, pad("Certidão Trabalhista", 36)},
        {"030/2013", cnpj3, cndt, pad("Certidão Trabalhista", 36)},
    };
    ASSERT_EQ(linhas.size(), int(std::size(esperados)));
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const QString &l = linhas.at(int(i));
        const auto &e = esperados[i];
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(l.size(), 150);
        EXPECT_EQ(campo(l, 1, 36), pad(e.numlic, 36));
        EXPECT_EQ(campo(l, 37, 4), u("1701"));
        EXPECT_EQ(campo(l, 41, 14), e.documento);
        EXPECT_EQ(campo(l, 55, 54), e.certidao);
        EXPECT_EQ(campo(l, 109, 6), u("201303"));
        EXPECT_EQ(campo(l, 115, 36), e.descricao);
    }
    EXPECT_TRUE(errosDe(*g, u("CpartLic.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("CpartLic.txt")), StatusGerado);
}

TEST_F(ParticipantesTest, MainEntityIgnoresTheDestinationUnit)
{
    const auto semDestino = roda(arquivosParticipantes);
    entrada.destino = u("99");
    const auto comDestino = roda(arquivosParticipantes);
    for (const char *arquivo : nomesArquivos) {
        SCOPED_TRACE(arquivo);
        const QByteArray esperado = bytes(*semDestino, u(arquivo));
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(bytes(*comDestino, u(arquivo)), esperado);
    }
}

TEST_F(ParticipantesTest, OtherEntitiesSeeOnlyTheirDestinationUnit)
{
    entrada.empresa = u("3");
    entrada.nomeEmpresa = u("FUNDO MUNICIPAL DE SAÚDE");
    entrada.destino = u("01");
    {
        const auto g = roda(arquivosParticipantes);
        ASSERT_EQ(g->erroFatal(), QString());
        const QString numero = pad("15'2013", 36) + u("1701");
        EXPECT_EQ(registros(*g, u("ConvLict.txt")),
                  QStringList{numero + u("2") + cnpj3 + pad("CONSTRUTORA SERRA AZUL SA", 50) +
                              u("05032013201303")});
        EXPECT_EQ(registros(*g, u("PartLic.txt")),
                  QStringList{numero + u("2") + cnpj3 + u("3") +
                              pad("CONSTRUTORA SERRA AZUL SA", 50) + esp(14) + u("201303S")});
        EXPECT_EQ(registros(*g, u("CpartLic.txt")),
                  QStringList{numero + cnpj3 + u("02") + u("01032013") + pad("CNDT 123/2013", 36) +
                              u("28082013") + u("201303") + pad("Certidão Trabalhista", 36)});
        EXPECT_EQ(statusDe(*g, u("ConvLict.txt")), StatusComErros);
    }
    {
        entrada.destino = u("02");
        const auto g = roda(arquivosParticipantes);
        for (const char *arquivo : {"ConvLict.txt", "PartLic.txt"}) {
            const QStringList linhas = registros(*g, u(arquivo));
            ASSERT_EQ(linhas.size(), 1) << arquivo;
            EXPECT_EQ(campo(linhas.first(), 1, 36), pad("021/2013", 36));
            EXPECT_EQ(campo(linhas.first(), 42, 14), cnpj1);
        }
        EXPECT_EQ(registros(*g, u("CpartLic.txt")).size(), 3);
        for (const char *arquivo : nomesArquivos)
            EXPECT_EQ(statusDe(*g, u(arquivo)), StatusGerado) << arquivo;
    }
}

TEST_F(ParticipantesTest, DestinationUnitIsAValueNotSql)
{
    entrada.empresa = u("3");
    for (const char *destino : {"01' OR ''='", "01234567890123", "03"}) {
        SCOPED_TRACE(destino);
        entrada.destino = u(destino);
        const auto g = roda(arquivosParticipantes);
        EXPECT_EQ(g->erroFatal(), QString());
        for (const char *arquivo : nomesArquivos) {
            EXPECT_EQ(statusDe(*g, u(arquivo)), StatusSemDados) << arquivo;
            EXPECT_FALSE(QFile::exists(g->CaminhoArquivos + u(arquivo))) << arquivo;
        }
    }
}

TEST_F(ParticipantesTest, MonthWithoutBidsLeavesNoFiles)
{
    entrada.mes = 6;
    const auto g = roda(arquivosParticipantes);
    for (const char *arquivo : nomesArquivos) {
        EXPECT_EQ(statusDe(*g, u(arquivo)), StatusSemDados) << arquivo;
        EXPECT_FALSE(QFile::exists(g->CaminhoArquivos + u(arquivo))) << arquivo;
    }
    EXPECT_TRUE(g->erros().empty());
}
