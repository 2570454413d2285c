#pragma once

#include <QWidget>

class QTimer;

namespace tcerj {

// A status pane whose text scrolls from right to left.
class MarqueeLabel : public QWidget {
public:
    explicit MarqueeLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;
    // Pixels the text has moved to the left from its first position.
    void setOffset(int offset);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    int offset_ = 0;
    QTimer *timer_ = nullptr;
};

} // namespace tcerj
