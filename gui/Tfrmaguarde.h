#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace tcerj {

// The wait window shown (modeless) while a long operation runs. A caller that
// walks a list may show PROGRESS, set its maximum to the row count and its
// value to the current row.
class Tfrmaguarde : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget *owner = nullptr);

    // Shows the window centred on the screen and paints it at once, before
    // the caller blocks the event loop with its work.
    void showNow();

    QLabel *lblAguarde = nullptr;
    QProgressBar *PROGRESS = nullptr;
};

} // namespace tcerj
