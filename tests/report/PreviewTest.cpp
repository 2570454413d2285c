// The preview window over a laid-out report.

#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"

#include "config/Configuration.h"
#include "gui/VisualizadorRelatorio.h"
#include "util/Messages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::report;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Nine detail rows 60 high under a 10-high header on landscape Carta; the test below expects them
// to fill exactly three pages, each headed by its "Página N de 3".
Document tresPaginas()
{
    Report r;
    r.name = u("RELATÓRIO DE TESTE");
    r.paper = Paper::Carta;
    r.landscape = true;
    r.pageHeader.height = 10;
    r.pageHeader.items = {systemValue(QRectF(0, 0, 100, 5), System::PageOfCount)};
    r.detail.height = 60;
    r.detail.items = {field(QRectF(0, 0, 100, 5), u("N"))};
    for (int i = 0; i < 9; ++i)
        r.rows.push_back({{u("N"), i}});
    return layOut(r);
}

// Replaces the viewer's static file-chooser hook for as long as it lives: the hook records the
// suggested path in `sugestao` and answers with `arquivo`. The lambda captures `this`, so each use
// sits in its own block, and the destructor clears the hook so later tests get the default
// chooser.
struct EscolhaPdf {
    explicit EscolhaPdf(QString arquivo)
    {
        VisualizadorRelatorio::escolheArquivoPdf = [arquivo, this](QWidget *, const QString &s) {
            sugestao = s;
            return arquivo;
        };
    }
    ~EscolhaPdf() { VisualizadorRelatorio::escolheArquivoPdf = nullptr; }
    QString sugestao;
};

} // namespace

TEST(Preview, OpensMaximisedAtFullSizeAndSavesPdf)
{
    test::guiApplication();
    const Document d = tresPaginas();
    ASSERT_EQ(d.pages.size(), 3u);
    EXPECT_EQ(d.size, QSizeF(279.4, 215.9)); // "Carta", landscape

    VisualizadorRelatorio v(d);
    v.show();
    EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(v.windowTitle(), u("RELATÓRIO DE TESTE"));
    EXPECT_EQ(v.preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(v.preview->zoomFactor(), 1.0);
    // Forces the preview to render now, so the page count reflects the document and not a pending
    // update.
    v.preview->updatePreview();
    EXPECT_EQ(v.preview->pageCount(), 3);
    EXPECT_EQ(v.acaoImprimir->text(), u("Imprimir"));

    // The zoom argument switches the preview from the default 100% custom zoom to fitting the page
    // width.
    VisualizadorRelatorio largura(d, nullptr, VisualizadorRelatorio::Zoom::LarguraPagina);
    EXPECT_EQ(largura.preview->zoomMode(), QPrintPreviewWidget::FitToWidth);

    // "Salvar PDF" writes the document where the user says.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("teste.pdf"));
    {
        // Scoped so the hook is gone again before the written file is read back.
        EscolhaPdf escolha(pdf);
        v.acaoSalvarPdf->trigger();
        EXPECT_TRUE(escolha.sugestao.endsWith(u("RELATÓRIO DE TESTE.pdf")))
            << escolha.sugestao.toStdString();
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Page objects are matched by "/Type /Page" followed by a newline or a space; the page tree's
    // "/Type /Pages" is followed by "s" and so counts in neither pattern.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 3) << "three pages";

    // A file that cannot be written is told to the user.
    RecordingMessages mensagens;
    // Routes messages to the recording sink for the rest of the test, so the failure message can
    // be counted.
    ScopedMessages escopo(&mensagens);
    {
        // A file under folders that do not exist cannot be created, so saving fails and exactly
        // one message is expected.
        EscolhaPdf escolha(dir.filePath(u("nao/existe/teste.pdf")));
        EXPECT_FALSE(v.salvaPdf());
    }
    ASSERT_EQ(mensagens.entries().size(), 1u);
    EXPECT_TRUE(mensagens.entries()[0].text.startsWith(u("Não foi possível gravar o arquivo")));
}

// Printing to a file prints the pages chosen in the print dialog.
TEST(Preview, PrintingToAFileKeepsThePagesChosen)
{
    test::guiApplication();
    VisualizadorRelatorio v(tresPaginas());
    QTemporaryDir dir;
    // Counts page objects in a printed PDF with the same two patterns as the save test.
    const auto paginas = [&](const QString &pdf) {
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
        const QByteArray bytes = f.readAll();
        return bytes.count("/Type /Page\n") + bytes.count("/Type /Page ");
    };
    const struct {
        QPrinter::PrintRange alcance;
        int de, ate;
        qsizetype esperadas;
    } casos[] = {
        {QPrinter::AllPages, 0, 0, 3},
        {QPrinter::PageRange, 2, 3, 2},
        {QPrinter::PageRange, 2, 2, 1},
        {QPrinter::PageRange, 3, 9, 1},
    };
    int n = 0;
    for (const auto &c : casos) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Each case prints to its own numbered file, so no count is read from an earlier print.
        const QString pdf = dir.filePath(QStringLiteral("impresso-%1.pdf").arg(++n));
        printer.setOutputFileName(pdf);
        printer.setPrintRange(c.alcance);
        printer.setFromTo(c.de, c.ate);
        ASSERT_TRUE(v.imprimeEm(printer)) << c.de << "-" << c.ate;
        EXPECT_EQ(paginas(pdf), c.esperadas) << c.de << "-" << c.ate;
    }
}

// The preview opens at the top of the first page (the report's title), at
// any size the window gets, until the user moves the view.
TEST(Preview, OpensAtTheTopOfTheFirstPage)
{
    test::guiApplication();
    VisualizadorRelatorio v(tresPaginas(), nullptr, VisualizadorRelatorio::Zoom::LarguraPagina);
    v.show();
    v.setWindowState(Qt::WindowNoState);
    v.resize(1280, 600);
    // The wait lets the resize and the preview's relayout run before the scroll position is read.
    QTest::qWait(100);
    auto *vista = v.preview->findChild<QGraphicsView *>();
    ASSERT_NE(vista, nullptr);
    QScrollBar *vertical = vista->verticalScrollBar();
    // A view that cannot scroll would pass the top-of-page check trivially; this makes sure there
    // is somewhere to go.
    ASSERT_GT(vertical->maximum(), 0);
    EXPECT_EQ(vertical->value(), vertical->minimum());
    v.resize(1000, 560);
    QTest::qWait(100);
    EXPECT_EQ(vertical->value(), vertical->minimum());

    // The user's scrolling stays.
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int rolado = vertical->value();
    EXPECT_GT(rolado, vertical->minimum());
    v.resize(1100, 560);
    QTest::qWait(100);
    // Only the sign is checked: after a resize the exact offset may change, but the view must not
    // jump back to the top.
    EXPECT_GT(vertical->value(), vertical->minimum());
}

// "Salvar PDF" and printing to a file start where the user keeps the files,
// or in the installation's folder; never in the home folder.
TEST(Preview, SavingAndPrintingToAFileStartInTheUsersFolder)
{
    test::guiApplication();
    QTemporaryDir instalacao;
    QTemporaryDir pasta;
    // Points the installation folder at a temporary one; it is cleared at the end so other tests
    // do not inherit it.
    setConfigurationFolder(instalacao.path());
    const QString nome = u("RELATÓRIO DE TESTE.pdf");
    VisualizadorRelatorio v(tresPaginas());
    {
        // An empty answer means the user cancelled, so saving returns false, but the suggested
        // path is still recorded.
        EscolhaPdf escolha{QString()};
        EXPECT_FALSE(v.salvaPdf());
        EXPECT_EQ(escolha.sugestao, QDir(instalacao.path()).filePath(nome));
    }
    // A folder set by the user takes precedence over the installation's folder.
    v.pastaInicial = pasta.path();
    {
        EscolhaPdf escolha{QString()};
        EXPECT_FALSE(v.salvaPdf());
        EXPECT_EQ(escolha.sugestao, QDir(pasta.path()).filePath(nome));
    }
    QPrinter impressora;
    QPrintDialog dialogo(&impressora);
    v.preparaDialogo(dialogo);
    dialogo.show();
    // Lets the dialog build its widgets so the file-name field can be found by its object name.
    QApplication::processEvents();
    const auto *arquivo = dialogo.findChild<QLineEdit *>(u("filename"));
    ASSERT_NE(arquivo, nullptr);
    EXPECT_EQ(arquivo->text(), QDir::toNativeSeparators(QDir(pasta.path()).filePath(nome)));
    dialogo.reject();
    setConfigurationFolder(QString());
}
