/*
 * Previews one laid-out document through a QPrintPreviewWidget bound to the dialog's own
 * high-resolution printer, repainting the document whenever the widget asks. The toolbar pages,
 * zooms, prints and saves PDF. Until the user scrolls, turns the wheel or uses the toolbar,
 * noTopo_ stays set, and every viewport resize or preview change schedules a jump back to the
 * top-left corner. Printing uses a fresh printer set up the same way. Output to a PDF file, from
 * "Salvar PDF" or from the print dialog, goes through report::writePdf instead of painting on the
 * printer.
 */
#include "gui/VisualizadorRelatorio.h"

#include "config/Configuration.h"
#include "gui/DialogoArquivo.h"
#include "util/Messages.h"
#include "util/report/ReportPainter.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace tcerj {

// Empty by default; salvaPdf then falls back to escolheArquivoSalvar.
std::function<QString(QWidget *, const QString &)> VisualizadorRelatorio::escolheArquivoPdf;

namespace {

void preparaImpressora(QPrinter &printer, const report::Document &d)
{
    // A full page with zero margins makes painting start at the sheet's corner rather than inside
    // printer margins.
    printer.setFullPage(true);
    printer.setDocName(d.name);
    printer.setPageLayout(
        QPageLayout(QPageSize(d.paper == report::Paper::Carta ? QPageSize::Letter : QPageSize::A4),
                    d.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// A report's name as a file name: without the characters file systems refuse.
QString nomeArquivo(const QString &nome)
{
    QString r = nome.trimmed();
    // Each forbidden character becomes '_', so "Anexo 1/2" gives "Anexo 1_2"; a name that is empty
    // after trimming becomes "Relatório".
    for (QChar &c : r)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return r.isEmpty() ? QStringLiteral("Relatório") : r;
}

} // namespace

VisualizadorRelatorio::VisualizadorRelatorio(report::Document documento, QWidget *parent, Zoom zoom)
    : QDialog(parent, Qt::Window), documento_(std::move(documento)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("VisualizadorRelatorio"));
    setWindowTitle(documento_.name);
    preparaImpressora(*printer_, documento_);

    preview = new QPrintPreviewWidget(printer_.get(), this);
    // The whole document is repainted at the printer's resolution on every refresh, such as a zoom
    // change.
    connect(preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *p) { report::paintDocument(documento_, *p, p->resolution()); });

    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    acaoImprimir =
        barra->addAction(QStringLiteral("Imprimir"), this, &VisualizadorRelatorio::imprime);
    // The lambda drops salvaPdf's result; failures are already shown to the user.
    acaoSalvarPdf = barra->addAction(QStringLiteral("Salvar PDF"), this, [this] { salvaPdf(); });
    barra->addSeparator();
    // Preview pages are numbered from 1, so "Última" uses pageCount() as the last number.
    barra->addAction(QStringLiteral("Primeira"), preview, [this] { preview->setCurrentPage(1); });
    barra->addAction(QStringLiteral("Anterior"), preview,
                     [this] { preview->setCurrentPage(preview->currentPage() - 1); });
    barra->addAction(QStringLiteral("Próxima"), preview,
                     [this] { preview->setCurrentPage(preview->currentPage() + 1); });
    barra->addAction(QStringLiteral("Última"), preview,
                     [this] { preview->setCurrentPage(preview->pageCount()); });
    barra->addSeparator();
    // Same zoom the constructor applies for Zoom::Cem.
    acaoCem = barra->addAction(QStringLiteral("100%"), preview, [this] {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    });
    acaoLargura = barra->addAction(QStringLiteral("Largura da Página"), preview,
                                   &QPrintPreviewWidget::fitToWidth);
    barra->addAction(QStringLiteral("Página Inteira"), preview, &QPrintPreviewWidget::fitInView);
    barra->addAction(QStringLiteral("Aumentar"), preview, [this] { preview->zoomIn(); });
    barra->addAction(QStringLiteral("Diminuir"), preview, [this] { preview->zoomOut(); });
    barra->addSeparator();
    auto *paginas = new QLabel(this);
    barra->addWidget(paginas);
    barra->addSeparator();
    acaoFechar = barra->addAction(QStringLiteral("Fechar"), this, &QDialog::reject);

    const auto atualiza = [this, paginas] {
        // Shows text such as "  Página 3 de 12  ", refreshed on each previewChanged.
        paginas->setText(QStringLiteral("  Página %1 de %2  ")
                             .arg(preview->currentPage())
                             .arg(preview->pageCount()));
    };
    connect(preview, &QPrintPreviewWidget::previewChanged, this, atualiza);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(preview, 1);

    if (zoom == Zoom::LarguraPagina) {
        preview->fitToWidth();
    } else {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    }
    // The preview opens at the top of the first page, whatever size the
    // window gets; once the user scrolls or pages, the view is his.
    if (auto *vista = preview->findChild<QGraphicsView *>()) {
        // The viewport's resize and wheel events reach eventFilter below.
        vista->viewport()->installEventFilter(this);
        for (QScrollBar *rolagem : {vista->verticalScrollBar(), vista->horizontalScrollBar()})
            connect(rolagem, &QScrollBar::actionTriggered, this, [this] { noTopo_ = false; });
    }
    // Every toolbar action, paging and zooming included, hands the view to the user.
    connect(barra, &QToolBar::actionTriggered, this, [this] { noTopo_ = false; });
    connect(preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (noTopo_)
            QTimer::singleShot(0, this, [this] {
                if (noTopo_)
                    vaiAoTopo();
            });
    });
    setWindowState(Qt::WindowMaximized);
}

void VisualizadorRelatorio::vaiAoTopo()
{
    if (auto *vista = preview->findChild<QGraphicsView *>()) {
        // The minimum of both bars is the top-left corner of the first page.
        vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->minimum());
        vista->horizontalScrollBar()->setValue(vista->horizontalScrollBar()->minimum());
    }
}

bool VisualizadorRelatorio::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes are acted on only while the view still belongs to the program; wheel turns take it
    // away.
    if (event->type() == QEvent::Resize && noTopo_) {
        QTimer::singleShot(0, this, [this] {
            if (noTopo_)
                vaiAoTopo();
        });
    } else if (event->type() == QEvent::Wheel) {
        noTopo_ = false;
    }
    // The event is never consumed; the viewport still scrolls and resizes normally.
    return QDialog::eventFilter(watched, event);
}

VisualizadorRelatorio::~VisualizadorRelatorio() = default;

void VisualizadorRelatorio::mostra(const report::Report &relatorio, QWidget *parent, Zoom zoom)
{
    // Modal on the stack; the preview and its printer are destroyed when it closes.
    VisualizadorRelatorio v(report::layOut(relatorio), parent, zoom);
    v.exec();
}

bool VisualizadorRelatorio::salvaPdf()
{
    // The suggestion is the start folder plus the sanitised report name plus ".pdf".
    const QString sugestao = QDir(PastaInicialDialogo(pastaInicial))
                                 .filePath(nomeArquivo(documento_.name) + QStringLiteral(".pdf"));
    const QString arquivo =
        escolheArquivoPdf
            ? escolheArquivoPdf(this, sugestao)
            : escolheArquivoSalvar(this, QStringLiteral("Salvar PDF"), sugestao,
                                   QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty name means the user gave up; nothing is written.
    if (arquivo.isEmpty())
        return false;
    QString erro;
    // On failure writePdf fills `erro`, which is shown as a warning.
    if (!report::writePdf(documento_, arquivo, &erro)) {
        messages().warning(erro);
        return false;
    }
    return true;
}

QString VisualizadorRelatorio::arquivoImpressao() const
{
    // Same path salvaPdf suggests, so both start at the same file.
    return QDir(PastaInicialDialogo(pastaInicial))
        .filePath(nomeArquivo(documento_.name) + QStringLiteral(".pdf"));
}

void VisualizadorRelatorio::preparaDialogo(QPrintDialog &dialogo) const
{
    // The file box is found by its object name; a dialog without such a child is left as it is.
    if (auto *arquivo = dialogo.findChild<QLineEdit *>(QStringLiteral("filename")))
        arquivo->setText(QDir::toNativeSeparators(arquivoImpressao()));
}

void VisualizadorRelatorio::imprime()
{
    QPrinter printer(QPrinter::HighResolution);
    preparaImpressora(printer, documento_);
    // The range starts as the whole document, and setMinMax keeps the dialog's choices within it.
    printer.setFromTo(1, int(documento_.pages.size()));
    QPrintDialog dialogo(&printer, this);
    dialogo.setMinMax(1, int(documento_.pages.size()));
    preparaDialogo(dialogo);
    // A cancelled dialog prints nothing.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    imprimeEm(printer);
}

bool VisualizadorRelatorio::imprimeEm(QPrinter &printer)
{
    // The pages the user chose in the dialog, or every page.
    report::Paginas paginas;
    // A page range counts only when a first page above 0 was chosen; otherwise `paginas` is left
    // as constructed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        paginas.primeira = printer.fromPage();
        paginas.ultima = printer.toPage();
    }
    // A print to a PDF file is written as "Salvar PDF" writes it: whole or
    // not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QString erro;
        if (!report::writePdf(documento_, printer.outputFileName(), &erro, paginas)) {
            messages().warning(erro);
            return false;
        }
        return true;
    }
    // Otherwise the chosen pages are painted on the printer; the result is paintDocument's.
    return report::paintDocument(documento_, printer, printer.resolution(), paginas);
}

} // namespace tcerj
