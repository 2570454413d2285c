#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>
#include <QVariant>

namespace tcerj::sigfis {

struct Layout;

// Purchases made without bidding (dispensas and inexigibilidades) in the
// month, one line per supplier (Dispensa.TXT), from three places: the
// purchases module's processes "DIS1"/"INE9" closed in the month, the
// system's own register (DISPINEX with its suppliers in PARTDISP) by the
// date of the dispensation, and the commitments marked as dispensation or
// inexigibility that no bid holds, by the commitment date.

const Layout &LayoutDispensa();

// The statement: the three sources joined by UNION. Placeholders, in order:
// the entity, the first and the last day of the month, once per source.
// Without `comCadastro` (a database that has no register tables yet) the
// register's source reads nothing.
QString SqlDispensa(bool comCadastro);
QString SqlDispensa(ContextoArquivo &c);
Parametros ParametrosDispensa(const ValoresExecucao &v);

// Position 329 of DISPENSA: the court's legal-basis text. A basis taken from
// a commitment ("DESPES") already is that text; any other is a code of the
// register's legal-basis list, whose first two characters are converted
// (FUNDAMENTO_LEGAL).
QVariant BaseLegalDispensa(const QVariant &base, const QVariant &origem);

PassoArquivo PassoDispensa(ContextoArquivo &c);

} // namespace tcerj::sigfis
