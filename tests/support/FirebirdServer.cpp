#include "FirebirdServer.h"

#include "FixtureDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tcerj::test {

namespace {

// The first of two fixed paths that is executable; empty when neither is.
QString serverBinary()
{
    for (const char *candidate : {"/usr/sbin/firebird", "/opt/firebird/bin/firebird"}) {
        if (QFileInfo(QString::fromLatin1(candidate)).isExecutable())
            return QString::fromLatin1(candidate);
    }
    return QString();
}

// Debian keeps the engine's root at /usr/lib/<triplet>/firebird/3.0.
QString firebirdRoot()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    // The first folder in /usr/lib, in name order, that has firebird/3.0/plugins is taken as the
    // engine's root.
    for (const QString &entry : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString root = lib.filePath(entry + QStringLiteral("/firebird/3.0"));
        if (QFileInfo::exists(root + QStringLiteral("/plugins")))
            return root;
    }
    return QString();
}

// Binding port 0 lets the system choose a free loopback port, read back with getsockname; the
// socket is closed, so the port is only free at that moment. Returns 0 on any failure.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// A successful connect means the server is listening; start() polls this until it holds.
bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

bool writeFile(const QString &name, const QByteArray &content)
{
    QFile f(name);
    // A short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

FirebirdServer::FirebirdServer() = default;

FirebirdServer::~FirebirdServer()
{
    // Stops the server before the members go, so the process ends before dir_ deletes its folder.
    stop();
}

QString FirebirdServer::unavailableReason()
{
    if (serverBinary().isEmpty())
        return QStringLiteral(
            "Firebird server binary not found (Debian package firebird3.0-server)");
    if (firebirdRoot().isEmpty())
        return QStringLiteral("Firebird installation folder not found under /usr/lib");
    return QString();
}

QString FirebirdServer::address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(port_);
}

QProcessEnvironment FirebirdServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the engine at the private root, lock and temporary folders instead of the system
    // ones.
    env.insert(QStringLiteral("FIREBIRD"), dir_->filePath(QStringLiteral("root")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_->filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir_->filePath(QStringLiteral("tmp")));
    return env;
}

bool FirebirdServer::runIsql(const QStringList &args, const QByteArray &input, QString *errorString)
{
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
               QStringList{QStringLiteral("-q"), QStringLiteral("-bail")} + args);
    isql.write(input);
    isql.closeWriteChannel();
    // Waits up to 60 s; a timeout, a crash or a nonzero exit are all failures, with the merged
    // output in the message.
    if (!isql.waitForFinished(60000) || isql.exitStatus() != QProcess::NormalExit ||
        isql.exitCode() != 0) {
        if (errorString)
            *errorString = QStringLiteral("isql-fb failed: ") + isql.errorString() + u'\n' +
                           QString::fromUtf8(isql.readAll());
        return false;
    }
    return true;
}

bool FirebirdServer::prepare(QString *errorString)
{
    // Every failure clears dir_, so a non-null dir_ always means a finished preparation that
    // start() and addUser() can reuse.
    auto fail = [&](const QString &text) {
        if (errorString)
            *errorString = text;
        dir_.reset();
        return false;
    };
    const QString unavailable = unavailableReason();
    if (!unavailable.isEmpty())
        return fail(unavailable);
    // QProcess is used below, so a QCoreApplication is created when none exists.
    ensureCoreApplication();

    dir_ = std::make_unique<QTemporaryDir>(testWorkDir() + QStringLiteral("/fbserver-XXXXXX"));
    if (!dir_->isValid())
        return fail(QStringLiteral("cannot create the server folder"));
    const QString root = dir_->filePath(QStringLiteral("root"));
    for (const char *sub : {"root", "root/intl", "lock", "tmp"})
        QDir().mkpath(dir_->filePath(QString::fromLatin1(sub)));

    // The private root: links to the installed engine, its own configuration.
    // The character-set module is copied, because the engine refuses to load
    // it through a link that leads out of its root.
    const QString system = firebirdRoot();
    // Only entries present in the installed root are linked; a failed link is not reported here.
    for (const char *entry :
         {"plugins", "lib", "UDF", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
        const QString target = system + u'/' + QString::fromLatin1(entry);
        if (QFileInfo::exists(target))
            QFile::link(target, root + u'/' + QString::fromLatin1(entry));
    }
    for (const char *entry : {"libfbintl.so", "fbintl.conf"}) {
        // canonicalFilePath follows links to the real file and is empty when it is missing, which
        // fails the preparation.
        const QString source =
            QFileInfo(system + QStringLiteral("/intl/") + QString::fromLatin1(entry))
                .canonicalFilePath();
        if (source.isEmpty() ||
            !QFile::copy(source, root + QStringLiteral("/intl/") + QString::fromLatin1(entry)))
            return fail(QStringLiteral("cannot copy the Firebird character-set module"));
    }

    // The port must be known before the configuration, which names it.
    port_ = freePort();
    if (port_ == 0)
        return fail(QStringLiteral("no free TCP port on 127.0.0.1"));
    const QString security = dir_->filePath(QStringLiteral("security.fdb"));
    // %1 appears twice, e.g. port 40123 also gives IpcName tcerj_test_40123, so servers of
    // concurrent tests use different names.
    const QByteArray conf = QStringLiteral("RemoteServicePort = %1\n"
                                           "RemoteBindAddress = 127.0.0.1\n"
                                           "RemoteAuxPort = 0\n"
                                           "IpcName = tcerj_test_%1\n"
                                           "ServerMode = Super\n"
                                           "SecurityDatabase = %2\n"
                                           "AuthServer = Srp\n"
                                           "UserManager = Srp\n"
                                           "TempDirectories = %3\n")
                                .arg(port_)
                                .arg(security, dir_->filePath(QStringLiteral("tmp")))
                                .toUtf8();
    if (!writeFile(root + QStringLiteral("/firebird.conf"), conf) ||
        !writeFile(root + QStringLiteral("/databases.conf"), QByteArray()))
        return fail(QStringLiteral("cannot write the server configuration"));

    // Its own security database; the Srp user manager creates its tables on
    // first use.
    if (!runIsql({}, "CREATE DATABASE '" + security.toUtf8() + "' USER 'SYSDBA';\n", errorString)) {
        // runIsql has already filled errorString, so fail() is not used.
        dir_.reset();
        return false;
    }
    return true;
}

bool FirebirdServer::start(QString *errorString)
{
    auto fail = [&](const QString &text) {
        if (errorString)
            *errorString = text;
        stop();
        return false;
    };
    // A preparation made by an earlier addUser() is reused; otherwise it happens now.
    if (!dir_ && !prepare(errorString))
        return false;
    process_.setProcessEnvironment(environment());
    // Output to a file: an unread pipe could fill up and stall the server.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The same log is read back below when the server ends early.
    process_.setStandardOutputFile(dir_->filePath(QStringLiteral("server.log")));
    process_.start(serverBinary(), QStringList{});
    if (!process_.waitForStarted(10000))
        return fail(QStringLiteral("the Firebird server did not start: ") + process_.errorString());
    // Polls every 50 ms for up to 20 s after the process has started.
    const QDeadlineTimer deadline(20000);
    while (!accepts(port_)) {
        // A server that ended before listening is reported with its log.
        if (process_.state() != QProcess::Running) {
            QFile log(dir_->filePath(QStringLiteral("server.log")));
            log.open(QIODevice::ReadOnly);
            return fail(QStringLiteral("the Firebird server ended: ") +
                        QString::fromUtf8(log.readAll()));
        }
        if (deadline.hasExpired())
            return fail(QStringLiteral("the Firebird server did not open port %1").arg(port_));
        QThread::msleep(50);
    }
    return true;
}

bool FirebirdServer::addUser(const QString &user, const QString &password, QString *errorString)
{
    // Refused while running, since the server holds the security database.
    if (isRunning()) {
        if (errorString)
            *errorString = QStringLiteral("addUser() must come before start()");
        return false;
    }
    if (!dir_ && !prepare(errorString))
        return false;
    const QString security = dir_->filePath(QStringLiteral("security.fdb"));
    QString escaped = password;
    // Single quotes are doubled for the SQL literal, e.g. o'k becomes 'o''k'; the user name goes
    // in unchanged.
    escaped.replace(u'\'', QStringLiteral("''"));
    const QByteArray sql = "CREATE USER " + user.toUtf8() + " PASSWORD '" + escaped.toUtf8() +
                           "' USING PLUGIN Srp;\nCOMMIT;\n";
    // isql opens the security database by its path as SYSDBA, with no server running.
    return runIsql({QStringLiteral("-user"), QStringLiteral("SYSDBA"), security}, sql, errorString);
}

bool FirebirdServer::isRunning() const
{
    return process_.state() == QProcess::Running;
}

void FirebirdServer::stop()
{
    // Asks the process to end, waits 10 s, then kills it and waits 5 s more; nothing happens when
    // it is not running.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

} // namespace tcerj::test
