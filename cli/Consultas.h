#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

// "sigfis contas-bancarias [--entidade N]": the bank accounts the annexes
// take (conta, descrição, entidade).
int contasBancarias(const QStringList &arguments, QTextStream &out, QTextStream &err);

// "sigfis vinculos": the links (group, code, names) Annex IX filters on, as
// the link lookup's tree shows them.
int vinculos(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace tcerj::cli
