#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The payment processes (payment orders) of the month, one line per
// commitment, order, liquidation and payment date (Processo.txt).
// The inspectors of public works, the whole register (Fiscal.txt).

const Layout &LayoutProcesso();
const Layout &LayoutFiscal();

// "?" stands for the entity, the first and the last day of the month.
QString SqlProcesso();
QString SqlFiscal();

} // namespace tcerj::sigfis
