/*
 * Shows a widget modally over a translucent dark-grey backdrop that covers the screen. Up to
 * kLevels backdrops may stack. levelInUse records which level numbers are taken: TFrmFundo's
 * constructor sets the entry and its destructor clears it. MostraComFundo takes the lowest free
 * level. ExecutaModal runs a QDialog directly and wraps any other widget in a temporary dialog.
 */
#include "gui/MostraComFundo.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <array>

namespace tcerj {

namespace {

// Entry level-1 tells whether that level's backdrop exists; all backdrops share this array.
std::array<bool, TFrmFundo::kLevels> levelInUse{};

// Dark grey of the background windows (colour 5460819 of the old forms) and
// their alpha blending value.
constexpr QRgb kBackgroundColour = 0x535353;
constexpr double kOpacity = 200.0 / 255.0;

} // namespace

TFrmFundo::TFrmFundo(int level)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), level_(level)
{
    // Level 1 is named "FrmFundo" and level 3 "FrmFundo3". The Tool flag and
    // WA_ShowWithoutActivating keep the backdrop from taking focus away from the modal window.
    setObjectName(level == 1 ? QStringLiteral("FrmFundo")
                             : QStringLiteral("FrmFundo%1").arg(level));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(kBackgroundColour));
    setPalette(p);
    setWindowOpacity(kOpacity);
    QRect area;
    // The available area leaves out task bars. The full screen is used when that area is empty,
    // and with no screen the geometry stays unchanged.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
        if (area.isEmpty())
            area = screen->geometry();
    }
    if (!area.isEmpty())
        setGeometry(area);
    // Expects a level from 1 to kLevels.
    levelInUse[level - 1] = true;
}

TFrmFundo::~TFrmFundo()
{
    levelInUse[level_ - 1] = false;
}

int TFrmFundo::levelsInUse()
{
    int n = 0;
    for (bool used : levelInUse)
        n += used ? 1 : 0;
    return n;
}

int ExecutaModal(QWidget *w)
{
    // A null widget gives 0, the same code as QDialog::Rejected.
    if (!w)
        return 0;
    if (auto *dialog = qobject_cast<QDialog *>(w))
        return dialog->exec();
    // The holder takes the widget's parent so it opens over the same window, and it lives only for
    // this call.
    QDialog holder(w->parentWidget());
    holder.setWindowTitle(w->windowTitle());
    auto *layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The guard turns null if the widget is deleted while the dialog runs, for example by
    // delete-on-close; then there is nothing to give back.
    QPointer<QWidget> guard(w);
    QWidget *oldParent = w->parentWidget();
    layout->addWidget(w);
    w->show();
    const int result = holder.exec();
    if (guard) { // give the widget back to its caller
        layout->removeWidget(w);
        w->hide();
        w->setParent(oldParent);
    }
    return result;
}

int MostraComFundo(QWidget *w)
{
    // With levels 1 and 2 taken, this picks level 3. When all levels are taken, level stays 0 and
    // the widget is not shown.
    int level = 0;
    for (int i = 0; i < TFrmFundo::kLevels; ++i) {
        if (!levelInUse[i]) {
            level = i + 1;
            break;
        }
    }
    if (level == 0 || !w)
        return 0;
    // Shown before the modal run so it lies beneath the window; it is destroyed on return, which
    // frees its level.
    TFrmFundo background(level);
    background.show();
    const int result = ExecutaModal(w);
    background.hide();
    return result;
}

} // namespace tcerj
