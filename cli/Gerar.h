#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// "sigfis gerar [opções]": one generation run on the configured installation.
int gerar(const QStringList &arguments, QTextStream &out, QTextStream &err, bool terminal);

} // namespace tcerj::cli
