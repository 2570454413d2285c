#pragma once

#include "config/Cadastros.h"
#include "config/Database.h"
#include "datapacket/DataPacket.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace tcerj {

// The session of the running program: owns the connection `Conexao` for the
// life of the process and reads once, at its start, the client record
// (CADCLI) with the open exercise. Every front (the desktop program, the
// command-line tool, the tests) opens one; other threads open their own
// connection with db::openConfiguredConnection().
class Sessao {
public:
    Sessao();  // becomes sessaoAtual()
    ~Sessao(); // closes `Conexao`
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;

    // Start of the session: the check of the database, connect, read the
    // client record and seed the exercise's chart relationship. False when
    // the database cannot be used; the user has been told when the database
    // was not found, and termination has been requested.
    bool abre(QString *erro = nullptr);

    // Checks the configured database with a separate connection; when it
    // fails shows "Base de Dados do sistema não encontrada !!! O Sistema será
    // finalizado." and requests termination. Returns the check's result.
    bool verificaBanco();

    // Opens `Conexao` when closed (verificaBanco first, as before every
    // connect).
    bool conecta(QString *erro = nullptr);
    QSqlDatabase conexao() const;

    // Runs one statement on `Conexao` (opening it when closed). True on
    // success, false on any error, which is reported only by the result.
    // Values, when given, are bound to "?" placeholders.
    bool executa(const QString &sql, const QVariantList &values = {});

    // The client record read by abre() (empty before).
    const Cliente &cliente() const { return cliente_; }
    // The open exercise (CADCLI.MEXER); 0 before abre() or without a year.
    int exercicio() const { return cliente_.exercicio; }
    // The exercise as the files and lists spell it ("2013"); empty without one.
    QString textoExercicio() const { return cliente_.textoExercicio(); }

    // The signatures of the printed reports (ASSINATURA_RELATORIO.XML in the
    // data folder) filtered on the entity; true when the report may be
    // printed as it is. When the entity has no signature the user is asked
    // whether to define them now (false: the caller opens the signature
    // window). An unreadable file is false with the reason in *erro.
    bool verificaAssinatura(const QString &codEmp, QString *erro = nullptr);
    DataPacket assinaturas;

    bool desenvolvimento = false; // developer mode (second program argument "design")

private:
    Cliente cliente_;
};

// The session of the running program; null before it is created.
Sessao *sessaoAtual();

// "The application is told to terminate": the front end installs a handler
// (the desktop program quits its event loop); the request is also remembered.
void setTerminationHandler(std::function<void()> handler);
void solicitaTerminacao();
bool terminacaoSolicitada();
void limpaTerminacao(); // for tests

// Opens and closes a separate connection to Caminho(code with its first "D"
// replaced by "B") + `name`. True when it opened.
// The engine's text of a failure goes to *errorString, the database checked
// to *database. A server that keeps the check waiting longer than the
// connection time (db::connectTimeoutSeconds()) is given up.
bool TestaConexao(const QString &name, const QString &code, QString *errorString = nullptr,
                  QString *database = nullptr);

// Turns a database error text into the messages the user sees (one per
// marker found), through tcerj::messages(). Always true.
bool TrataErroBanco(const QString &text);

// A line feed, then the text from `position` (0-based) up to and including
// the next double quote, or to the end.
QString TrechoAteAspas(qsizetype position, const QString &text);

} // namespace tcerj
