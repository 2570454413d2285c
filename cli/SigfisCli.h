#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// Exit status of the command-line tool.
enum ExitCode : int {
    Success = 0,    // run ended without data errors
    DataErrors = 1, // files were generated with data errors
    Stopped = 2,    // an input check, a precondition or a fatal error stopped the run
};

// Runs the tool on `arguments` (without the program name), writing to the
// given streams; returns the exit status. Kept apart from main() so the tests
// drive it in-process.
// `terminal`: standard output is a terminal (live progress bar).
int run(const QStringList &arguments, QTextStream &out, QTextStream &err, bool terminal = false);

} // namespace tcerj::cli
