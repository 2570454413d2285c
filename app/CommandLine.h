#pragma once

#include <QString>
#include <QStringList>

namespace tcerj {

// The desktop program's command line:
//   tcerj [--config DIR] [--screenshot FILE [--screenshot-window ID]] [PARAM1 [design]]
// --config names the folder that holds KELM.INI (and stands for the program
// folder of an installation); the second plain parameter "design" (exact
// case) turns developer mode on.
struct CommandLine {
    QString configDir;        // empty: the program's own folder
    QString screenshotFile;   // render the main window into this PNG and quit
    QString screenshotWindow; // ...with this menu window (registry id) over it
    QStringList positional;   // parameters that are not options, in order
    bool developerMode = false;
    QString error; // non-empty when the command line is not valid
};

// `arguments` without the program name.
CommandLine parseCommandLine(const QStringList &arguments);

// Just the configuration folder of the command line (empty when not given).
QString configFolderFromArguments(const QStringList &arguments);

} // namespace tcerj
