#include "cli/DiagnosticosQt.h"
#include "cli/SigfisCli.h"
#include "util/Traducoes.h"

#include <QGuiApplication>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The error-log report needs a GUI application for its fonts; without a
    // display it is drawn offscreen, so the tool runs on a bare server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    tcerj::cli::filtraDiagnosticosQt();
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
    return code;
}
