#pragma once

#include <QString>

namespace tcerj::sigfis {

class Geracao;
struct Layout;

// The approved budget and its revenue updates: the revenue forecast per TCE
// revenue code (PrevRec.txt), the expense allotments per budget
// classification (Dotacao.txt) and the forecast updates posted in the month
// (APrevRec.txt).
void GERA_PREVREC(Geracao &g);
void GERA_DOTACAO(Geracao &g);
void GERA_APREVREC(Geracao &g);

const Layout &LayoutPrevRec();
const Layout &LayoutDotacao();
const Layout &LayoutAPrevRec();

} // namespace tcerj::sigfis
