/*
 * Draws the label's text repeatedly across the widget and moves it one pixel to the left every 60
 * ms, so it scrolls without end.
 */
#include "app/MarqueeLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

namespace tcerj {

namespace {
constexpr int kGap = 60; // blank space between the end of the text and its next pass
}

MarqueeLabel::MarqueeLabel(const QString &text, QWidget *parent) : QWidget(parent), text_(text)
{
    timer_ = new QTimer(this);
    timer_->setInterval(60);
    connect(timer_, &QTimer::timeout, this, [this] { setOffset(offset_ + 1); });
    timer_->start();
}

QSize MarqueeLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text_) + 16, fm.height() + 4};
}

void MarqueeLabel::setOffset(int offset)
{
    const int cycle = QFontMetrics(font()).horizontalAdvance(text_) + kGap;
    // The offset wraps at the text width plus the gap. With 200 px of text the cycle is 260, so
    // 259 + 1 becomes 0 and the copies line up again.
    offset_ = cycle > 0 ? offset % cycle : 0;
    update();
}

void MarqueeLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const int cycle = fm.horizontalAdvance(text_) + kGap;
    // This baseline centres the text's ascent and descent in the widget's height.
    const int y = (height() + fm.ascent() - fm.descent()) / 2;
    for (int x = 8 - offset_; x < width(); x += cycle)
        p.drawText(x, y, text_);
}

} // namespace tcerj
