#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The code lists the court reads the budget files with: the entity's revenue
// items (EspRec.txt), the expense classifications its allotments use
// (EspDesp.txt) and the fund sources (Fonte.txt), each local code beside
// its TCE code.

const Layout &LayoutEspRec();
const Layout &LayoutEspDesp();
const Layout &LayoutFonte();

QString SqlEspRec();
PassoArquivo PassoEspRec(ContextoArquivo &c);
QString SqlEspDesp();
PassoArquivo PassoEspDesp(ContextoArquivo &c);
QString SqlFonte();
PassoArquivo PassoFonte(ContextoArquivo &c);

} // namespace tcerj::sigfis
