#include "cli/SigfisCli.h"
#include "config/FalhaBanco.h"
#include "util/DiagnosticosQt.h"
#include "util/Traducoes.h"
#include "util/platform/Platform.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

int main(int argc, char *argv[])
{
    // Until the run starts writing, Ctrl+C or a termination request ends the
    // tool at once (connecting to a server included); the run itself then
    // takes them as "Cancelar". Output to a closed pipe is dropped.
    tcerj::platform::endOnTermination("\nInterrompido.\n");
    tcerj::platform::ignoreBrokenPipe();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The error-log report needs a GUI application for its fonts; without a
    // display it is drawn offscreen, so the tool runs on a bare server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    tcerj::filtraDiagnosticosQt();
    QGuiApplication app(argc, argv);
    // Qt's own texts (file and printing errors) in Portuguese, as the tool's.
    tcerj::instalaTraducoesQt(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int code = tcerj::cli::run(arguments, out, err, isatty(fileno(stdout)) != 0);
    out.flush();
    err.flush();
    // A server that never answered still holds a thread of the database
    // client, which a normal exit would wait for.
    if (tcerj::db::connectionAbandoned()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
