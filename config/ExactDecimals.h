#pragma once

#include <QSqlDatabase>
#include <QString>

// Exact decimals from the database. Qt's Firebird driver turns every scaled
// number (NUMERIC and DECIMAL columns, and sums of them) into a binary double
// as it fetches the row; its high-precision mode only writes that double as
// text. A sum of 109 999 999 999 999,89 then loses its last cent, and 2,675
// reads as 2,67499... A statement that needs every digit is therefore
// described by the client library first and, when it returns scaled
// numbers, run wrapped so that the engine itself writes them as text:
//
//   SELECT D1 AS "EMPRESA", CAST(D2 AS VARCHAR(40)) AS "VALOR", ...
//   FROM (<the statement>) X (D1, D2, ...)
//
// Every other column keeps its type and name, the row order and the bound
// values stay as they were.
namespace tcerj::db {

// The statement to run for `sql` so that its scaled numbers come as exact
// decimal text ("-1234.50"); `sql` itself when it returns none, is not a
// SELECT, or cannot be described (the driver then reports its error). The
// answer for a statement text is kept for the life of the process.
QString withExactDecimals(const QSqlDatabase &database, const QString &sql);

// Runs `sql` as written from now on: its wrapped form was refused.
void forgetExactDecimals(const QSqlDatabase &database, const QString &sql);

} // namespace tcerj::db
