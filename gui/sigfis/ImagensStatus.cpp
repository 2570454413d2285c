/*
 * Draws the status icons of the generator window at 16 and 32 pixels. Each icon is a filled circle
 * with a white mark in it: a clock for index 0, a tick for 1, a cross for 2, a dash for 3, and no
 * mark for 4. Coordinates are laid on a 16-unit grid (u = lado/16), so one drawing serves both
 * sizes; at 32 pixels u is 2 and the stroke is 4 pixels wide.
 */
#include "gui/sigfis/ImagensStatus.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace tcerj::sigfis {

namespace {

QPixmap desenha(int indice, int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, lado - 2, lado - 2);
    const std::array<QColor, 5> fundo = {QColor(0xF2, 0xB1, 0x1B), QColor(0x2E, 0x9E, 0x44),
                                         QColor(0xD3, 0x2F, 0x2F), QColor(0x9E, 0x9E, 0x9E),
                                         QColor(0xFF, 0xFF, 0xFF)};
    // Index 4 gets a fixed grey outline; every other index uses its own fill darkened by 30%.
    g.setPen(
        QPen(indice == ImagemNaoGerado ? QColor(0x9E, 0x9E, 0x9E) : fundo[indice].darker(130), 1));
    g.setBrush(fundo[indice]);
    g.drawEllipse(r);
    QPen traco(Qt::white, lado / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(traco);
    g.setBrush(Qt::NoBrush);
    const double u = lado / 16.0;
    switch (indice) {
    case 0: { // being written: a small clock
        g.drawLine(QPointF(8 * u, 8 * u), QPointF(8 * u, 4 * u));
        g.drawLine(QPointF(8 * u, 8 * u), QPointF(11 * u, 9.5 * u));
        break;
    }
    case 1: {
        QPainterPath v;
        v.moveTo(4.5 * u, 8.5 * u);
        v.lineTo(7 * u, 11 * u);
        v.lineTo(11.5 * u, 5.5 * u);
        g.drawPath(v);
        break;
    }
    case 2:
        g.drawLine(QPointF(5.5 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
        g.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(5.5 * u, 10.5 * u));
        break;
    case 3:
        g.drawLine(QPointF(4.5 * u, 8 * u), QPointF(11.5 * u, 8 * u));
        break;
    default:
        break;
    }
    return p;
}

} // namespace

// Any index outside 0..4, such as -1 or 7, is drawn as index 4. Both sizes go into the icon, so Qt
// picks the closer one when painting.
QIcon ImagemStatus(int indice)
{
    if (indice < 0 || indice > ImagemNaoGerado)
        indice = ImagemNaoGerado;
    QIcon icone;
    for (int lado : {16, 32})
        icone.addPixmap(desenha(indice, lado));
    return icone;
}

} // namespace tcerj::sigfis
