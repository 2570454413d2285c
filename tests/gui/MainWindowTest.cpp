/*
 * Drives the main window through its public members and checks what a user would see: the menu
 * groups and buttons, the start-up refusals, how each button opens its window, the Sair button,
 * and the status bar and side panel texts. The fixture uses PeBuilder to write two companion
 * programs into a temporary program folder, so the start-up checks pass. It then builds the window
 * with options that swap its clock, user settings and termination for test doubles. Windows are
 * opened through the fixture's registry, where ProbeWindow factories log each showing. Messages go
 * to a recording sink, so tests assert on their texts rather than on dialogs.
 */
#include "PeBuilder.h"
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"

#include "app/MenuTable.h"
#include "app/TFrmPrincipalRJ.h"
#include "gui/MostraComFundo.h"
#include "gui/WindowRegistry.h"
#include "util/Messages.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace tcerj;

namespace {

// What a probe window saw when it was shown.
struct Opening {
    // Id the probe was built with; it is also the window title, which the MDI check compares
    // against the button's window id.
    QString windowId;
    bool modal = false;
    bool mdiChild = false;
    // TFrmFundo background levels in use at the moment of showing; the tests expect 1 only for
    // ModalWithBackground buttons and 0 otherwise.
    int backgroundLevels = 0;
};

// A window that records how it was shown and, when modal, closes itself.
class ProbeWindow : public QDialog {
public:
    // log is not owned; it points at the fixture's vector, so every probe from one test appends to
    // the same list.
    ProbeWindow(QString id, std::vector<Opening> *log, QWidget *parent)
        : QDialog(parent), id_(std::move(id)), log_(log)
    {
        setWindowTitle(id_);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (shown_)
            return; // an MDI child is shown again when maximised
        // Only the first show is logged, so each click yields exactly one entry, which is what the
        // log.size() == 1 check relies on.
        shown_ = true;
        Opening o;
        o.windowId = id_;
        o.modal = isModal();
        // An MDI child's parent widget is the QMdiSubWindow that wraps it; a dialog opened on its
        // own has some other parent or none.
        o.mdiChild = qobject_cast<QMdiSubWindow *>(parentWidget()) != nullptr;
        o.backgroundLevels = TFrmFundo::levelsInUse();
        log_->push_back(o);
        // The accept is queued with a zero timer rather than called during showEvent, so it runs
        // after the show finishes; if the window was opened in a blocking modal loop, it runs
        // inside that loop and lets the click that opened it return.
        if (o.modal)
            QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QString id_;
    std::vector<Opening> *log_;
    bool shown_ = false;
};

class MainWindowTest : public ::testing::Test {
protected:
    // The QApplication must exist before any widget is built, and the companions are written up
    // front so FormShow's start-up checks pass unless a test overwrites them.
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(folder.isValid());
        writeCompanions(800167, {8, 2, 116, 445});
    }

    void writeCompanions(quint64, std::array<quint16, 4> diario)
    {
        test::PeOptions q;
        q.version = std::array<quint16, 4>{8, 0, 0, 167};
        ASSERT_TRUE(test::writePe(folder.filePath(QStringLiteral("quivra8.exe")), q));
        test::PeOptions d;
        d.version = diario;
        ASSERT_TRUE(test::writePe(folder.filePath(QStringLiteral("diario_pcasp.exe")), d));
    }

    // Builds and shows the window at 1366x768 with every outside effect replaced; the caller owns
    // it, and it is destroyed at the end of the test.
    std::unique_ptr<TFrmPrincipalRJ> makeWindow()
    {
        MainWindowOptions o;
        o.programFolder = folder.path();
        o.registry = &registry;
        // Start-up checks do not run on construction; tests that want them call FormShow
        // themselves.
        o.runStartup = false;
        o.terminate = [this] { ++terminated; };
        // The lambda reads settings when it is called, so values a test sets after construction
        // still reach the next FormShow.
        o.userSetting = [this](const QString &name) { return settings.value(name); };
        // A fixed moment, Monday 4 March 2013 at 09:05:07, gives the status bar date and time
        // texts that the status bar test expects.
        o.clock = [] { return QDateTime(QDate(2013, 3, 4), QTime(9, 5, 7)); };
        auto w = std::make_unique<TFrmPrincipalRJ>(o);
        w->resize(1366, 768);
        w->show();
        return w;
    }

    // Adds a factory for id that wraps the window in a ProbeWindow; without a registration, a
    // button with that window id opens nothing.
    void registerProbe(const QString &id)
    {
        registry.add(id, [this, id](QWidget *parent) { return new ProbeWindow(id, &log, parent); });
    }

    QTemporaryDir folder;
    WindowRegistry registry;
    QMap<QString, QString> settings;
    std::vector<Opening> log;
    int terminated = 0;
    RecordingMessages recorded;
    // Declared after recorded, so it is constructed after the sink it points at and destroyed
    // before it.
    ScopedMessages scoped{&recorded};
};

} // namespace

// The program opens its window maximised, within the screen, even when it
// was given a larger size before.
TEST_F(MainWindowTest, OpensMaximisedWithinTheScreen)
{
    MainWindowOptions o;
    o.programFolder = folder.path();
    o.registry = &registry;
    o.runStartup = false;
    o.terminate = [] {};
    TFrmPrincipalRJ w(o);
    // Larger than any likely screen, so the checks show that maximising clamps the window to the
    // available geometry.
    w.resize(5000, 3000);
    w.mostraMaximizada();
    // Gives the platform time to apply the maximised state before the geometry is read.
    QTest::qWait(50);
    EXPECT_TRUE(w.isMaximized());
    const QRect tela = w.screen()->availableGeometry();
    EXPECT_LE(w.width(), tela.width());
    EXPECT_LE(w.height(), tela.height());
    EXPECT_GE(w.x(), tela.x());
}

TEST_F(MainWindowTest, MenuHasEveryButtonInItsGroup)
{
    auto w = makeWindow();
    const auto &groups = menuGroups();
    // Six groups and eighteen buttons; each button must be parented to its own group's body
    // widget.
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(menuButtons().size(), 18u);
    for (const MenuButton &b : menuButtons()) {
        QAbstractButton *button = w->menuButton(b.objectName);
        ASSERT_NE(button, nullptr) << b.objectName.toStdString();
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->parentWidget(), w->groupBody(b.group));
    }
    EXPECT_EQ(w->menuButton(QStringLiteral("AdvSmoothButton3"))->text(),
              QStringLiteral("Acerta Cadastro Duplicado  (Fornecedores)"));
    EXPECT_EQ(w->menuButton(QStringLiteral("btnConciliacao"))->text(),
              QStringLiteral("Conciliação e Regularização"));
    EXPECT_EQ(w->groupHeader(4)->text(), QStringLiteral("Utilitários"));
}

TEST_F(MainWindowTest, FormShowSetsTheGroupsAndReadsTheMultiEntityMode)
{
    auto w = makeWindow();
    // State set before FormShow is reset by it: afterwards only group 0 is open, whatever was open
    // before.
    w->setGroupOpen(1, true);
    w->setGroupOpen(0, false);
    // Set after the window exists; FormShow reads the settings when it runs.
    settings[QStringLiteral("MULT")] = QStringLiteral("SIM");
    settings[QStringLiteral("EMPRESA")] = QStringLiteral("2");
    EXPECT_TRUE(w->FormShow());
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();
    EXPECT_TRUE(w->multiEntity());
    EXPECT_EQ(w->entityCodeText(), QStringLiteral("2"));

    EXPECT_TRUE(w->groupBody(0)->isVisible());
    for (int g = 1; g < 6; ++g)
        EXPECT_FALSE(w->groupBody(g)->isVisible()) << g;
    for (int g = 0; g < 5; ++g)
        EXPECT_TRUE(w->groupHeader(g)->isVisible()) << g;
    EXPECT_FALSE(w->groupHeader(5)->isVisible()); // "Itens Ocultos"

    w->groupHeader(2)->click(); // a closed group opens on its header
    EXPECT_TRUE(w->groupBody(2)->isVisible());

    // Lower-case "sim" does not switch multi-entity mode on; only the exact "SIM" does.
    settings[QStringLiteral("MULT")] = QStringLiteral("sim");
    EXPECT_TRUE(w->FormShow());
    EXPECT_FALSE(w->multiEntity());
}

TEST_F(MainWindowTest, StartupRefusesOutdatedOrMissingCompanions)
{
    {
        auto w = makeWindow();
        writeCompanions(0, {8, 2, 116, 444});
        EXPECT_FALSE(w->FormShow());
        EXPECT_FALSE(w->isVisible());
        // A refusal hides the window and calls terminate exactly once.
        EXPECT_EQ(terminated, 1);
        ASSERT_EQ(recorded.entries().size(), 1u);
        EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("TCE-RJ [versão 2013]"));
        EXPECT_EQ(recorded.entries()[0].text,
                  QStringLiteral("Necessário atualizar o Módulo \"Diário\" antes de "
                                 "continuar.\r\rVersão Atual: \"82116444\""));
    }
    recorded.clear();
    {
        ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("quivra8.exe"))));
        auto w = makeWindow();
        EXPECT_FALSE(w->FormShow());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(recorded.texts(),
                  QStringList{QStringLiteral(
                      "Arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) não foi encontrado.\r\r"
                      "Atualize seu sistema.")});
    }
}

TEST_F(MainWindowTest, EachMenuButtonOpensItsWindowInItsMode)
{
    auto w = makeWindow();
    for (const MenuButton &b : menuButtons()) {
        // Only buttons that open a registered window are probed.
        if (b.mode == OpenMode::External)
            continue;
        // Registered just before the click, so the button's window id finds a factory.
        registerProbe(b.windowId);
        log.clear();
        w->menuButton(b.objectName)->click();
        ASSERT_EQ(log.size(), 1u) << b.objectName.toStdString();
        const Opening &o = log.front();
        EXPECT_EQ(o.windowId, b.windowId);
        // Every mode except Mdi shows the window modally, and only Mdi puts it in the MDI area.
        EXPECT_EQ(o.modal, b.mode != OpenMode::Mdi) << b.objectName.toStdString();
        EXPECT_EQ(o.mdiChild, b.mode == OpenMode::Mdi) << b.objectName.toStdString();
        EXPECT_EQ(o.backgroundLevels, b.mode == OpenMode::ModalWithBackground ? 1 : 0)
            << b.objectName.toStdString();
        if (b.mode == OpenMode::Mdi) {
            // Only the new child is left, maximised.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Replaced children are deleted with deleteLater; the DeferredDelete events flushed
            // above make subWindowList count only the live child.
            ASSERT_EQ(w->mdiArea()->subWindowList().size(), 1) << b.objectName.toStdString();
            EXPECT_TRUE(w->mdiArea()->subWindowList().front()->isMaximized());
            EXPECT_EQ(w->mdiArea()->subWindowList().front()->widget()->windowTitle(), b.windowId);
        }
    }
    // Every background level is released once its modal window has closed.
    EXPECT_EQ(TFrmFundo::levelsInUse(), 0);
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(MainWindowTest, ButtonsWithoutAWindowDoNothing)
{
    auto w = makeWindow();
    // Nothing is registered in this test, so no click finds a factory; an unchanged top-level
    // count shows that no window was created, not even a hidden one.
    const int topLevels = QApplication::topLevelWidgets().size();
    for (const MenuButton &b : menuButtons()) {
        if (b.mode != OpenMode::External)
            w->menuButton(b.objectName)->click();
    }
    EXPECT_TRUE(w->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(MainWindowTest, SairClosesTheActiveChildBeforeTheProgram)
{
    auto w = makeWindow();
    registerProbe(QStringLiteral("TfrmGeraArquivoTXT"));
    w->menuButton(QStringLiteral("btnGerar"))->click();
    // QPointer turns null when the child is deleted, which the check after the first Sair click
    // relies on.
    QPointer<QMdiSubWindow> child = w->mdiArea()->currentSubWindow();
    ASSERT_TRUE(child);

    auto *sair = w->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(sair->text(), QStringLiteral("Sair"));
    // With an active child, Sair closes only that child; the window stays and terminate is not
    // called.
    sair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(terminated, 0);

    // With no child left, Sair hides the window and calls terminate.
    sair->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(terminated, 1);
}

TEST_F(MainWindowTest, StatusBarPanesInOrderWithThePortugueseDate)
{
    auto w = makeWindow();
    Cliente cliente;
    cliente.nome = QStringLiteral("PREFEITURA DE TESTE");
    cliente.exercicio = 2013;
    MainWindowStatus s = statusFromClient(cliente, QStringLiteral("0.1.0.0"));
    w->setStatus(s);
    // Lets the layout place the panes before their positions are read.
    QApplication::processEvents();

    const QStringList order = {QStringLiteral("RzMarqueeStatus1"), QStringLiteral("RzClockStatus1"),
                               QStringLiteral("RzClockStatus2"),   QStringLiteral("Exercicio"),
                               QStringLiteral("Cliente"),          QStringLiteral("Versao"),
                               QStringLiteral("SCliente")};
    int lastX = -1;
    for (const QString &name : order) {
        auto *pane = w->statusBar()->findChild<QWidget *>(name);
        ASSERT_NE(pane, nullptr) << name.toStdString();
        // Mapped into window coordinates so that panes in one row compare by x; each must lie
        // strictly right of the one before.
        const int x = pane->mapTo(w.get(), QPoint(0, 0)).x();
        EXPECT_GT(x, lastX) << name.toStdString();
        lastX = x;
    }
    // Assumes every named pane is a QLabel; the order loop above has already checked that each
    // exists.
    auto text = [&](const char *name) {
        return w->statusBar()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("RzClockStatus1"), QStringLiteral("segunda-feira, 4 de março de 2013"));
    EXPECT_EQ(text("RzClockStatus2"), QStringLiteral("9:05:07"));
    EXPECT_EQ(text("Exercicio"), QStringLiteral("EXERC:2013"));
    EXPECT_EQ(text("Cliente"), QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(text("Versao"), QStringLiteral("VRS: 0.1.0.0"));
    // The program's own name and version, not a maker's.
    EXPECT_EQ(text("SCliente"), QStringLiteral("    TCE-RJ SIGFIS " TCERJ_VERSION "    "));
    EXPECT_EQ(w->windowTitle(), s.caption);
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabANO1"))->text(), QStringLiteral("- 2013 "));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabANO2"))->text(), QStringLiteral("- 2013 "));
}

TEST_F(MainWindowTest, SidePanelShowsTheProgramsOwnNameAndVersion)
{
    auto w = makeWindow();
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabEmpresa"))->text(),
              QStringLiteral("TCE-RJ SIGFIS"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabSite"))->text(),
              QStringLiteral("Versão " TCERJ_VERSION));
    // The logo label must carry a pixmap, not text.
    EXPECT_FALSE(w->findChild<QLabel *>(QStringLiteral("ImgLogo"))->pixmap().isNull());
    // No maker's name or web address anywhere in the window.
    for (const QLabel *label : w->findChildren<QLabel *>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("Kastrelo"), Qt::CaseInsensitive))
            << label->objectName().toStdString();
        EXPECT_FALSE(label->text().contains(QStringLiteral("www.")))
            << label->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, RepairProgramMessages)
{
    auto w = makeWindow();
    w->menuButton(QStringLiteral("AdvSmoothButton3"))->click();
    // Expected folder text: absolute path with native separators and a trailing separator.
    const QString folder =
        QDir::toNativeSeparators(QDir(this->folder.path()).absolutePath() + QLatin1Char('/'));
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Information);
    EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(
        recorded.entries()[0].text,
        QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                       "Arquivo: \"Ravessa.exe\"\r\rFaça um Donwload do Arquivo em: \"") +
            kRavessaDownloadAddress + QStringLiteral("\"!\r\rSalve em: ") + folder);

    // Present but not a program this system can start.
    recorded.clear();
    QFile ravessa(this->folder.filePath(QStringLiteral("Ravessa.exe")));
    ASSERT_TRUE(ravessa.open(QIODevice::WriteOnly));
    // Two bytes only: the file exists, so the missing-file message no longer applies, but it
    // cannot be started.
    ravessa.write("MZ");
    ravessa.close();
    // Calls the click handler directly; the message must be the one for a failed start.
    w->AdvSmoothButton3Click();
    EXPECT_EQ(recorded.texts(), QStringList{ravessaFailedMessage()});
}

TEST(ExecutaPrograma, ArgumentsReachTheProgramUntouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name holds a space, a semicolon, $HOME and quotes; split by a shell, it would become
    // several commands or files.
    const QString odd = dir.filePath(QStringLiteral("a b; touch $HOME 'x'"));
    ASSERT_TRUE(ExecutaPrograma(QStringLiteral("/usr/bin/touch"), {odd}));
    // The file may appear only after ExecutaPrograma returns, so the check polls for up to 5000
    // ms.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(odd), 5000);
    // Exactly one file means the whole name reached touch as one argument.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    // A program that does not exist gives false.
    EXPECT_FALSE(ExecutaPrograma(dir.filePath(QStringLiteral("missing.exe"))));
}

// The desktop program on a machine without a runtime folder: standard error
// stays free of Qt's own diagnostics, as the command-line tool's does.
TEST(DesktopProgram, WritesNothingOfQtsOnStandardError)
{
    test::guiApplication();
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    QTemporaryDir saida;
    QProcess tcerj;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Without a runtime directory or display, Qt would normally print its own warnings; the
    // offscreen platform lets the program start without a display.
    for (const char *v : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "SIGFIS_DIAGNOSTICO_QT"})
        ambiente.remove(QString::fromLatin1(v));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tcerj.setProcessEnvironment(ambiente);
    tcerj.start(QStringLiteral(TCERJ_BINARY_DIR "/bin/tcerj"),
                {QStringLiteral("--config"), inst.folder(), QStringLiteral("--screenshot"),
                 saida.filePath(QStringLiteral("janela.png"))});
    // Generous upper bound for start-up, checks and exit of the separate process.
    ASSERT_TRUE(tcerj.waitForFinished(120000));
    // The start-up checks refuse this bare installation (no companion
    // programs) and say so: the program's own message is all there is.
    const QString erros = QString::fromUtf8(tcerj.readAllStandardError());
    EXPECT_TRUE(erros.contains(QStringLiteral("start-up refused"))) << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("QStandardPaths"))) << erros.toStdString();
}
