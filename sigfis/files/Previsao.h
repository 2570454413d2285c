#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The approved budget and its revenue updates: the revenue forecast per TCE
// revenue code (PrevRec.txt), the expense allotments per budget
// classification (Dotacao.txt) and the forecast updates posted in the month
// (APrevRec.txt).

const Layout &LayoutPrevRec();
const Layout &LayoutDotacao();
const Layout &LayoutAPrevRec();

QString SqlPrevRec();
PassoArquivo PassoPrevRec(ContextoArquivo &c);
QString SqlDotacao(ContextoArquivo &c);
Parametros ParametrosDotacao(const ValoresExecucao &v);
QString SqlAPrevRec();
PassoArquivo PassoAPrevRec(ContextoArquivo &c);

} // namespace tcerj::sigfis
