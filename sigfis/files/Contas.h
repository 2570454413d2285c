#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>

namespace tcerj::sigfis {

struct Layout;

// The ledger in the court's chart: accounts (ContaCont.txt) and the month's
// debits and credits per account (MovConta.txt).
QString SqlContaCont(ContextoArquivo &c);
Parametros ParametrosContaCont(const ValoresExecucao &v);
PassoArquivo PassoContaCont(ContextoArquivo &c);
QString SqlMovConta(ContextoArquivo &c);
Parametros ParametrosMovConta(const ValoresExecucao &v);
PassoArquivo PassoMovConta(ContextoArquivo &c);

const Layout &LayoutContaCont();
const Layout &LayoutMovConta();

// Class digit of an account code by its leading digits.
QString ClasseConta(const QString &conta);

// Nature of an account: "C" or "D" as recorded, "M" for anything else.
QString NaturezaConta(const QString &dc);

// Debit and credit written for one movement line. Movements of type "1" and
// "2" are netted into one side (credit minus debit: a positive result is a
// credit, anything else goes to the debit side with its sign); type "3" keeps
// both sums.
// Amounts in cents, so that equal sums net to an exact zero.
struct Movimento {
    qint64 debito = 0;
    qint64 credito = 0;
};
Movimento CompensaMovimento(const QString &tipo, qint64 debito, qint64 credito);

} // namespace tcerj::sigfis
