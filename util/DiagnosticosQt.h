#pragma once

namespace tcerj {

// Standard error of the programs (the command-line tool and the desktop
// program) carries only their own messages. Qt's
// diagnostics (its platform plugins, fonts, runtime folder: "QStandardPaths:
// XDG_RUNTIME_DIR not set ...") are dropped; with the environment variable
// SIGFIS_DIAGNOSTICO_QT set they are written as Qt writes them, for whoever
// looks into a fault. Called before the application object is made.
void filtraDiagnosticosQt();

} // namespace tcerj
