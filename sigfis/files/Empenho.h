#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// Commitments issued in the month (Empenho.txt) and their annulments
// (EstorEmp.txt).

const Layout &LayoutEmpenho();
const Layout &LayoutEstorEmp();

// The statements of both files: "?" for the entity and the first and last
// day of the month, in that order. `filtroCredor` comes from
// FiltroCredor().
QString SqlEmpenho(const QString &filtroCredor);
QString SqlEstorEmp(const QString &filtroCredor);

// Creditor filter of "Exportar Apenas Registros CPF/CNPJ Válido". That option
// is hidden and always off in the window, so the generators pass false.
QString FiltroCredor(bool somenteComDocumento);

// Digit 59 of a commitment: the kind of action from the first digit of the
// project/activity ("0", a special operation, is written "3").
QString TipoAcao(const QString &projativ);
// Digit 361: "OR" ordinary -> "3", "GL" global -> "2", anything else -> "1".
QString TipoEmpenho(const QString &tpem);

PassoArquivo PassoEmpenho(ContextoArquivo &c);
PassoArquivo PassoEstorEmp(ContextoArquivo &c);

} // namespace tcerj::sigfis
