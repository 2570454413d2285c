// Reports laid out page by page: each page goes out as soon as it is
// complete and the layout keeps none, with the same pages as the whole
// layout, page counts included.

#include "support/GuiTestSupport.h"

#include "util/report/Report.h"
#include "util/report/ReportPainter.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::report;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Two entities of `linhas` rows each; each starts a new page and restarts
// the page numbers ("Página 1 de N" in the header). Every row's number is
// asked of `item` as the row is laid out.
Report relatorio(int linhas, const std::function<QVariant(const Row &)> &item)
{
    Report r;
    r.name = u("Pagamentos");
    r.margins = QMarginsF(10, 10, 10, 10);
    r.pageHeader.height = 10;
    r.pageHeader.items = {systemValue(QRectF(100, 0, 90, 5), System::PageOfCount),
                          field(QRectF(0, 0, 90, 5), u("NOME"))};
    Group entidade;
    entidade.field = u("NOME");
    entidade.newPage = true;
    entidade.resetPageNumber = true;
    r.groups = {entidade};
    r.detail.height = 6;
    Item numero = text(QRectF(0, 0, 60, 6), QString());
    numero.value = item;
    Item valor = field(QRectF(100, 0, 40, 6), u("VALOR"));
    valor.format = Format::Picture;
    valor.picture = u("#,0.00;(#,0.00)");
    r.detail.items = {numero, valor};
    r.pageFooter.height = 8;
    Item transporte = text(QRectF(100, 0, 80, 6), QString());
    transporte.sum = Sum{u("VALOR"), SumScope::Report};
    transporte.format = Format::Picture;
    transporte.picture = u("#,0.00;(#,0.00)");
    transporte.prefix = u("TOTAL / TRANSPORTE ");
    r.pageFooter.items = {transporte};
    for (const char *nome : {"CÂMARA", "PREFEITURA"})
        for (int i = 0; i < linhas; ++i)
            r.rows.push_back({{u("NOME"), u(nome)},
                              {u("N"), int(r.rows.size()) + 1},
                              {u("VALOR"), centsValue(100 * (i + 1))}});
    return r;
}

QString numeroDaLinha(const Row &row)
{
    return u("LINHA %1").arg(row.value(u("N")).toInt());
}

// The numbers of the rows printed on a page.
std::vector<int> linhasDa(const Page &p)
{
    std::vector<int> n;
    for (const QString &t : p.texts())
        if (t.startsWith(u("LINHA ")))
            n.push_back(t.mid(6).toInt());
    return n;
}

struct Recebida {
    Page pagina;
    std::size_t retidas = 0; // pages the layout held while handing it over
    int ultimaLinha = 0;     // the last row laid out when it was handed over
};

} // namespace

TEST(PaginasEmSequencia, EachPageGoesOutWhenCompleteAndNoneIsKept)
{
    test::guiApplication();
    int ultimaLinha = 0;
    const Report r = relatorio(150, [&ultimaLinha](const Row &row) {
        ultimaLinha = row.value(u("N")).toInt();
        return numeroDaLinha(row);
    });
    const Document inteiro = layOut(r);
    ASSERT_GE(inteiro.pages.size(), 8u);

    PageLayout layout(r);
    std::vector<Recebida> recebidas;
    const int n = layout.run([&](Page &&p) {
        recebidas.push_back({std::move(p), layout.pagesHeld(), ultimaLinha});
        return true;
    });
    ASSERT_EQ(n, int(inteiro.pages.size()));
    ASSERT_EQ(recebidas.size(), inteiro.pages.size());

    int linhasAntes = 0; // the last row printed so far
    for (std::size_t i = 0; i < recebidas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Recebida &p = recebidas[i];
        // The page as the whole layout gives it, page count included.
        EXPECT_EQ(p.pagina.texts(), inteiro.pages[i].texts());
        ASSERT_EQ(p.pagina.items.size(), inteiro.pages[i].items.size());
        for (std::size_t k = 0; k < p.pagina.items.size(); ++k)
            EXPECT_EQ(p.pagina.items[k].rect, inteiro.pages[i].items[k].rect);
        // Nothing else is kept while it goes out.
        EXPECT_EQ(p.retidas, 0u);
        // It went out as soon as it was full: at most the first row of the
        // next page had been laid out.
        const std::vector<int> linhas = linhasDa(p.pagina);
        ASSERT_FALSE(linhas.empty());
        linhasAntes = linhas.back();
        if (i + 1 < recebidas.size()) {
            EXPECT_LE(p.ultimaLinha, linhasAntes + 1);
        }
    }
    EXPECT_EQ(layout.pagesHeld(), 0u);
    // Each entity numbers its own pages.
    EXPECT_TRUE(recebidas.front().pagina.contains(u("Página 1 de ")));
    const QString ultima = recebidas.back().pagina.texts().join(u'|');
    EXPECT_TRUE(ultima.contains(u("PREFEITURA"))) << ultima.toStdString();
    EXPECT_FALSE(ultima.contains(u("de %1").arg(n))) << ultima.toStdString();
}

TEST(PaginasEmSequencia, ADeviceThatFailsStopsTheLayout)
{
    test::guiApplication();
    const Report r = relatorio(150, numeroDaLinha);
    int recebidas = 0;
    PageLayout layout(r);
    EXPECT_EQ(layout.run([&recebidas](Page &&) { return ++recebidas < 2; }), -1);
    EXPECT_EQ(recebidas, 2);
}

TEST(PaginasEmSequencia, APdfWrittenAsTheReportIsLaidOutHasEveryPage)
{
    test::guiApplication();
    QTemporaryDir pasta;
    const Report r = relatorio(60, numeroDaLinha);
    const Document inteiro = layOut(r);
    const QString pdf = pasta.filePath(u("relatorio.pdf"));
    QString erro;
    ASSERT_TRUE(writePdf(r, pdf, &erro)) << erro.toStdString();

    // Two reports in one file, one after the other, as the entities of a
    // model: each keeps its own page numbers.
    const QString dois = pasta.filePath(u("dois.pdf"));
    EscritaPdf escrita;
    ASSERT_TRUE(escrita.abre(dois, r.name));
    ASSERT_TRUE(escrita.acrescenta(r));
    ASSERT_TRUE(escrita.acrescenta(relatorio(3, numeroDaLinha)));
    ASSERT_TRUE(escrita.conclui()) << escrita.erro().toStdString();
    EXPECT_EQ(escrita.paginas(), int(inteiro.pages.size()) + 2);

    const auto texto = [](const QString &arquivo) {
        QProcess p;
        p.start(u("pdftotext"), {u("-layout"), arquivo, u("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString um = texto(pdf);
    EXPECT_EQ(um.count(QLatin1Char('\f')), int(inteiro.pages.size()));
    for (const Page &p : inteiro.pages)
        for (const QString &t : p.texts())
            EXPECT_TRUE(um.contains(t)) << t.toStdString();
    const QString ambos = texto(dois);
    EXPECT_EQ(ambos.count(QLatin1Char('\f')), int(inteiro.pages.size()) + 2);
    EXPECT_TRUE(ambos.endsWith(u("\f")));
    EXPECT_EQ(ambos.count(u("Página 1 de 1")), 2);
    // No file is left beside them.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}
