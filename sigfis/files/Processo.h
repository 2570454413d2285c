#pragma once

#include <QString>

namespace tcerj::sigfis {

class Geracao;
struct Layout;

// The payment processes (payment orders) of the month, one line per
// commitment, order, liquidation and payment date (Processo.txt).
void GERA_PROCESSO(Geracao &g);
// The inspectors of public works, the whole register (Fiscal.txt).
void GERA_FISCAL(Geracao &g);

const Layout &LayoutProcesso();
const Layout &LayoutFiscal();

// "?" stands for the entity, the first and the last day of the month.
QString SqlProcesso();
QString SqlFiscal();

} // namespace tcerj::sigfis
