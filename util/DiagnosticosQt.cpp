#include "util/DiagnosticosQt.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace tcerj {

namespace {

void descarta(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    // A fatal message ends the process: it is the one worth seeing.
    if (tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, mensagem)));
}

} // namespace

void filtraDiagnosticosQt()
{
    if (qEnvironmentVariableIsEmpty("SIGFIS_DIAGNOSTICO_QT"))
        qInstallMessageHandler(descarta);
}

} // namespace tcerj
