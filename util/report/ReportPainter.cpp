/*
 * Paints laid-out pages onto a paged device and streams them into PDF files. paintPage scales each
 * item's millimetre rectangle to device dots and draws it as a line, box, image or text.
 * PintorPaginas counts every page handed to it and skips those outside the requested range. It
 * begins the painter on the first page in range and asks the device for a new page before each
 * later one. EscritaPdf stacks a new file, a QPdfWriter over it and a PintorPaginas, and must be
 * called as abre, then acrescenta any number of times, then conclui. Any failure drops the painter
 * and writer and abandons the file.
 */
#include "util/report/ReportPainter.h"

#include "util/Gravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace tcerj::report {

void paintPage(QPainter &painter, const Page &page, double dotsPerMm)
{
    // Saving here and restoring at the end leaves the caller's painter state as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales millimetres to dots: at 1200 dpi there are about 47.24 dots per mm, so a 10 mm edge
    // becomes about 472 dots.
    const auto px = [dotsPerMm](const QRectF &r) {
        return QRectF(r.left() * dotsPerMm, r.top() * dotsPerMm, r.width() * dotsPerMm,
                      r.height() * dotsPerMm);
    };
    for (const PageItem &item : page.items) {
        const QRectF rc = px(item.rect);
        // The pen width is in millimetres but never thinner than one device dot, so hairlines
        // still show.
        QPen pen(Qt::black, std::max(1.0, item.pen * dotsPerMm));
        pen.setCapStyle(Qt::FlatCap);
        switch (item.kind) {
        case PageItem::Kind::Line:
            painter.setPen(pen);
            // The rectangle's shape picks the direction: taller than wide draws down the left
            // edge, otherwise along the top edge. A 0×0 rectangle draws along the top edge.
            painter.drawLine(rc.topLeft(), item.rect.height() > item.rect.width() ? rc.bottomLeft()
                                                                                  : rc.topRight());
            break;
        case PageItem::Kind::Box:
            // A pen of 0 means the box has no outline.
            painter.setPen(item.pen > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(item.filled ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(rc);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image:
            painter.drawImage(rc, item.image);
            break;
        case PageItem::Kind::Text:
            painter.setPen(Qt::black);
            painter.setFont(qFont(item.font));
            // Text may spill past its rectangle but never wraps.
            painter.drawText(rc, int(item.align) | Qt::TextDontClip | Qt::TextSingleLine,
                             item.text);
            break;
        }
    }
    painter.restore();
}

// Dots per millimetre come from dots per inch over 25.4.
PintorPaginas::PintorPaginas(QPagedPaintDevice &device, int resolution, Paginas paginas)
    : device_(device), dotsPerMm_(resolution / 25.4), faixa_(paginas)
{}

PintorPaginas::~PintorPaginas()
{
    // Ends painting that was begun but never finished through termina.
    if (painter_.isActive())
        painter_.end();
}

void PintorPaginas::papel(Paper paper, bool landscape)
{
    // Before the first page it sets up the device; later, the pages that
    // follow the current one.
    device_.setPageLayout(
        QPageLayout(QPageSize(paper == Paper::Carta ? QPageSize::Letter : QPageSize::A4),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool PintorPaginas::pagina(const Page &page)
{
    // Once the device has failed, every later page is refused.
    if (falhou_)
        return false;
    ++recebidas_;
    // A first page below 1 counts as 1, and a last page of 0 sets no upper bound. With 3–4, pages
    // 1, 2 and 5 onward are counted but skipped.
    if (recebidas_ < std::max(faixa_.primeira, 1) ||
        (faixa_.ultima > 0 && recebidas_ > faixa_.ultima))
        return true;
    // The painter begins only at the first page in range, so that page becomes the device's first.
    // Later pages need newPage.
    if (!iniciado_) {
        if (!painter_.begin(&device_)) {
            falhou_ = true;
            return false;
        }
        iniciado_ = true;
    } else if (!device_.newPage()) {
        falhou_ = true;
        return false;
    }
    paintPage(painter_, page, dotsPerMm_);
    return true;
}

bool PintorPaginas::acrescenta(const Report &report)
{
    papel(report.paper, report.landscape);
    // Each page is painted as soon as it is laid out. A negative result from run counts as
    // failure.
    return PageLayout(report).run([this](Page &&page) { return pagina(page); }) >= 0;
}

bool PintorPaginas::termina()
{
    if (falhou_)
        return false;
    // Beginning and ending with nothing drawn yields one blank page.
    if (!iniciado_) {
        if (!painter_.begin(&device_))
            return false;
        iniciado_ = true;
    }
    return painter_.end();
}

bool paintDocument(const Document &document, QPagedPaintDevice &device, int resolution,
                   Paginas paginas)
{
    PintorPaginas pintor(device, resolution, paginas);
    pintor.papel(document.paper, document.landscape);
    for (const Page &page : document.pages) {
        if (!pintor.pagina(page))
            return false;
    }
    return pintor.termina();
}

EscritaPdf::EscritaPdf() = default;

// The painter ends before the writer, the writer before the file, which is
// left out unless it was concluded.
EscritaPdf::~EscritaPdf()
{
    pintor_.reset();
    pdf_.reset();
}

bool EscritaPdf::abre(const QString &path, const QString &titulo, Paginas paginas)
{
    path_ = path;
    arquivo_ = std::make_unique<ArquivoNovo>();
    if (!arquivo_->abre(path)) {
        erro_ = arquivo_->erro();
        return false;
    }
    pdf_ = std::make_unique<QPdfWriter>(arquivo_.get());
    pdf_->setTitle(titulo);
    pdf_->setCreator(QStringLiteral("TCE-RJ"));
    // The writer's resolution also sets the painter's dots per millimetre.
    pdf_->setResolution(1200);
    pintor_ = std::make_unique<PintorPaginas>(*pdf_, pdf_->resolution(), paginas);
    return true;
}

bool EscritaPdf::falha()
{
    // The file's own message is preferred, and the generic one names the file.
    if (arquivo_ && !arquivo_->erro().isEmpty())
        erro_ = arquivo_->erro();
    else
        erro_ = QStringLiteral("Não foi possível gravar o arquivo %1: o documento não pôde "
                               "ser desenhado.")
                    .arg(QDir::toNativeSeparators(path_));
    pintor_.reset();
    pdf_.reset();
    // Abandoning the file leaves the target path untouched.
    if (arquivo_)
        arquivo_->abandona();
    return false;
}

bool EscritaPdf::acrescenta(const Report &report)
{
    if (!pintor_)
        return false;
    // falha runs only after a failure, and it always returns false.
    return pintor_->acrescenta(report) || falha();
}

bool EscritaPdf::acrescenta(const Document &document)
{
    if (!pintor_)
        return false;
    pintor_->papel(document.paper, document.landscape);
    for (const Page &page : document.pages) {
        if (!pintor_->pagina(page))
            return falha();
    }
    return true;
}

int EscritaPdf::paginas() const
{
    // After conclui the painter is gone, so the count saved there is returned.
    return pintor_ ? pintor_->paginas() : paginas_;
}

bool EscritaPdf::conclui()
{
    if (!pintor_)
        return false;
    // The count is saved before the painter is destroyed.
    paginas_ = pintor_->paginas();
    const bool painted = pintor_->termina();
    // The painter and writer go before the file is concluded, in the same order as the destructor.
    pintor_.reset();
    pdf_.reset();
    // A painting failure with no file error gets the generic message. Otherwise the file's
    // conclusion decides the result.
    if (!painted && arquivo_->erro().isEmpty())
        return falha();
    if (!arquivo_->conclui()) {
        erro_ = arquivo_->erro();
        return false;
    }
    return true;
}

bool writePdf(const Document &document, const QString &path, QString *error, Paginas paginas)
{
    // Drawn into a new file beside the target, which takes the target's name
    // only once the whole document reached the disk.
    EscritaPdf pdf;
    // Each step runs only if the one before it succeeded.
    if (pdf.abre(path, document.name, paginas) && pdf.acrescenta(document) && pdf.conclui())
        return true;
    if (error)
        *error = pdf.erro();
    return false;
}

bool writePdf(const Report &report, const QString &path, QString *error)
{
    EscritaPdf pdf;
    if (pdf.abre(path, report.name) && pdf.acrescenta(report) && pdf.conclui())
        return true;
    if (error)
        *error = pdf.erro();
    return false;
}

} // namespace tcerj::report
