#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// "sigfis verificar PASTA [--mes MM] [--json]": checks a month's folder of
// SIGFIS files before it goes to the court. Exit 0 without findings, 1 with
// findings, 2 when the folder cannot be read.
int verificar(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace tcerj::cli
