#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// "sigfis itens receita|despesa --pdf ARQUIVO [--pesquisa TEXTO]": the
// printed listing of the court's revenue or expenditure item list of the
// exercise (as "Consultas" prints it), written to a PDF.
int itens(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace tcerj::cli
