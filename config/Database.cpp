/*
 * Opens Firebird connections through Qt's QIBASE driver, with the user, password and client
 * library that configuracao::le gives. It also names the exercise's database file from the B path
 * code and the year, and wraps queries and transactions. Query prepares each statement (through
 * withExactDecimals when asked, and retries the plain text when that fails), keeps the column
 * types of the result to trim the driver's padding of CHAR values, and tells the end of the rows
 * apart from a failed fetch. Transaction rolls back on destruction unless it was committed.
 * Connections are named, and openCopyOf clones one by name for another thread.
 */
#include "config/Database.h"
#include "config/Configuracoes.h"

#include "config/Configuration.h"
#include "config/ExactDecimals.h"
#include "config/FalhaBanco.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>

namespace tcerj::db {

namespace {

constexpr int sqlText = 452; // Firebird's CHAR type code (odd = nullable)

} // namespace

QString databaseUser()
{
    return configuracao::le(configuracao::usuarioBanco);
}

QString databasePassword()
{
    return configuracao::le(configuracao::senhaBanco);
}

// The DLL key of KELM.INI wins; defaultLibrary is used only when that key is empty.
ConnectionSettings settingsFor(const QString &databaseName, const QString &defaultLibrary)
{
    ConnectionSettings s;
    s.databaseName = databaseName;
    s.userName = databaseUser();
    s.password = databasePassword();
    s.clientLibrary = configuracao::le(configuracao::bibliotecaCliente);
    if (s.clientLibrary.isEmpty())
        s.clientLibrary = defaultLibrary;
    return s;
}

QString databaseOfExercise(QString *errorString)
{
    const QString folder = Caminho(QStringLiteral("B"), errorString);
    if (errorString && !errorString->isEmpty())
        return QString();
    // A B path of "srv:C:\K\ARQ2024\" with Ano 2024 gives "srv:C:\K\ARQ2024\KELM2024.FDB".
    return folder + QStringLiteral("KELM") + configuracao::le(configuracao::ano) +
           QStringLiteral(".FDB");
}

bool openConnection(const QString &connectionName, const ConnectionSettings &settings,
                    QString *errorString)
{
    // Checked first, so a missing driver gives its own message.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"))) {
        if (errorString)
            *errorString = QStringLiteral("O driver Firebird (QIBASE) do Qt não está instalado.");
        return false;
    }
    // An existing connection of this name is reused and closed before its settings change, so it
    // reopens with the new database and credentials. Passing false keeps database() from opening
    // it with the old ones.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.close();
    db.setDatabaseName(settings.databaseName);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    if (db.open())
        return true;
    if (errorString)
        *errorString = errorText(db.lastError());
    return false;
}

bool openConfiguredConnection(const QString &connectionName, QString *errorString)
{
    QString error;
    // A path error stops the call before any connection is touched.
    const QString database = databaseOfExercise(&error);
    if (!error.isEmpty()) {
        if (errorString)
            *errorString = error;
        return false;
    }
    const ConnectionSettings settings = settingsFor(database);
    // A server that takes the connection and never answers would hold the
    // caller for good (a run's worker thread, and the window waiting for
    // it): the same time limit as the start of the session.
    if (!ServidorDe(database).isEmpty() && !checkConnection(settings, errorString))
        return false;
    return openConnection(connectionName, settings, errorString);
}

bool openCopyOf(const QString &source, const QString &connectionName, QString *errorString)
{
    // The overload by name is the one Qt allows from another thread.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(source, connectionName);
    // cloneDatabase gives an invalid handle when no connection has that name.
    if (!db.isValid()) {
        if (errorString)
            *errorString = QStringLiteral("A conexão \"%1\" não existe.").arg(source);
        return false;
    }
    // The clone's database and credentials go through the same server check as a new connection.
    ConnectionSettings settings;
    settings.databaseName = db.databaseName();
    settings.userName = db.userName();
    settings.password = db.password();
    if (!ServidorDe(settings.databaseName).isEmpty() && !checkConnection(settings, errorString))
        return false;
    if (db.open())
        return true;
    if (errorString)
        *errorString = errorText(db.lastError());
    return false;
}

void closeConnection(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The handle lives in its own block, so it is destroyed before removeDatabase, which Qt
        // expects when a connection is removed.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString errorText(const QSqlError &error)
{
    // The engine's own text is preferred, and Qt's text is the fallback.
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

QVariant withoutDriverPadding(const QVariant &value, int sqlType, int byteLength)
{
    // Only string values of CHAR columns are touched; clearing the low bit matches both nullable
    // and non-null columns.
    if ((sqlType & ~1) != sqlText || value.typeId() != QMetaType::QString)
        return value;
    // The width in characters is the byte length divided by four, and spaces are removed only
    // beyond that width. A 40-byte column gives a width of 10, so "AB" padded to 40 characters
    // becomes "AB" padded to 10.
    const qsizetype width = byteLength / 4;
    QString text = value.toString();
    qsizetype end = text.size();
    while (end > width && text.at(end - 1) == u' ')
        --end;
    // When there is nothing to trim, the original value is returned as it is.
    if (end == text.size())
        return value;
    text.truncate(end);
    return text;
}

bool isWholeNumber(const QString &text)
{
    // One to nine digits always fit an int; surrounding blanks are allowed, but signs and decimal
    // points are not.
    static const QRegularExpression number(QStringLiteral("^\\s*[0-9]{1,9}\\s*$"));
    return number.match(text).hasMatch();
}

Query::Query(const QSqlDatabase &database) : database_(database), query_(database)
{
    // Forward-only: the rows are read once, in order.
    query_.setForwardOnly(true);
}

Query::Query(const QString &connectionName) : Query(QSqlDatabase::database(connectionName, false))
{}

bool Query::exec(const QString &sql, const QVariantList &values)
{
    // Each exec clears the previous error and fetch failure, then rebuilds the column types and
    // the name cache.
    error_.clear();
    fetchFailed_ = false;
    bool ok = false;
    if (exactDecimals_) {
        const QString statement = withExactDecimals(database_, sql);
        ok = query_.prepare(statement);
        // When the rewritten statement fails to prepare, forgetExactDecimals is called and the
        // original text is prepared in its place.
        if (!ok && statement != sql) {
            forgetExactDecimals(database_, sql);
            ok = query_.prepare(sql);
        }
    } else {
        ok = query_.prepare(sql);
    }
    if (ok) {
        // Values bind to the "?" placeholders by position, in order.
        for (const QVariant &v : values)
            query_.addBindValue(v);
        ok = query_.exec();
    }
    // A failed statement leaves an empty record, so value() and columnOf() see no columns.
    record_ = ok ? query_.record() : QSqlRecord();
    tipos_.clear();
    posicoes_.clear();
    for (int i = 0; i < record_.count(); ++i) {
        const QSqlField field = record_.field(i);
        tipos_.emplace_back(field.typeID(), field.length());
    }
    // An empty driver text is replaced, so a failure always carries a message.
    if (!ok) {
        error_ = errorText(query_.lastError());
        if (error_.isEmpty())
            error_ = QStringLiteral("Falha ao executar a instrução SQL.");
    }
    return ok;
}

bool Query::next()
{
    if (query_.next())
        return true;
    // Qt's driver answers false both at the end of the rows and when the
    // engine failed to hand over the next one (a damaged page, a lost
    // connection, an expression that failed on this row).
    if (query_.lastError().type() != QSqlError::NoError) {
        fetchFailed_ = true;
        error_ = errorText(query_.lastError());
        if (error_.isEmpty())
            error_ = QStringLiteral("Falha ao ler a próxima linha da instrução SQL.");
    }
    return false;
}

bool Query::first(const QString &sql, const QVariantList &values)
{
    // True only when the statement ran and returned at least one row; a failed fetch is told apart
    // by fetchFailed_.
    return exec(sql, values) && next();
}

QVariant Query::value(int column) const
{
    // A column out of range, including -1 for an unknown name, goes to Qt unchanged and is not
    // trimmed.
    if (column < 0 || column >= int(tipos_.size()))
        return query_.value(column);
    return withoutDriverPadding(query_.value(column), tipos_[column].first, tipos_[column].second);
}

QVariant Query::value(const QString &name) const
{
    return value(columnOf(name));
}

QString Query::text(int column) const
{
    // A NULL value becomes an empty text.
    return isNull(column) ? QString() : value(column).toString();
}

QString Query::text(const QString &name) const
{
    return text(columnOf(name));
}

bool Query::isNull(int column) const
{
    return query_.isNull(column);
}

bool Query::isNull(const QString &name) const
{
    return isNull(columnOf(name));
}

int Query::columnOf(const QString &name) const
{
    // Each name is looked up in the record once per exec; a name that is not found (-1) is cached
    // too.
    const auto achada = posicoes_.constFind(name);
    if (achada != posicoes_.constEnd())
        return achada.value();
    const int posicao = record_.indexOf(name);
    posicoes_.insert(name, posicao);
    return posicao;
}

Transaction::Transaction(const QSqlDatabase &database) : database_(database) {}

Transaction::~Transaction()
{
    // Anything not committed is rolled back on destruction, so an early return discards the work.
    rollback();
}

bool Transaction::begin(QString *error)
{
    // A second begin while the transaction is open succeeds without starting another.
    if (open_)
        return true;
    open_ = database_.transaction();
    if (!open_ && error)
        *error = errorText(database_.lastError());
    return open_;
}

bool Transaction::commit(QString *error)
{
    if (!open_)
        return false;
    // On a failed commit the transaction stays marked open, so a later rollback or the destructor
    // still rolls it back.
    if (!database_.commit()) {
        if (error)
            *error = errorText(database_.lastError());
        return false;
    }
    open_ = false;
    return true;
}

void Transaction::rollback()
{
    if (open_)
        database_.rollback();
    open_ = false;
}

} // namespace tcerj::db
