#pragma once

#include "app/MenuTable.h"
#include "config/StartupChecks.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMdiArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tcerj {

class MarqueeLabel;
class WindowRegistry;

struct MainWindowOptions {
    // Folder of the installation: the companion programs and the repair
    // program are looked for here.
    QString programFolder;
    // Developer mode ("design" on the command line).
    bool developerMode = false;
    // Start-up steps that need the database; without it they are skipped.
    StartupDatabase *database = nullptr;
    // Window factories; the program's registry when null.
    WindowRegistry *registry = nullptr;
    // Reads a value of the suite's per-user settings (MULT, EMPRESA); the
    // platform's user settings when empty.
    std::function<QString(const QString &name)> userSetting;
    // Current time for the status bar clock; the system clock when empty.
    std::function<QDateTime()> clock;
    // Whether the first show runs the start-up sequence (FormShow).
    bool runStartup = true;
    // Ends the program after the main window has closed; QCoreApplication::quit
    // when empty.
    std::function<void()> terminate;
};

// The main window: side menu of grouped buttons, MDI area and status bar.
class TFrmPrincipalRJ : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalRJ(MainWindowOptions options, QWidget *parent = nullptr);
    ~TFrmPrincipalRJ() override;

    // Start-up, run once when the window is first shown: menu groups, the
    // multi-entity mode, the client record, the one-time data fixes and the
    // refusals. Returns false when start-up was refused (the window closes
    // and the program ends).
    bool FormShow();

    // Status panes, caption and year labels from start-up.
    void setStatus(const MainWindowStatus &status);

    // Opens the window of a menu button as the menu table says.
    void openMenuWindow(const MenuButton &button);
    // "Sair": closes the active MDI child, or else the program.
    void SpeedButton1Click();
    // The repair program of the hidden group.
    void AdvSmoothButton3Click();

    QMdiArea *mdiArea() const { return mdiArea_; }
    QAbstractButton *menuButton(const QString &objectName) const;
    QToolButton *groupHeader(int group) const;
    QWidget *groupBody(int group) const;
    void setGroupOpen(int group, bool open);

    bool developerMode() const { return options_.developerMode; }
    bool multiEntity() const { return multiEntity_; }
    QString entityCodeText() const { return entityCode_; }
    QString year() const { return year_; }

    // Fills the date and time panes from the clock (also every second).
    void refreshClock();

    // Shows the window maximised on the screen it opens on, and never larger
    // than that screen even where the window manager maximises late or not
    // at all.
    void mostraMaximizada();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTopPanel(QWidget *parent, QVBoxLayout *layout);
    QWidget *buildSidePanel();
    void buildStatusBar();
    void refuse(const QString &message);
    void terminate();

    MainWindowOptions options_;
    QMdiArea *mdiArea_ = nullptr;
    std::vector<QToolButton *> groupHeaders_;
    std::vector<QWidget *> groupBodies_;
    QLabel *lblEntidade_ = nullptr;
    QLabel *labAno1_ = nullptr;
    QLabel *labAno2_ = nullptr;
    MarqueeLabel *marquee_ = nullptr;
    QLabel *clockDate_ = nullptr;
    QLabel *clockTime_ = nullptr;
    QLabel *exercicio_ = nullptr;
    QLabel *cliente_ = nullptr;
    QLabel *versao_ = nullptr;
    QLabel *sCliente_ = nullptr;
    QTimer *clockTimer_ = nullptr;
    bool shownOnce_ = false;
    bool maximizar_ = false;
    bool multiEntity_ = false;
    QString entityCode_;
    QString year_;
};

// Long date of the status bar in Portuguese ("segunda-feira, 3 de março de
// 2025") and the time ("9:05:07").
QString longDatePortuguese(const QDate &date);
QString clockTimeText(const QTime &time);

} // namespace tcerj
