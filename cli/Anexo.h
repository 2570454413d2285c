#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// "sigfis anexo MODELO --mes MM [--entidade N] [opções do modelo] --pdf ARQUIVO":
// one printed annex of the deliberation written to a PDF, as its preview
// shows it. A month without data prints the model's blank form.
int anexo(const QStringList &arguments, QTextStream &out, QTextStream &err);

// "sigfis anexos --mes MM [--entidade N] --pasta DIR [opções dos modelos]":
// every printed model of the menu for the month, one PDF each, and a table
// of what was written; a model that fails does not stop the others.
int anexos(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The part of the help that lists the annex models and their options.
QString ajudaAnexo();

} // namespace tcerj::cli
