#pragma once

namespace tcerj::sigfis {

class Geracao;
struct Layout;

// The month's cancellations and payments of commitments carried over from
// earlier years (Restosap.txt), processed and non-processed amounts apart.
// Written only for exercises after 2008.
void GERA_RESTOSAP(Geracao &g);

const Layout &LayoutRestosAP();

} // namespace tcerj::sigfis
