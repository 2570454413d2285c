#pragma once

#include <QSqlDatabase>
#include <QString>

// The bank reconciliation items (CONCILIACAO_RJ) and their regularisations
// (REGULARIZACAO_RJ): tables of this system's own in the accounting
// database, rebuilt by the CONCILIA and REGULARIZA files, shown and emptied
// by the reconciliation window, emptied once per data folder at start-up.
namespace tcerj {

// Creates either table when the database lacks it (columns as the suite's
// databases have them). False with the database's text in *erro when it
// cannot.
bool GaranteTabelasConciliacao(const QSqlDatabase &database, QString *erro = nullptr);

// Widths of the text columns: what is stored is cut to them, so that a
// longer cheque number or description never refuses the whole rebuild.
inline constexpr int larguraConta = 12;
inline constexpr int larguraCheque = 6;
inline constexpr int larguraUnidade = 4;
inline constexpr int larguraContaContabil = 34;
inline constexpr int larguraContaCorrente = 30;
inline constexpr int larguraDescricao = 100;
inline constexpr int larguraCompetencia = 10;

} // namespace tcerj
