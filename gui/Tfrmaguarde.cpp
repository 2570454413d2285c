/*
 * Builds a frameless, slightly transparent wait panel with an icon, a large "Aguarde..." label and
 * a percentage bar that stays hidden until a caller shows it. showNow places it in the middle of
 * the primary screen and forces it on screen at once.
 */
#include "gui/Tfrmaguarde.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

Tfrmaguarde::Tfrmaguarde(QWidget *owner) : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmaguarde"));
    setFixedSize(399, 100);
    // 220/255 gives an opacity of about 0.86.
    setWindowOpacity(220.0 / 255.0);
    // The object-name selector, set just above, keeps the gradient and border on the dialog alone
    // instead of cascading to its child widgets.
    setStyleSheet(
        QStringLiteral("QDialog#frmaguarde { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #f4f6fa, stop:1 #d9e1ee); border: 1px solid #7a8aa6; }"));

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    QFont f(QStringLiteral("Tahoma"), 16, QFont::Bold);
    lblAguarde->setFont(f);
    lblAguarde->setStyleSheet(QStringLiteral("color: black;"));
    lblAguarde->setAlignment(Qt::AlignCenter);

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setRange(0, 100);
    // "%p%" shows the value as a percentage of the range, so with a maximum of 250 and a value of
    // 50 the bar reads "20%".
    PROGRESS->setFormat(QStringLiteral("%p%"));
    PROGRESS->setVisible(false);

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(lblAguarde, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addLayout(row);
    layout->addWidget(PROGRESS);
}

void Tfrmaguarde::showNow()
{
    // The full screen geometry is used: on 1920x1080 the centre is (959,539) and the 399x100
    // rect's centre is (199,49), so the top-left goes to (760,490).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    // repaint() paints at once; processEvents then handles pending show and expose events while
    // keeping clicks and keys away from other windows.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tcerj
