/*
 * Builds and runs the main window: a top panel, a side menu generated from the menu tables, an MDI
 * area and a status bar with a marquee, a clock and client panes. The constructor gives defaults
 * to missing options (registry, settings reader, clock, terminate callback, program folder), so
 * later code calls them without checks. On the first show the window may ask again to maximise,
 * then runs FormShow. FormShow reads the suite settings and the database, fills the status and may
 * refuse to go on. Menu clicks go through openMenuWindow, which acts on the button's mode.
 */
#include "app/TFrmPrincipalRJ.h"

#include "app/MarqueeLabel.h"
#include "app/Programa.h"
#include "gui/MostraComFundo.h"
#include "gui/WindowRegistry.h"
#include "util/Messages.h"
#include "util/VersaoArquivo.h"
#include "util/platform/Platform.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tcerj {

namespace {

// This is the entity label's first text; FormShow replaces or clears it only in multi-entity mode.
const QString kEntityDesignText = QStringLiteral("SIGFIS - Sistema Integrado de Gestão Fiscal");

// The program's icon, at the size of the panel's picture.
QPixmap programLogo()
{
    // The 48-pixel icon is drawn at 44 by 44 pixels for the logo panel.
    return QIcon(QStringLiteral(":/icones/tcerj-48.png")).pixmap(QSize(44, 44));
}

QStyle::StandardPixmap groupIcon(int group)
{
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogInfoView,     QStyle::SP_DialogSaveButton,
        QStyle::SP_ComputerIcon,           QStyle::SP_TrashIcon,
    };
    // Group indices past the sixth wrap around, so group 6 gets the same icon as group 0.
    return icons[group % 6];
}

QString readSuiteSetting(const QString &name)
{
    // This is the default settings reader, which the constructor plugs in when the options leave
    // userSetting empty.
    return platform::readUserSetting(kSuiteSettingsKey, name);
}

} // namespace

QString longDatePortuguese(const QDate &date)
{
    // Gives the long date in Brazilian Portuguese, with the weekday and the month spelled out.
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(date, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

QString clockTimeText(const QTime &time)
{
    // Hours have no leading zero, for example 9:05:07 rather than 09:05:07.
    return time.toString(QStringLiteral("H:mm:ss"));
}

TFrmPrincipalRJ::TFrmPrincipalRJ(MainWindowOptions options, QWidget *parent)
    : QMainWindow(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("FrmPrincipalRJ"));
    setWindowTitle(kApplicationTitle);
    // Each missing option gets its default here, so the rest of the class calls the callbacks and
    // the registry without null checks.
    if (!options_.registry)
        options_.registry = &WindowRegistry::program();
    if (!options_.userSetting)
        options_.userSetting = readSuiteSetting;
    if (!options_.clock)
        options_.clock = [] { return QDateTime::currentDateTime(); };
    if (!options_.terminate)
        options_.terminate = [] { QCoreApplication::quit(); };
    if (options_.programFolder.isEmpty())
        options_.programFolder = QCoreApplication::applicationDirPath();

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The top panel sits above the body row, and the body's stretch of 1 gives the side panel and
    // the MDI area the rest of the height.
    buildTopPanel(central, outer);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildSidePanel());
    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName(QStringLiteral("MDIArea"));
    mdiArea_->setBackground(QColor(0xdd, 0xe3, 0xec));
    // Only the MDI area stretches; the side panel keeps its fixed 262 px width.
    body->addWidget(mdiArea_, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    buildStatusBar();
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &TFrmPrincipalRJ::refreshClock);
    clockTimer_->start();
    // The clock is filled once now, so its panes are not blank for the first second.
    refreshClock();
}

TFrmPrincipalRJ::~TFrmPrincipalRJ() = default;

void TFrmPrincipalRJ::buildTopPanel(QWidget *parent, QVBoxLayout *layout)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelTopo"));
    panel->setFixedHeight(52);
    panel->setStyleSheet(QStringLiteral(
        "QFrame#PanelTopo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2d5597, "
        "stop:1 #1a3363); }"
        "QLabel { color: white; }"
        "QToolButton#SpeedButton1 { color: white; font-weight: bold; border: 1px solid #7f9cc9;"
        " border-radius: 4px; padding: 4px 12px; background: rgba(255,255,255,30); }"
        "QToolButton#SpeedButton1:hover { background: rgba(255,255,255,70); }"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 6, 14, 6);
    row->setSpacing(10);

    auto *sair = new QToolButton(panel);
    sair->setObjectName(QStringLiteral("SpeedButton1"));
    sair->setText(QStringLiteral("Sair"));
    sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sair->setProperty("mainMenu", true);
    // Sair closes the active MDI child first and only ends the program when there is none (see
    // SpeedButton1Click).
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalRJ::SpeedButton1Click);
    row->addWidget(sair);

    lblEntidade_ = new QLabel(kEntityDesignText, panel);
    lblEntidade_->setObjectName(QStringLiteral("LBLENTIDADE"));
    QFont big = lblEntidade_->font();
    big.setPointSize(15);
    big.setBold(true);
    lblEntidade_->setFont(big);
    row->addWidget(lblEntidade_);

    // The year is written twice, the second label a shade behind the first.
    auto *years = new QWidget(panel);
    years->setFixedSize(110, 36);
    // The shadow label is created first, so the gold label, a later sibling, paints over it. The
    // 2-pixel offset puts the shadow at the lower right.
    labAno2_ = new QLabel(years);
    labAno2_->setObjectName(QStringLiteral("LabANO2"));
    labAno2_->setFont(big);
    labAno2_->setStyleSheet(QStringLiteral("color: #0d1d3d;"));
    labAno2_->setGeometry(2, 2, 108, 34);
    labAno1_ = new QLabel(years);
    labAno1_->setObjectName(QStringLiteral("LabANO1"));
    labAno1_->setFont(big);
    labAno1_->setStyleSheet(QStringLiteral("color: #ffd65c;"));
    labAno1_->setGeometry(0, 0, 108, 34);
    row->addWidget(years);
    // The stretch pushes the TCE-RJ label to the right edge.
    row->addStretch(1);

    auto *court = new QLabel(QStringLiteral("TCE-RJ"), panel);
    QFont courtFont = court->font();
    courtFont.setPointSize(13);
    courtFont.setBold(true);
    court->setFont(courtFont);
    row->addWidget(court);
    layout->addWidget(panel);
}

QWidget *TFrmPrincipalRJ::buildSidePanel()
{
    // The frame is created without a parent; the body layout in the constructor reparents it.
    auto *side = new QFrame;
    side->setObjectName(QStringLiteral("PanelLateral"));
    side->setFixedWidth(262);
    side->setStyleSheet(QStringLiteral(
        "QFrame#PanelLateral { background: #eef2f8; border-right: 1px solid #a9b7cf; }"
        "QFrame#PanelLogo { background: white; border-bottom: 1px solid #a9b7cf; }"
        "QToolButton[groupHeader=\"true\"] { font-weight: bold; color: white; text-align: left;"
        " border: none; padding: 6px 8px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #4b73b3, stop:1 #2d5597); }"
        "QToolButton[menuButton=\"true\"] { border: none; padding: 5px 6px 5px 18px; color: "
        "#1a2b4a;"
        " background: transparent; text-align: left; }"
        "QToolButton[menuButton=\"true\"]:hover { background: #d5e1f3; color: #0b2a66; }"
        "QToolButton[menuButton=\"true\"]:pressed { background: #b9cdea; }"));
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *logoPanel = new QFrame(side);
    logoPanel->setObjectName(QStringLiteral("PanelLogo"));
    auto *logoRow = new QHBoxLayout(logoPanel);
    logoRow->setContentsMargins(10, 8, 10, 8);
    auto *logo = new QLabel(logoPanel);
    logo->setObjectName(QStringLiteral("ImgLogo"));
    logo->setPixmap(programLogo());
    logoRow->addWidget(logo);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *maker = new QLabel(kNomePrograma, logoPanel);
    maker->setObjectName(QStringLiteral("LabEmpresa"));
    QFont makerFont = maker->font();
    makerFont.setBold(true);
    maker->setFont(makerFont);
    maker->setStyleSheet(QStringLiteral("color: #1a3363;"));
    auto *site = new QLabel(QStringLiteral("Versão ") + versaoPrograma(), logoPanel);
    site->setObjectName(QStringLiteral("LabSite"));
    site->setStyleSheet(QStringLiteral("color: #4b5d7a;"));
    texts->addWidget(maker);
    texts->addWidget(site);
    logoRow->addLayout(texts, 1);
    layout->addWidget(logoPanel);

    auto *scroll = new QScrollArea(side);
    scroll->setObjectName(QStringLiteral("RzMenu"));
    // The menu column follows the scroll area's width and scrolls only vertically when the groups
    // are taller than the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("RzMenuGroups"));
    bar->setStyleSheet(QStringLiteral("QWidget#RzMenuGroups { background: #eef2f8; }"));
    auto *barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(1);

    const auto &groups = menuGroups();
    for (int g = 0; g < int(groups.size()); ++g) {
        auto *header = new QToolButton(bar);
        header->setObjectName(QStringLiteral("grp%1").arg(g));
        header->setProperty("groupHeader", true);
        header->setText(groups[g].caption);
        header->setCheckable(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setArrowType(Qt::RightArrow);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *groupBody = new QWidget(bar);
        groupBody->setObjectName(QStringLiteral("grpBody%1").arg(g));
        auto *bodyLayout = new QVBoxLayout(groupBody);
        bodyLayout->setContentsMargins(0, 2, 0, 4);
        bodyLayout->setSpacing(0);
        // Buttons are matched to a group by their group index, so a button whose index has no
        // entry in menuGroups() never appears.
        for (const MenuButton &b : menuButtons()) {
            if (b.group != g)
                continue;
            auto *button = new QToolButton(groupBody);
            button->setObjectName(b.objectName);
            button->setProperty("menuButton", true);
            button->setProperty("mainMenu", true);
            button->setText(b.caption);
            button->setIcon(style()->standardIcon(groupIcon(g)));
            button->setIconSize(QSize(16, 16));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setCursor(Qt::PointingHandCursor);
            // The lambda keeps a pointer into the static button table, which lives for the whole
            // program.
            const MenuButton *entry = &b;
            connect(button, &QToolButton::clicked, this, [this, entry] { openMenuWindow(*entry); });
            bodyLayout->addWidget(button);
        }
        // setGroupOpen blocks this signal when it sets the check state itself, so there is no loop
        // back into it.
        connect(header, &QToolButton::toggled, this,
                [this, g](bool open) { setGroupOpen(g, open); });
        barLayout->addWidget(header);
        barLayout->addWidget(groupBody);
        groupHeaders_.push_back(header);
        groupBodies_.push_back(groupBody);
        // A hidden group's header is hidden here, and setGroupOpen hides its body whatever the
        // open flag says.
        header->setVisible(!groups[g].hidden);
        setGroupOpen(g, groups[g].open);
    }
    // The trailing stretch keeps the groups packed at the top of the column.
    barLayout->addStretch(1);
    scroll->setWidget(bar);
    layout->addWidget(scroll, 1);
    return side;
}

void TFrmPrincipalRJ::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("RzStatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setStyleSheet(
        QStringLiteral("QStatusBar { background: #e4e9f1; border-top: 1px solid #a9b7cf; }"
                       "QStatusBar::item { border: 1px solid #b7c3d7; border-radius: 2px; }"
                       "QStatusBar QLabel { padding: 1px 3px; color: #1a2b4a; }"));
    // Adds a label pane to the status bar with the given object name and stretch factor.
    auto pane = [bar](const QString &name, const QString &text, int stretch) {
        auto *label = new QLabel(text, bar);
        label->setObjectName(name);
        bar->addWidget(label, stretch);
        return label;
    };
    marquee_ =
        new MarqueeLabel(QStringLiteral("Tribunal de Contas do Estado do Rio de Janeiro"), bar);
    marquee_->setObjectName(QStringLiteral("RzMarqueeStatus1"));
    // The scrolling text gives way to the client's name on a small screen.
    marquee_->setMinimumWidth(120);
    marquee_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Capping the width at the text's own size hint keeps the marquee from taking spare width away
    // from the client pane.
    marquee_->setMaximumWidth(marquee_->sizeHint().width());
    bar->addWidget(marquee_, 1);
    clockDate_ = pane(QStringLiteral("RzClockStatus1"), QString(), 0);
    clockTime_ = pane(QStringLiteral("RzClockStatus2"), QString(), 0);
    exercicio_ = pane(QStringLiteral("Exercicio"), QString(), 0);
    // A stretch of 2 against the marquee's 1 gives the client pane the larger share of spare
    // width.
    cliente_ = pane(QStringLiteral("Cliente"), QString(), 2);
    // The pane takes the free width and at least what the client's name
    // needs, up to a limit: a very long name must not widen the window.
    cliente_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cliente_->setMinimumWidth(120);
    versao_ = pane(QStringLiteral("Versao"), QString(), 0);
    // The right-most pane shows the program name and version; it is not changed by setStatus.
    sCliente_ = pane(QStringLiteral("SCliente"), textoPainelPrograma(), 0);
    setStatusBar(bar);
}

void TFrmPrincipalRJ::refreshClock()
{
    // The time comes from the clock callback, so the panes show whatever that callback returns.
    const QDateTime now = options_.clock();
    clockDate_->setText(longDatePortuguese(now.date()));
    clockTime_->setText(clockTimeText(now.time()));
}

void TFrmPrincipalRJ::setStatus(const MainWindowStatus &status)
{
    exercicio_->setText(status.exercicio);
    cliente_->setText(status.cliente);
    // The minimum width follows the name's own width, clamped to 120–460 px. A name needing 600 px
    // still gets only 460, and the tooltip shows the full text.
    cliente_->setMinimumWidth(std::clamp(cliente_->sizeHint().width(), 120, 460));
    cliente_->setToolTip(status.cliente); // a long name may not fit the pane
    versao_->setText(status.versao);
    // An empty caption keeps the current window title.
    if (!status.caption.isEmpty())
        setWindowTitle(status.caption);
    labAno1_->setText(status.anoLabel);
    labAno2_->setText(status.anoLabel);
    // FormShow later passes year_ to checkQuivra8, so setStatus must run before that check for the
    // year to count.
    year_ = status.year;
}

QAbstractButton *TFrmPrincipalRJ::menuButton(const QString &objectName) const
{
    // Searches all descendants by object name; the side menu buttons carry their MenuButton
    // objectName.
    return findChild<QAbstractButton *>(objectName);
}

QToolButton *TFrmPrincipalRJ::groupHeader(int group) const
{
    return groupHeaders_.at(group);
}

QWidget *TFrmPrincipalRJ::groupBody(int group) const
{
    return groupBodies_.at(group);
}

void TFrmPrincipalRJ::setGroupOpen(int group, bool open)
{
    QToolButton *header = groupHeaders_.at(group);
    // Blocking the header's signals stops setChecked from emitting toggled and calling this method
    // again.
    const QSignalBlocker block(header);
    header->setChecked(open);
    header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // The body is visible only when the group is open and not marked hidden.
    groupBodies_.at(group)->setVisible(open && !menuGroups().at(group).hidden);
}

void TFrmPrincipalRJ::mostraMaximizada()
{
    if (const QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Shrinks the normal size to the screen's free area and moves the window to its corner, so
        // the whole window stays on screen if it is restored or the maximise request is not
        // honoured.
        resize(size().boundedTo(area.size()));
        move(area.topLeft());
    }
    // Remembered so that showEvent can repeat the maximise request after the first show.
    maximizar_ = true;
    showMaximized();
}

void TFrmPrincipalRJ::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Later shows, such as a restore from minimised, skip the one-time work below.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // A window manager that let the first request go asks again once the
    // window is mapped.
    if (maximizar_)
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & Qt::WindowMaximized))
                setWindowState(windowState() | Qt::WindowMaximized);
        });
    if (options_.runStartup) // after the window is on screen, as its messages belong over it
        QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFrmPrincipalRJ::terminate()
{
    // Closes the window before calling the terminate callback, which by default quits the
    // application.
    close();
    options_.terminate();
}

void TFrmPrincipalRJ::refuse(const QString &message)
{
    // Shows the refusal over the main window, then ends the program.
    messages().information(message, kApplicationTitle);
    terminate();
}

bool TFrmPrincipalRJ::FormShow()
{
    // Puts every group back in its initial open state before the checks run.
    const auto &groups = menuGroups();
    for (int g = 0; g < int(groups.size()); ++g)
        setGroupOpen(g, groups[g].open);

    // Both settings come through the userSetting callback, and EMPRESA is kept even when
    // multi-entity mode is off.
    multiEntity_ = isMultiEntity(options_.userSetting(QStringLiteral("MULT")));
    entityCode_ = options_.userSetting(QStringLiteral("EMPRESA"));

    StartupDatabase *db = options_.database;
    if (db) {
        if (multiEntity_) {
            // A code that does not parse, or an entity that is not found, clears the label and
            // turns multi-entity mode off.
            const auto code = entityCode(entityCode_);
            const auto entity = code ? db->entity(*code) : std::nullopt;
            if (entity) {
                lblEntidade_->setText(entityLabel(*entity));
            } else {
                lblEntidade_->clear();
                multiEntity_ = false;
            }
        }
        // Without a client record an empty Cliente is used, so the status panes are still set.
        setStatus(statusFromClient(db->client().value_or(Cliente{}), VersaoSistema()));

        QString error;
        if (!db->adjustInitialTables(&error)) {
            // Going on would skip the checks below on a half-adjusted database.
            messages().error(error, QStringLiteral("Atenção"));
            terminate();
            return false;
        }
        if (const auto refusal =
                definitionTablesRefusal(db->definitionScriptNumber().value_or(0))) {
            refuse(*refusal);
            return false;
        }
    }

    // The folder checks run even without a database. In that case year_ was never set by setStatus
    // and keeps the value it already had.
    if (const auto refusal = checkQuivra8(options_.programFolder, year_)) {
        refuse(*refusal);
        return false;
    }
    if (const auto refusal = checkDiarioPcasp(options_.programFolder)) {
        refuse(*refusal);
        return false;
    }
    // Returns true only when no check refused; each refusal has already called terminate.
    return true;
}

void TFrmPrincipalRJ::openMenuWindow(const MenuButton &button)
{
    // Any External button runs the external-program launcher, and its windowId is not used.
    if (button.mode == OpenMode::External) {
        AdvSmoothButton3Click();
        return;
    }
    // An id with no registered factory makes the button do nothing.
    if (!options_.registry->contains(button.windowId))
        return; // not built yet

    if (button.mode == OpenMode::Mdi) {
        // Updates stay off while the old child closes and the new one opens, so the area is not
        // redrawn in between. They come back on even when creation fails.
        setUpdatesEnabled(false);
        // The visible current child is closed before the new one opens.
        if (QMdiSubWindow *current = mdiArea_->currentSubWindow(); current && current->isVisible())
            current->close();
        // The window is created without a parent because addSubWindow places it inside the new
        // sub-window.
        QWidget *w = options_.registry->create(button.windowId, nullptr);
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow *sub = mdiArea_->addSubWindow(w);
            // Both the widget and its sub-window delete themselves when closed.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->showMaximized();
        }
        setUpdatesEnabled(true);
        return;
    }

    // The unique_ptr owns the modal window and deletes it when this method returns, after the
    // dialog ends.
    std::unique_ptr<QWidget> w(options_.registry->create(button.windowId, this));
    if (!w)
        return;
    // A window that deletes itself on close must not be deleted twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // ModalWithBackground shows the window over the dimmed background; every other mode that
    // reaches here runs it as a plain modal.
    if (button.mode == OpenMode::ModalWithBackground)
        MostraComFundo(w.get());
    else
        ExecutaModal(w.get());
}

void TFrmPrincipalRJ::SpeedButton1Click()
{
    // With a visible MDI child, Sair closes only that child; a click with none left ends the
    // program.
    if (QMdiSubWindow *current = mdiArea_->currentSubWindow(); current && current->isVisible()) {
        current->close();
        return;
    }
    terminate();
}

void TFrmPrincipalRJ::AdvSmoothButton3Click()
{
    // The folder, with native separators and a trailing separator, is used only in the message
    // about the missing program.
    const QString folder =
        QDir::toNativeSeparators(QDir(options_.programFolder).absolutePath() + QLatin1Char('/'));
    // findProgramFile searches in the program folder, and an empty result counts as not found.
    const QString program = findProgramFile(options_.programFolder, kRavessaFile);
    if (program.isEmpty()) {
        messages().information(ravessaMissingMessage(kRavessaDownloadAddress, folder),
                               QStringLiteral("Atenção"));
        return;
    }
    // The program is started with an empty argument list and the program folder; a false return
    // only shows a message.
    if (!ExecutaPrograma(program, {}, options_.programFolder))
        messages().information(ravessaFailedMessage(), QStringLiteral("Atenção"));
}

} // namespace tcerj
