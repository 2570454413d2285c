#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The month's cancellations and payments of commitments carried over from
// earlier years (Restosap.txt), processed and non-processed amounts apart.
// Written only for exercises after 2008.

const Layout &LayoutRestosAP();

QString SqlRestos();
PassoArquivo PassoRestos(ContextoArquivo &c);
Parametros ParametrosRestos(const ValoresExecucao &v);

} // namespace tcerj::sigfis
