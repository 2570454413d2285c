// Pages an accountant can read: every annex model laid out on the largest
// amounts and the longest texts its columns take
// (tests/fixtures/accounting/anexos-extremos.sql over the sample data) has
// no text that covers another or runs across a rule, and the text of its PDF
// can be searched.

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include "annexes/Anexos.h"
#include "annexes/Modelos.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "util/Messages.h"
#include "util/report/ReportPainter.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

using namespace tcerj;
using namespace tcerj::anexos;
using namespace tcerj::report;

namespace {

// Lays out every annex model on the extreme fixture data with long signature blocks in all three
// places. Each layout must print the widest amount, 9.999.999.999.999,99, whole and contain no
// overlapping text. `contexto` builds the context of one entity and month from the session and
// these signatures, and each case of the table makes one report from it. A second test writes
// Model 17 to PDF and reads its text back with pdftotext.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The widest amount the columns are meant to hold; each laid-out report must contain it verbatim
// somewhere.
const QString maior = u("9.999.999.999.999,99");

// Signature blocks with long names and posts, every block shown.
DataPacket assinaturasLongas(int entidade)
{
    // A single row for the given entity, each block shown, with the same long name, post and CPF.
    DataPacket a(camposAssinatura());
    QList<QPair<QString, QVariant>> linha{{u("COD_EMPRESA"), QString::number(entidade)}};
    for (const char *lado : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString l = QLatin1String(lado);
        linha.append({u("FAZ_") + l, true});
        linha.append({u("NOME_") + l, u("MARIA APARECIDA DOS SANTOS DE ALBUQUERQUE")});
        linha.append({u("CARGO_") + l, u("SECRETÁRIA MUNICIPAL DE FAZENDA E PLANEJAMENTO")});
        linha.append({u("CPF_") + l, u("111.444.777-35")});
    }
    a.appendRow(linha);
    return a;
}

QString descreve(const std::vector<Overlap> &sobrepostos)
{
    QStringList linhas;
    for (const Overlap &o : sobrepostos)
        linhas << o.describe();
    return linhas.join(QLatin1Char('\n'));
}

class PaginasLegiveis : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        ASSERT_TRUE(sessao.abre());
        // The connection and the client record are taken once and shared by every context the test
        // builds.
        db = sessao.conexao();
        const auto c = leCliente(db);
        ASSERT_TRUE(c.has_value());
        cliente = *c;
    }

    ContextoAnexo contexto(int codEmp, int mes = 3)
    {
        // The signature rows are filtered to the entity, whose code NumeroEntidade formats, before
        // CopiaRegioes copies them into the values.
        DataPacket assinaturas = assinaturasLongas(codEmp);
        assinaturas.setFilter(
            QStringLiteral(" COD_EMPRESA = '%1'").arg(NumeroEntidade(QString::number(codEmp))),
            true);
        ValoresAnexo v = CalculaValores(2013, mes, entidadeDoCodigo(codEmp), cliente);
        CopiaRegioes(assinaturas, v);
        // PreparaContexto returns an optional, which is dereferenced without a check, so a failure
        // here is not caught by this fixture.
        return *PreparaContexto(db, v, assinaturas);
    }

    static QStringList dados()
    {
        // The extremes file comes after the sample files, so it is loaded over them.
        return test::arquivosAmostra() << QStringLiteral("anexos-extremos.sql");
    }

    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    test::TestInstallation inst{dados()};
    Sessao sessao;
    QSqlDatabase db;
    Cliente cliente;
};

} // namespace

TEST_F(PaginasLegiveis, EveryModelOnItsLargestAmountsAndLongestTexts)
{
    struct Caso {
        const char *modelo;
        std::function<ResultadoAnexo()> gera;
    };
    EntradaModelo5 processados;
    processados.ano = u("2013");
    EntradaModelo5 naoProcessados = processados;
    naoProcessados.processados = false;
    EntradaModelo6 conta;
    conta.entidade = 1;
    conta.conta = u("1234");
    conta.data = QDate(2013, 3, 31);
    EntradaModelo11 m11;
    m11.exercicioAtual = true;
    m11.depreciacao = true;
    EntradaModelo11 m11Colunas = m11;
    m11Colunas.separaColunas = true;
    m11Colunas.separaMoveis = true;
    EntradaModelo12 analitico;
    EntradaModelo12 sintetico;
    sintetico.sintetico = true;
    EntradaAnexoIX ix;
    ix.inicio = QDate(2013, 5, 1);
    ix.fim = QDate(2013, 5, 31);
    EntradaPagamentosEducacao educacao;
    educacao.inicio = ix.inicio;
    educacao.fim = ix.fim;
    educacao.extraOrcamentaria = true;
    EntradaQuadroA quadro;
    quadro.mes = 6;
    // The figures of Model 21 are what the user typed in its window.
    constexpr qint64 limite = 999999999999999; // 9.999.999.999.999,99
    RegistroModelo21 m21;
    m21.saldoAnterior = limite / 2;
    m21.compras = limite - limite / 2;
    m21.doacoes = -limite;
    m21.transferencias = limite;
    m21.requisicaoUso = limite;
    m21.baixas = -limite;
    m21.valoresEstoque = limite;

    const Caso casos[] = {
        {"2", [&] { return Modelo2(contexto(1)); }},
        {"5 processados", [&] { return Modelo5(contexto(1), processados); }},
        {"5 não processados", [&] { return Modelo5(contexto(1), naoProcessados); }},
        {"6", [&] { return Modelo6(contexto(1), conta); }},
        {"11", [&] { return Modelo11(contexto(0), m11); }},
        {"11 separando as colunas", [&] { return Modelo11(contexto(0), m11Colunas); }},
        {"12 analítico", [&] { return Modelo12(contexto(0), analitico); }},
        {"12 sintético", [&] { return Modelo12(contexto(0), sintetico); }},
        {"17", [&] { return Modelo17(contexto(0), {u("BAIXA POR INSERVIBILIDADE, ")}); }},
        {"18", [&] { return Modelo18(contexto(0), false); }},
        {"20 por setor", [&] { return Modelo20(contexto(1), true); }},
        {"20 consolidado", [&] { return Modelo20(contexto(1), false); }},
        {"21",
         [&] {
             const ContextoAnexo c = contexto(1);
             // The record is closed against the context's values before it is printed, as the
             // window would do.
             FechaModelo21(m21, c.valores, TipoModelo21::Ambos);
             return Modelo21(c, TipoModelo21::Ambos, m21);
         }},
        {"IX", [&] { return AnexoIX(contexto(0, 5), ix); }},
        {"pagamentos da educação", [&] { return PagamentosEducacao(contexto(0, 5), educacao); }},
        {"quadro A", [&] { return QuadroA(contexto(1, 6), quadro); }},
    };
    for (const Caso &caso : casos) {
        // The trace names the case in every failure inside the loop.
        SCOPED_TRACE(caso.modelo);
        const ResultadoAnexo r = caso.gera();
        // A report that was not made fails with the model's own message.
        ASSERT_TRUE(r.relatorio.has_value()) << r.mensagem.toStdString();
        const Document d = layOut(*r.relatorio);
        ASSERT_FALSE(d.pages.empty());
        // The largest amount is printed, in full.
        EXPECT_TRUE(std::any_of(d.pages.begin(), d.pages.end(),
                                [](const Page &p) { return p.contains(maior); }));
        // `overlappingTexts` lists every pair of texts that cover each other or run across a rule.
        const std::vector<Overlap> sobrepostos = overlappingTexts(d);
        EXPECT_TRUE(sobrepostos.empty()) << descreve(sobrepostos).toStdString();
    }
}

TEST_F(PaginasLegiveis, PdfTextHoldsPlainLettersWithoutLigatures)
{
    // The test needs pdftotext from the system and is skipped where it is missing.
    if (QStandardPaths::findExecutable(u("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Model 17 prints "Classificação", "Identificação" and "definitivamente":
    // with a ligature glyph for "fi" a PDF viewer finds none of them.
    const ResultadoAnexo r =
        Modelo17(contexto(0), {u("Justificativa definida pela comissão de fiscalização.")});
    ASSERT_TRUE(r.relatorio.has_value()) << r.mensagem.toStdString();
    const QString pdf = inst.folder() + u("modelo-17.pdf");
    QString erro;
    ASSERT_TRUE(writePdf(layOut(*r.relatorio), pdf, &erro)) << erro.toStdString();
    QProcess p;
    // UTF-8 output to "-", standard output, so the accented words can be compared as QStrings.
    p.start(u("pdftotext"), {u("-enc"), u("UTF-8"), pdf, u("-")});
    // A PDF that pdftotext does not finish within 60 seconds fails the test.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *palavra : {"Classificação", "Identificação", "definitivamente",
                                "Justificativa definida", "fiscalização", "BENS PATRIMONIAIS"})
        EXPECT_TRUE(texto.contains(u(palavra))) << palavra << "\n" << texto.toStdString();
}
