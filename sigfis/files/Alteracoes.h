#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The month's budget alterations per allotment classification, decree and
// day (AltOrc.txt), and the revenue collected in the month per TCE revenue
// code (RecLanc.txt).

const Layout &LayoutAltOrc();
const Layout &LayoutRecLanc();

// The alteration type the court expects for a posting of kind `ie` and
// amount `valor` on an allotment record; empty when the kind has none.
// `semDotacao`: the record has no initial allotment and was opened by a
// special credit.
QString TipoAlteracao(const QString &ie, double valor, bool semDotacao);

QString SqlAltOrc();
PassoArquivo PassoAltOrc(ContextoArquivo &c);
QString SqlRecLanc();
PassoArquivo PassoRecLanc(ContextoArquivo &c);
Parametros ParametrosRecLanc(const ValoresExecucao &v);

} // namespace tcerj::sigfis
