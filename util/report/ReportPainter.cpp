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

namespace {

QPageSize pageSizeOf(const Document &d)
{
    return QPageSize(d.paper == Paper::Carta ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

void paintPage(QPainter &painter, const Page &page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto px = [dotsPerMm](const QRectF &r) {
        return QRectF(r.left() * dotsPerMm, r.top() * dotsPerMm, r.width() * dotsPerMm,
                      r.height() * dotsPerMm);
    };
    for (const PageItem &item : page.items) {
        const QRectF rc = px(item.rect);
        QPen pen(Qt::black, std::max(1.0, item.pen * dotsPerMm));
        pen.setCapStyle(Qt::FlatCap);
        switch (item.kind) {
        case PageItem::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(rc.topLeft(), item.rect.height() > item.rect.width() ? rc.bottomLeft()
                                                                                  : rc.topRight());
            break;
        case PageItem::Kind::Box:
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
            painter.drawText(rc, int(item.align) | Qt::TextDontClip | Qt::TextSingleLine,
                             item.text);
            break;
        }
    }
    painter.restore();
}

bool paintDocument(const Document &document, QPagedPaintDevice &device, int resolution,
                   Paginas paginas)
{
    const std::size_t total = document.pages.size();
    const std::size_t primeira = std::size_t(std::max(paginas.primeira, 1)) - 1;
    const std::size_t fim =
        paginas.ultima <= 0 ? total : std::min(total, std::size_t(paginas.ultima));
    device.setPageLayout(QPageLayout(
        pageSizeOf(document), document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = resolution / 25.4;
    for (std::size_t i = primeira; i < fim; ++i) {
        if (i > primeira && !device.newPage())
            return false;
        paintPage(painter, document.pages[i], dotsPerMm);
    }
    return painter.end();
}

bool writePdf(const Document &document, const QString &path, QString *error, Paginas paginas)
{
    // Drawn into a new file beside the target, which takes the target's name
    // only once the whole document reached the disk.
    ArquivoNovo file;
    if (!file.abre(path)) {
        if (error)
            *error = file.erro();
        return false;
    }
    bool painted = false;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(document.name);
        pdf.setCreator(QStringLiteral("TCE-RJ"));
        pdf.setResolution(1200);
        painted = paintDocument(document, pdf, pdf.resolution(), paginas);
    }
    if (!painted && file.erro().isEmpty()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: o documento não pôde "
                                    "ser desenhado.")
                         .arg(QDir::toNativeSeparators(path));
        file.abandona();
        return false;
    }
    if (!file.conclui()) {
        if (error)
            *error = file.erro();
        return false;
    }
    return true;
}

} // namespace tcerj::report
