#pragma once

#include <QString>

namespace tcerj::sigfis {

class Geracao;
struct Layout;

// The code lists the court reads the budget files with: the entity's revenue
// items (EspRec.txt), the expense classifications its allotments use
// (EspDesp.txt) and the fund sources (Fonte.txt), each local code beside
// its TCE code.
void GERA_ESPREC(Geracao &g);
void GERA_ESPDESP(Geracao &g);
void GERA_FONTE(Geracao &g);

const Layout &LayoutEspRec();
const Layout &LayoutEspDesp();
const Layout &LayoutFonte();

} // namespace tcerj::sigfis
