#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <utility>
#include <vector>

// Firebird access through Qt's QIBASE driver: connection settings taken from
// KELM.INI, named connections, and a small query helper that binds values
// and hands back values as the database holds them.
namespace tcerj::db {

// Name of the process-wide connection (the data module's `Conexao`).
inline const QString conexaoPrincipal = QStringLiteral("FBConnection");

// What a connection needs. `databaseName` is a file path (opened by Firebird's
// embedded engine, no server) or "host:path" / "host/port:path" (TCP).
struct ConnectionSettings {
    QString databaseName;
    QString userName;
    QString password;
    // Client library named by the configuration (DLL key or its default).
    // Kept for the record: this platform always uses its own Firebird client.
    QString clientLibrary;
};

// Login of the accounting database: keys Usuario_Banco / Senha_Banco of
// section KELM in KELM.INI, overridden by the environment variables
// TCERJ_DB_USER / TCERJ_DB_PASSWORD; defaults "DOJCNQA0" / "vuko".
QString databaseUser();
QString databasePassword();

// Settings for `databaseName` with the configured login and client library
// (`defaultLibrary` when the DLL key is empty).
ConnectionSettings settingsFor(const QString &databaseName,
                               const QString &defaultLibrary = QStringLiteral("fbclient.dll"));

// The exercise's database as configured: Caminho("B") + "KELM" + ANO + ".FDB".
// Empty with *errorString set when the path code fails.
QString databaseOfExercise(QString *errorString = nullptr);

// Opens (or reopens) the named connection. SQL dialect 3; the driver talks
// UTF-8 with the server, which converts from the database's code page.
// Transactions: outside QSqlDatabase::transaction() the driver runs each
// statement in a transaction of its own and commits it right after (a SELECT
// when the query is finished), so each statement sees what was committed
// before it, as read-committed does. The driver starts every transaction with
// Firebird's default isolation (snapshot) and offers no way to choose
// another, so an explicit multi-statement transaction sees a snapshot.
bool openConnection(const QString &connectionName, const ConnectionSettings &settings,
                    QString *errorString = nullptr);

// Opens a named connection to the configured exercise database, with the same
// settings as the main connection; for a second connection (worker thread,
// check connection) of the same session.
bool openConfiguredConnection(const QString &connectionName, QString *errorString = nullptr);

// Opens `connectionName` on the database of the open connection `source`,
// with its login: another attachment of the same session, for a thread of
// its own. Call it from the thread that will use the new connection (a
// connection belongs to the thread that opened it); `source` may belong to
// another thread. A database server gets the same time limit as the start
// of the session.
bool openCopyOf(const QString &source, const QString &connectionName,
                QString *errorString = nullptr);

// Closes and forgets the named connection.
void closeConnection(const QString &connectionName);

// Text of a driver error, the database's own text first (that is what
// TrataErroBanco looks into).
QString errorText(const QSqlError &error);

// Qt's Firebird driver returns a CHAR(n) value padded with spaces to the
// column's byte width (4 bytes per character over UTF-8), so CHAR(4) '2013'
// comes back with 16 characters. Removes the spaces beyond the column's width
// in characters; the value keeps its own padding up to n, as Firebird holds it.
QVariant withoutDriverPadding(const QVariant &value, int sqlType, int byteLength);

// A whole number such as an entity code typed by the user (optional spaces
// around it, digits only, at most 9 digits). Text that fails must never be
// pasted into SQL.
bool isWholeNumber(const QString &text);

// A query on one connection: exec() prepares the statement, binds `values`
// to its "?" placeholders in order and runs it; value() returns values without
// the driver's CHAR padding. Forward-only.
class Query {
public:
    explicit Query(const QSqlDatabase &database);
    explicit Query(const QString &connectionName = conexaoPrincipal);

    bool exec(const QString &sql, const QVariantList &values = {});
    // The next row; false at the end of the rows and when the fetch failed
    // (then fetchFailed() is true and errorString() says why).
    bool next();
    bool fetchFailed() const { return fetchFailed_; }
    // Scaled numbers (NUMERIC, DECIMAL and their sums) of the statements run
    // after this come as exact decimal text ("-1234.50") instead of a binary
    // double; see withExactDecimals().
    void setExactDecimals(bool exact) { exactDecimals_ = exact; }
    int columnCount() const { return record_.count(); }
    // Position of a column of the statement by name; -1 when it has none.
    int column(const QString &name) const { return columnOf(name); }
    // The first row of a statement: exec() + next().
    bool first(const QString &sql, const QVariantList &values = {});

    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    // Value as text; NULL gives the empty text.
    QString text(int column) const;
    QString text(const QString &name) const;
    bool isNull(int column) const;
    bool isNull(const QString &name) const;

    QString errorString() const { return error_; }
    QSqlQuery &sqlQuery() { return query_; }

private:
    int columnOf(const QString &name) const;

    QSqlDatabase database_;
    QSqlQuery query_;
    QSqlRecord record_; // columns of the last statement, read once
    // Per column of the last statement: SQL type and byte length (for the
    // driver's padding), and the positions of the names already asked for.
    std::vector<std::pair<int, int>> tipos_;
    mutable QHash<QString, int> posicoes_;
    QString error_;
    bool fetchFailed_ = false;
    bool exactDecimals_ = false;
};

// A write of several statements on one connection, all or nothing: begin()
// starts the transaction, commit() makes it permanent, rollback() undoes it.
// A transaction still open when the object goes (an early return, a failed
// statement, a failed commit) is rolled back. Every multi-statement write
// goes through this class.
//
//   db::Transaction transacao(database);
//   if (!transacao.begin(&erro)) return false;
//   ... statements; on a failure just return ...
//   return transacao.commit(&erro);
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False with *error set (the driver's text) when no transaction started.
    bool begin(QString *error = nullptr);
    // False with *error set when the commit failed; the transaction then
    // stays open and is rolled back by rollback() or when the object goes.
    bool commit(QString *error = nullptr);
    void rollback();
    bool isOpen() const { return open_; }

private:
    QSqlDatabase database_;
    bool open_ = false;
};

} // namespace tcerj::db
