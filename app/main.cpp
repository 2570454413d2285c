#include "app/CommandLine.h"
#include "app/ProgramStyle.h"
#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "config/Configuration.h"
#include "config/FalhaBanco.h"
#include "config/Sessao.h"
#include "config/StartupChecks.h"
#include "gui/QtMessages.h"
#include "gui/WindowRegistry.h"
#include "util/DiagnosticosQt.h"
#include "util/Messages.h"
#include "util/Traducoes.h"
#include "util/VersaoArquivo.h"
#include "util/platform/Platform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace tcerj;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

int savePicture(const QPixmap &picture, const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

// Renders the main window, started on its installation, at the usual office
// screen size into a PNG file; with `windowId` that menu window is drawn
// centred over it, as the user sees it when it opens.
int renderScreenshot(TFrmPrincipalRJ &window, const QString &file, const QString &windowId)
{
    window.resize(1366, 768);
    window.show();
    settle();
    if (!window.FormShow()) {
        std::fprintf(stderr, "start-up refused; no screenshot written\n");
        return 1;
    }
    settle();
    QPixmap picture = window.grab();
    if (!windowId.isEmpty()) {
        for (const MenuButton &b : menuButtons()) { // the menu as the user left it
            if (b.windowId == windowId)
                window.setGroupOpen(b.group, true);
        }
        settle();
        picture = window.grab();
        const MenuButton *button = nullptr;
        for (const MenuButton &b : menuButtons())
            if (b.windowId == windowId)
                button = &b;
        if (button && button->mode == OpenMode::Mdi) {
            // Maximised inside the main window, beside the menu panel.
            window.openMenuWindow(*button);
            settle();
            picture = window.grab();
            return savePicture(picture, file);
        }
        std::unique_ptr<QWidget> child(WindowRegistry::program().create(windowId, &window));
        if (!child) {
            std::fprintf(stderr, "no window %s\n", qPrintable(windowId));
            return 1;
        }
        child->show();
        settle();
        // The window with a plain title bar carrying its caption.
        const QPixmap over = child->grab();
        constexpr int titleHeight = 26;
        const QSize whole(over.width(), over.height() + titleHeight);
        const QPoint at((picture.width() - whole.width()) / 2,
                        (picture.height() - whole.height()) / 2);
        QPainter painter(&picture);
        painter.fillRect(QRect(at + QPoint(5, 5), whole), QColor(0, 0, 0, 60)); // shadow
        painter.fillRect(QRect(at, QSize(whole.width(), titleHeight)), QColor(0x3b, 0x5c, 0x94));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(at + QPoint(10, 0), QSize(whole.width() - 20, titleHeight)),
                         Qt::AlignVCenter | Qt::AlignLeft, child->windowTitle());
        painter.drawPixmap(at + QPoint(0, titleHeight), over);
        painter.setPen(QColor(0x1a, 0x33, 0x63));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(at, whole).adjusted(-1, -1, 0, 0));
    }
    return savePicture(picture, file);
}

} // namespace

int main(int argc, char *argv[])
{
    // Until the main window runs (connecting, a start-up error box), a
    // termination request ends the program at once.
    platform::endOnTermination();
    platform::ignoreBrokenPipe();

    // --help and --version are answered before the window system starts, so
    // they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "Uso: tcerj [--config DIR] [PARAM1 [design]]\n"
                "\n"
                "  design         modo de desenvolvimento (mostra o SQL dos arquivos)\n"
                "  --config DIR   lê o KELM.INI da pasta DIR em vez da pasta do programa\n"
                "  --screenshot ARQUIVO.png\n"
                "                 desenha a janela principal num PNG e termina\n"
                "  --screenshot-window JANELA\n"
                "                 com --screenshot, desenha também a janela JANELA do menu\n"
                "  --help         mostra esta ajuda\n"
                "  --version      mostra a versão\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tcerj %s\n", TCERJ_VERSION);
            return 0;
        }
    }

    // Qt's own diagnostics (the runtime folder, fonts) are not the user's
    // business: dropped as the command-line tool drops them.
    filtraDiagnosticosQt();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    // Qt's own dialogs, menus and dates in the users' language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalaTraducoesQt(app);
    applyProgramStyle(app);

    const CommandLine commandLine = parseCommandLine(app.arguments().mid(1));
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.error));
        return 2;
    }
    if (!commandLine.configDir.isEmpty()) {
        if (!QFileInfo(commandLine.configDir).isDir()) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("A opção --config exige uma pasta existente: "
                                                   "\"%1\" não é uma pasta.")
                                        .arg(commandLine.configDir)));
            return 2;
        }
        setConfigurationFolder(commandLine.configDir);
    }

    // A screenshot runs without anyone to press a button: its messages go to
    // standard error.
    const bool screenshot = !commandLine.screenshotFile.isEmpty();
    QtMessages messageBoxes;
    if (!screenshot)
        setMessages(&messageBoxes);
    struct ResetMessages {
        ~ResetMessages() { setMessages(nullptr); }
    } resetMessages;

    // Without its configuration the program cannot know its database: say
    // where KELM.INI was looked for (the installed program: the user's folder).
    if (!QFileInfo::exists(arquivoSemCaixa(configurationFolder(), arquivos::kelm))) {
        QString texto =
            QStringLiteral("O arquivo de configuração KELM.INI não foi encontrado em %1.")
                .arg(QDir::toNativeSeparators(configurationFolder()));
#ifndef Q_OS_WIN
        texto += QStringLiteral("\r\rCrie-o em %1 (há um modelo em "
                                "/usr/share/doc/tcerj/examples/KELM.INI) ou informe a pasta da "
                                "instalação com --config PASTA.")
                     .arg(pastaInstalacaoUsuario());
#endif
        messages().error(texto, QStringLiteral("Erro"));
        return 1;
    }

    // The data module first: it connects and prepares the exercise's files.
    Sessao dataModule;
    setTerminationHandler([] { QCoreApplication::quit(); });
    QString error;
    if (!dataModule.abre(&error)) {
        // A database that was not found has been reported by the session.
        if (!terminacaoSolicitada())
            messages().error(QStringLiteral("Ocorreram Problemas...\r") + error,
                             QStringLiteral("Erro"));
        // A server that never answered still holds a thread of the database
        // client, which a normal exit would wait for.
        if (db::connectionAbandoned()) {
            std::fflush(nullptr);
            std::_Exit(1);
        }
        return 1;
    }
    if (terminacaoSolicitada())
        return 1;
    dataModule.desenvolvimento = commandLine.developerMode;

    // A termination request of the system (logout, shutdown, kill) closes the
    // program as "Sair" would; the database engine would otherwise keep it.
    platform::captureTerminationSignals();
    QSocketNotifier *pedidoDeTermino = nullptr;
    if (platform::terminationNotifier() >= 0) {
        pedidoDeTermino =
            new QSocketNotifier(platform::terminationNotifier(), QSocketNotifier::Read, &app);
        QObject::connect(pedidoDeTermino, &QSocketNotifier::activated, &app, [] {
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        });
    }

    registerProgramWindows(WindowRegistry::program());

    SessionStartupDatabase startup(dataModule.conexao().connectionName());
    MainWindowOptions options;
    options.developerMode = commandLine.developerMode;
    options.programFolder = QDir(configurationFolder()).absolutePath();
    options.database = &startup;
    options.runStartup = !screenshot;
    TFrmPrincipalRJ window(options);

    if (screenshot)
        return renderScreenshot(window, commandLine.screenshotFile, commandLine.screenshotWindow);

    window.mostraMaximizada();
    const int rc = QApplication::exec();
    // After a termination signal the embedded engine cannot detach cleanly
    // (it spins in its shared monitoring area); every change is already
    // committed and every file saved, so the process ends here, as it would
    // at a shutdown, and the engine recovers its shared files at next start.
    // A server that never answered a run's connection still holds a thread
    // of the database client, which a normal exit would wait for.
    if (platform::terminationRequested() || db::connectionAbandoned()) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}
