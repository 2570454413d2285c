#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// "sigfis anexo MODELO --mes MM [--entidade N] [opções do modelo] --pdf ARQUIVO":
// one printed annex of the deliberation written to a PDF, as its preview
// shows it.
int anexo(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The part of the help that lists the annex models and their options.
QString ajudaAnexo();

} // namespace tcerj::cli
