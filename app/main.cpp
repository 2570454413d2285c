#include "app/CommandLine.h"
#include "app/ProgramStyle.h"
#include "app/QtMessages.h"
#include "app/TFrmPrincipalRJ.h"
#include "app/WindowRegistry.h"
#include "config/Configuration.h"
#include "util/StartupChecks.h"
#include "util/VersaoArquivo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace tcerj;

namespace {

// Renders the main window at the usual office screen size into a PNG file.
int renderScreenshot(TFrmPrincipalRJ &window, const QString &file)
{
    // Sample values until start-up reads the client record of an installation.
    window.setStatus(statusFromClient({QStringLiteral("PREFEITURA MUNICIPAL DE SÃO SEBASTIÃO DO ALTO"),
                                       QStringLiteral("2013")},
                                      VersaoSistema()));
    window.resize(1366, 768);
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help is answered before the window system starts, so it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Uso: tcerj [design] [--config DIR]\n"
                        "\n"
                        "  design         modo de desenvolvimento (mostra o SQL dos arquivos)\n"
                        "  --config DIR   lê o KELM.INI da pasta DIR em vez da pasta do programa\n"
                        "  --help         mostra esta ajuda\n");
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    applyProgramStyle(app);

    const CommandLine commandLine = parseCommandLine(app.arguments().mid(1));
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.error));
        return 2;
    }

    if (!commandLine.configDir.isEmpty())
        setConfigurationFolder(commandLine.configDir);

    QtMessages messageBoxes;
    setMessages(&messageBoxes);
    registerProgramWindows(WindowRegistry::program());

    MainWindowOptions options;
    options.developerMode = commandLine.developerMode;
    options.programFolder = commandLine.configDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                                            : QDir(commandLine.configDir).absolutePath();
    options.runStartup = commandLine.screenshotFile.isEmpty();
    TFrmPrincipalRJ window(options);

    if (!commandLine.screenshotFile.isEmpty()) {
        const int rc = renderScreenshot(window, commandLine.screenshotFile);
        setMessages(nullptr);
        return rc;
    }

    window.showMaximized();
    const int rc = QApplication::exec();
    setMessages(nullptr);
    return rc;
}
