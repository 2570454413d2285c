#pragma once

#include <QString>

namespace tcerj::sigfis {

class Geracao;
struct Layout;

// Who took part in the bids closed in the month: the suppliers that quoted
// in the adjudicated ones (ConvLict.txt), the registered participants
// (PartLic.txt) and every certificate each participant holds (CpartLic.txt).
// Bids of an entity other than "1" count only through cost centres of the
// chosen destination unit.
void GERA_CONVLICT(Geracao &g);
void GERA_PARTLIC(Geracao &g);
void GERA_CPARTLIC(Geracao &g);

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

} // namespace tcerj::sigfis
