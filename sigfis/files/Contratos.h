#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>
#include <QVariant>

namespace tcerj::sigfis {

struct Layout;

// Contracts whose validity begins in the month (Contrato.txt) and the
// amendments recorded in the month (AdCont.txt), one line for each
// allocation through which the contract was committed. A contract without
// commitments is in neither file.

const Layout &LayoutContrato();
const Layout &LayoutAdCont();

// The statements: "?" for the entity and the first and last day of the
// month, in that order.
QString SqlContrato();
QString SqlAdCont();

// Positions 716-717 of CONTRATO: the court's code of a contract type, the
// type compared exactly ("8" -> "3"); "17" for any other type.
QString TipoContrato(const QString &tipoco);
// Kind of action of a project/activity: its first character once cleaned,
// "3" when that is "0" (a special operation); empty for an empty code.
QString TipoAcaoContrato(const QString &projativ);
// The two above as layout derivations, of TIPOCO and of PROJATIV.
QVariant TipoDoContrato(const QVariant &tipoco, const QVariant &);
QVariant AcaoDoProjeto(const QVariant &projativ, const QVariant &);

} // namespace tcerj::sigfis
