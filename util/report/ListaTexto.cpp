/*
 * Builds a one-row report on Carta paper with 10 mm margins. Every page is headed by the client,
 * the page count, the title, the subtitle and a rule. The detail band shows the row's TEXTO field
 * as a memo broken at characters, and the summary prints the closing text after it.
 */
#include "util/report/ListaTexto.h"

namespace tcerj::report {

Report ListaTexto(const QString &titulo, const QString &subtitulo, const QString &cliente,
                  const QString &texto)
{
    Report r;
    r.name = titulo;
    r.paper = Paper::Carta;
    r.margins = QMarginsF(10, 10, 10, 10);
    // The usable width: Carta's 215.9 mm less the two 10 mm margins leaves 195.9 mm, and every
    // item below is placed within it.
    const double w = paperSize(r.paper, false).width() - r.margins.left() - r.margins.right();
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;

    r.pageHeader.height = 24;
    r.pageHeader.items = {
        text(QRectF(0, 0, w - 45, 5), cliente, Font{9, true}),
        systemValue(QRectF(w - 45, 0, 45, 5), System::PageOfCount, Font{8}),
        text(QRectF(0, 7, w, 6), titulo, Font{12, true}, centro),
        text(QRectF(0, 14, w, 5), subtitulo, Font{10, true}, centro),
        line(QRectF(0, 21.5, w, 0), 0.4),
    };

    r.detail.height = 4;
    r.detail.items = {memo(QRectF(0, 0, w, 4), QStringLiteral("TEXTO"), Font{9, false, false, true},
                           Wrap::Characters)};

    r.summary.height = 12;
    r.summary.items = {text(QRectF(0, 4, w, 6), QStringLiteral("F I M"), Font{10, true}, centro)};

    // The whole text is one row, so the detail band is laid out once and the summary follows it.
    r.rows = {Row{{QStringLiteral("TEXTO"), texto}}};
    return r;
}

} // namespace tcerj::report
