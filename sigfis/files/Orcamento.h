#pragma once

namespace tcerj::sigfis {

class Geracao;
struct Layout;

// Budget structure and multi-year plan: organs, budget units, programmes,
// projects/activities, plan programmes and their indicators.
void GERA_ORGAO(Geracao &g);
void GERA_UNIDORCA(Geracao &g);
void GERA_PROGRAMA(Geracao &g);
void GERA_PROJATV(Geracao &g);
void GERA_PROGRAMAPPA(Geracao &g);
void GERA_INDPROG(Geracao &g);

const Layout &LayoutOrgao();
const Layout &LayoutUnidorca();
const Layout &LayoutPrograma();
const Layout &LayoutProjatv();
const Layout &LayoutProgramappa();
const Layout &LayoutIndprog();

} // namespace tcerj::sigfis
