#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace tcerj::sigfis {

struct Layout;

// Agreements signed in the month (Convenio.txt), one line for each
// commitment that shares the agreement's link to allocations; the partners
// of the agreements of the month linked to a revenue allocation of the
// entity (PartConv.txt); the amendments recorded in the month (AdConv.txt),
// one line for each allocation of the agreement's commitments.

const Layout &LayoutConvenio();
const Layout &LayoutPartConv();
const Layout &LayoutAdConv();

// The statements: "?" for the entity and the first and last day of the
// month, in that order.
QString SqlConvenio();
QString SqlPartConv();
QString SqlAdConv();

// Positions 411-418 of ADCONV: day and month of the new end date (blanks
// when there is none) followed by the exercise of the run.
QString EncerramentoAdConv(const QVariant &dataEncerramento, const QString &exercicio);

PassoArquivo PassoAdConv(ContextoArquivo &c);

} // namespace tcerj::sigfis
