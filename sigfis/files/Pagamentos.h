#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The later stages of the commitments of the month: liquidations
// (LiqEmp.txt), payments with the bank accounts they were made from
// (PagEmp.txt), amounts withheld on payments (Retencao.txt) and the invoices
// of commitments paid in the month (NotaFiscal.txt).
PassoArquivo PassoPagEmp(ContextoArquivo &c);
PassoArquivo PassoRetencao(ContextoArquivo &c);
PassoArquivo PassoNotaFiscal(ContextoArquivo &c);
Parametros ParametrosNotaFiscal(const ValoresExecucao &v);

const Layout &LayoutLiqEmp();
const Layout &LayoutPagEmp();
const Layout &LayoutRetencao();
const Layout &LayoutNotaFiscal();

// The statements. "?" stands for, in order:
// - SqlLiqEmp, SqlPagEmp, SqlRetencao: the entity, the first and the last day
//   of the month;
// - SqlContasPagamento: the entity, the first and the last day of the month;
// - SqlNotaFiscal: the entity, then the first and last day twice (payment
//   date, invoice date).
// `filtroCredor` comes from FiltroCredor() (Empenho.h) for LIQEMP and from
// FiltroCredorNota() for NOTAFISCAL.
QString SqlLiqEmp(const QString &filtroCredor);
QString SqlPagEmp();
// The bank accounts the commitments were paid from in the month, with their
// chart accounts, one row per share: the commitment number (NEMPG) after the
// five columns of the account, the shares of a commitment in the order they
// are stored; `somenteRelacionadas` leaves out chart accounts without a TCE
// code ("Não Exportar Contas sem Relacionamento").
QString SqlContasPagamento(bool somenteRelacionadas);
QString SqlRetencao();
QString SqlNotaFiscal(const QString &filtroCredor);
QString FiltroCredorNota(bool somenteComDocumento);

// Invoice number as written: characters 3 to 12 of the stored number,
// cleaned ("001234567890" -> "1234567890").
QString NumeroNota(const QString &nota);

} // namespace tcerj::sigfis
