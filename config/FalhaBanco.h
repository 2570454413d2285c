#pragma once

#include <QString>

// What went wrong with the accounting database, told apart from the
// engine's text, for a message that says which in the user's language.
namespace tcerj::db {

enum class FalhaBanco {
    NaoEncontrada,       // no database file at the path
    EmUso,               // held by another program (the engine of another process)
    SomenteLeitura,      // the file or its folder cannot be written
    ServidorInacessivel, // the server did not answer, or refused the connection
    TempoEsgotado,       // the server took longer than the connection time allowed
    LoginRecusado,       // user name or password not accepted
    Danificada,          // not a database, truncated, or its pages are damaged
    Outra,
};

FalhaBanco ClassificaFalhaBanco(const QString &textoMotor);

// A message may end with a technical detail (the database engine's own
// text, in English): after this mark. The desktop program shows it under
// "Detalhes" of the message box, not in the message; the command-line tool
// prints it as it stands.
inline const QString marcaDetalhe = QStringLiteral("\r\rDetalhe: ");

// "A Base de Dados ... está em uso por outro programa", ... ; empty for Outra.
QString DescricaoFalhaBanco(FalhaBanco falha);

// The message for a failure on `base` (a path or "server:path"): what
// happened, the database, and the engine's own text as the detail.
QString MensagemFalhaBanco(const QString &textoMotor, const QString &base);

// The error of a statement during work: the message of MensagemFalhaBanco
// when the failure is one of the database itself (damaged or truncated,
// server gone, ...), else the engine's text as it is.
QString MensagemErroConsulta(const QString &textoMotor);

// The server part of "host:path" or "host/port:path" (empty for a local
// path, "C:\..." included).
QString ServidorDe(const QString &base);

struct ConnectionSettings;

// Seconds a connection to a server may take before it is given up: key
// Tempo_Conexao of section KELM in KELM.INI, overridden by the environment
// variable TCERJ_DB_TIMEOUT; 15 when neither is a positive number.
int connectTimeoutSeconds();

// Opens and closes a connection to check that the database can be used. To
// a server it is made on a thread of its own and given up after
// connectTimeoutSeconds(), with a message naming the server; the thread is
// then left waiting on the server (see connectionAbandoned()).
bool checkConnection(const ConnectionSettings &settings, QString *errorString);

// True once a check was given up while the server kept it waiting: the
// process must end with a quick exit (the database client would wait for
// that thread at a normal exit).
bool connectionAbandoned();

} // namespace tcerj::db
