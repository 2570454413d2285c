#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// Who took part in the bids closed in the month: the suppliers that quoted
// in the adjudicated ones (ConvLict.txt), the registered participants
// (PartLic.txt) and every certificate each participant holds (CpartLic.txt).
// Bids of an entity other than "1" count only through cost centres of the
// chosen destination unit.

const Layout &LayoutConvLict();
const Layout &LayoutPartLic();
const Layout &LayoutCpartLic();

// The statements. Placeholders, in order: the entity, the destination unit
// when `comDestino`, the first and last day of the month.
QString SqlConvLict(bool comDestino);
QString SqlPartLic(bool comDestino);
QString SqlCpartLic(bool comDestino);

// Position 127 of PARTLIC: "S" for a participant qualified ("A"), else "N".
QString Habilitado(const QString &status);

PassoArquivo PassoConvLict(ContextoArquivo &c);
PassoArquivo PassoPartLic(ContextoArquivo &c);

} // namespace tcerj::sigfis
