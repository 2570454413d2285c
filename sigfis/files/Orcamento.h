#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// Budget structure and multi-year plan: organs, budget units, programmes,
// projects/activities, plan programmes and their indicators.

QString SqlOrgao();
QString SqlUnidorca();
QString SqlPrograma();
QString SqlProjatv();
QString SqlProgramappa();
QString SqlIndprog();

const Layout &LayoutOrgao();
const Layout &LayoutUnidorca();
const Layout &LayoutPrograma();
const Layout &LayoutProjatv();
const Layout &LayoutProgramappa();
const Layout &LayoutIndprog();

} // namespace tcerj::sigfis
