#pragma once

#include "cli/SigfisCli.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tcerj::test {

// What a run of the command-line tool returned and wrote.
struct CliResult {
    int code;
    QString out;
    QString err;
};

// Runs the `sigfis` tool in this process with `args`.
inline CliResult runCli(const QStringList &args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = cli::run(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace tcerj::test
