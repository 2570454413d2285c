#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private Firebird server for client/server tests: Debian's firebird3.0-server
// binary started on 127.0.0.1 with a port, configuration, lock folder and
// security database of its own, so it never meets a system service. The
// server is stopped (by its process id) when the object goes.
//
//   if (!FirebirdServer::unavailableReason().isEmpty()) GTEST_SKIP() << ...;
//   FirebirdServer server;
//   ASSERT_TRUE(server.addUser("DOJCNQA0", "vuko", &error));  // before start()
//   ASSERT_TRUE(server.start(&error));
//   ... connect to server.address() + ":" + databaseFile ...
//
// A database file the server holds open cannot be opened by the embedded
// engine at the same time: give the server its own file.
namespace tcerj::test {

class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Why no server can be started here (no server binary or no Firebird
    // installation folder); empty when it can.
    static QString unavailableReason();

    // Creates a login in the server's security database. Only before start():
    // the running server holds that database exclusively.
    bool addUser(const QString &user, const QString &password, QString *errorString);

    // Starts the server (preparing the private installation when addUser()
    // has not) and waits until it accepts connections.
    bool start(QString *errorString);
    void stop();
    bool isRunning() const;

    int port() const { return port_; }
    // "127.0.0.1/<port>": put before ":" + path in a database name, or use as
    // the Servidor key of KELM.INI.
    QString address() const;

private:
    bool prepare(QString *errorString);
    QProcessEnvironment environment() const;
    bool runIsql(const QStringList &args, const QByteArray &input, QString *errorString);

    std::unique_ptr<QTemporaryDir> dir_;
    QProcess process_;
    int port_ = 0;
};

} // namespace tcerj::test
