/*
 * Decides, for each statement text and database, whether to run it as written or wrapped so that
 * the engine returns scaled numbers as text. withExactDecimals looks up the cache first; on a
 * miss, describe() prepares the statement through the client library on the driver's own
 * attachment, and rewrite() builds the wrapper when the statement is a SELECT with scaled columns
 * and no WITH clause. The answer goes into a process-wide map guarded by one mutex.
 * forgetExactDecimals overwrites an entry with the plain text, so later calls stop wrapping that
 * statement.
 */
#include "config/ExactDecimals.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace tcerj::db {

namespace {

// One output column: its alias, and whether it is an integer type with a negative scale, which is
// how NUMERIC and DECIMAL values are stored.
struct Column {
    QString alias;
    bool scaled = false;
};

struct FreeSqlda {
    void operator()(XSQLDA *da) const { std::free(da); }
};
using Sqlda = std::unique_ptr<XSQLDA, FreeSqlda>;

// An XSQLDA with room for `columns` descriptors, zero-filled, with sqln telling the library how
// many it may fill.
Sqlda allocateSqlda(int columns)
{
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns)));
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(columns);
    return Sqlda(da);
}

// The statement's type and output columns, as the client library describes
// them without running it; nothing when it cannot be described.
std::optional<QList<Column>> describe(const QSqlDatabase &database, const QString &sql,
                                      bool *isSelect)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid())
        return std::nullopt;
    isc_db_handle db = handle.value<isc_db_handle>();
    if (!db)
        return std::nullopt;

    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    // A read-only, read-committed, no-wait transaction: it is needed only to prepare the
    // statement, and it never waits on locks.
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                         isc_tpb_rec_version, isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &db, short(sizeof tpb), tpb))
        return std::nullopt;
    isc_stmt_handle stmt = 0;
    std::optional<QList<Column>> columns;
    if (!isc_dsql_allocate_statement(status, &db, &stmt)) {
        // Twenty descriptors are tried first; when the statement has more, sqld reports the real
        // count, and the statement is described again into a larger area.
        Sqlda da = allocateSqlda(20);
        const QByteArray text = sql.toUtf8();
        bool ok =
            !isc_dsql_prepare(status, &tr, &stmt, 0, text.constData(), SQL_DIALECT_V6, da.get());
        if (ok && da->sqld > da->sqln) {
            da = allocateSqlda(da->sqld);
            ok = !isc_dsql_describe(status, &stmt, SQLDA_VERSION1, da.get());
        }
        char item = isc_info_sql_stmt_type;
        char info[16] = {};
        if (ok)
            ok = !isc_dsql_sql_info(status, &stmt, 1, &item, short(sizeof info), info);
        // The info buffer holds the item byte, a 2-byte length, then the statement type in that
        // many bytes.
        if (ok && info[0] == isc_info_sql_stmt_type) {
            const int length = isc_vax_integer(info + 1, 2);
            *isSelect = isc_vax_integer(info + 3, short(length)) == isc_info_sql_stmt_select;
            QList<Column> list;
            for (int i = 0; i < da->sqld; ++i) {
                const XSQLVAR &v = da->sqlvar[i];
                // The low bit of sqltype only marks a nullable column, so it is cleared before the
                // type is compared.
                const int type = v.sqltype & ~1;
                list.append({QString::fromUtf8(v.aliasname, v.aliasname_length),
                             v.sqlscale < 0 &&
                                 (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64)});
            }
            columns = list;
        }
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
    }
    // A successful commit clears the handle; a handle still set after the commit is rolled back.
    isc_commit_transaction(status, &tr);
    if (tr)
        isc_rollback_transaction(status, &tr);
    return columns;
}

QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// For two columns "EMPRESA" and a scaled "VALOR", this gives: SELECT D1 AS "EMPRESA", CAST(D2 AS
// VARCHAR(40)) AS "VALOR" FROM (sql\n) X (D1, D2). The D names avoid clashes between the inner
// aliases.
QString rewrite(const QString &sql, const QList<Column> &columns)
{
    QString select;
    QString names;
    for (int i = 0; i < columns.size(); ++i) {
        const QString inner = QStringLiteral("D%1").arg(i + 1);
        if (i > 0) {
            select += QLatin1String(", ");
            names += QLatin1String(", ");
        }
        names += inner;
        select += columns[i].scaled ? QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(inner) : inner;
        select += QLatin1String(" AS ") + quoted(columns[i].alias);
    }
    // The closing parenthesis goes on a line of its own, after a final
    // line comment; a final semicolon would end the statement too early.
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    return QStringLiteral("SELECT %1 FROM (%2\n) X (%3)").arg(select, inner, names);
}

QMutex mutex;
QHash<QString, QString> known; // database and statement → the statement to run

// A control character separates the database name from the text, so that one statement is cached
// separately for each database.
QString key(const QSqlDatabase &database, const QString &sql)
{
    return database.databaseName() + QChar(0x1f) + sql;
}

} // namespace

QString withExactDecimals(const QSqlDatabase &database, const QString &sql)
{
    {
        QMutexLocker lock(&mutex);
        const auto found = known.constFind(key(database, sql));
        if (found != known.constEnd())
            return found.value();
    }
    bool isSelect = false;
    const std::optional<QList<Column>> columns = describe(database, sql, &isSelect);
    if (!columns)
        return sql; // not cached: the database may answer next time
    bool anyScaled = false;
    for (const Column &c : *columns)
        anyScaled = anyScaled || c.scaled;
    // A statement that starts with a common table expression cannot be
    // placed inside a derived table.
    const bool withClause = sql.trimmed().startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    const QString statement = isSelect && anyScaled && !withClause ? rewrite(sql, *columns) : sql;
    QMutexLocker lock(&mutex);
    known.insert(key(database, sql), statement);
    return statement;
}

// The plain text is stored rather than the entry removed, so later calls return it from the cache
// without describing again.
void forgetExactDecimals(const QSqlDatabase &database, const QString &sql)
{
    QMutexLocker lock(&mutex);
    known.insert(key(database, sql), sql);
}

} // namespace tcerj::db
