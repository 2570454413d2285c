#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// Particular kinds of paid expenditure of the month: payroll payments
// (FolhaPgt.txt, commitments whose nature of expense begins with "3.1"),
// travel allowances paid to servants (Diaria.txt) and travel tickets bought
// for them (Bilhete.txt).

const Layout &LayoutFolhaPgt();
const Layout &LayoutDiaria();
const Layout &LayoutBilhete();

// The statements. "?" stands for the entity, then the first and the last day
// of the month. `filtroCredor` comes from FiltroCredorFolha() or
// FiltroCredorBilhete(); the option behind it is hidden and always off in
// the window, so the generators pass false.
QString SqlFolhaPgt(const QString &filtroCredor);
// `naLiquidacao`: the client registers allowances at liquidation
// (CADCLI.OBRIG_DIARIA_LIQ = "S"), and the month is the one the liquidation
// was paid in; otherwise allowances of the commitment, by accountability date.
QString SqlDiaria(bool naLiquidacao);
// The statement with the client's setting.
QString SqlDiariaDoCliente(ContextoArquivo &c);
QString SqlBilhete(const QString &filtroCredor);
QString FiltroCredorFolha(bool somenteComDocumento);
QString FiltroCredorBilhete(bool somenteComDocumento);

} // namespace tcerj::sigfis
