/*
 * Turns the database engine's error texts into kinds of failure, by looking for known fragments in
 * them, and turns each kind into a message in Portuguese with the database, the server and the
 * engine's text as a detail. It also reads the connection time limit and checks a connection
 * before use. A check on a local path runs on the calling thread. A check on a server runs on a
 * detached thread that the caller waits for only up to that limit, and a check given up this way
 * sets a flag that is never cleared.
 */
#include "config/FalhaBanco.h"
#include "config/Configuracoes.h"

#include "config/Configuration.h"
#include "config/Database.h"

#include <QAtomicInt>
#include <QDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tcerj::db {

namespace {

bool temAlgum(const QString &texto, std::initializer_list<const char *> marcas)
{
    for (const char *m : marcas)
        if (texto.contains(QLatin1String(m), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// The first group with a match decides, so "connection shutdown" is classed as ServidorInacessivel
// before the bare "shutdown" of EmUso is tried, and a text that names both a password and a
// network failure counts as LoginRecusado. Empty text, or text with no known fragment, gives
// Outra.
FalhaBanco ClassificaFalhaBanco(const QString &t)
{
    // Order matters: an I/O error names its cause at the end.
    if (temAlgum(t, {"user name and password are not defined", "login", "password"}))
        return FalhaBanco::LoginRecusado;
    if (temAlgum(t, {"Tempo de conexão esgotado", "connection timed out", "timeout"}))
        return FalhaBanco::TempoEsgotado;
    if (temAlgum(t, {"Unable to complete network request", "Failed to establish a connection",
                     "Connection refused", "connection shutdown", "connection lost", "Host unknown",
                     "No route to host", "Network is unreachable"}))
        return FalhaBanco::ServidorInacessivel;
    if (temAlgum(t, {"already opened", "incompatible with current", "Resource temporarily",
                     "being used by another process", "Device or resource busy", "lock time-out",
                     "shutdown"}))
        return FalhaBanco::EmUso;
    if (temAlgum(t, {"Permission denied", "Access is denied", "read-only", "Read-only file system",
                     "no permission for read-write access"}))
        return FalhaBanco::SomenteLeitura;
    if (temAlgum(t, {"is not a valid database", "size is less than expected", "corrupt",
                     "wrong page type", "checksum", "unsupported on-disk structure",
                     "database file appears", "Error while trying to read", "short read",
                     "\"read\" operation", "damaged"}))
        return FalhaBanco::Danificada;
    if (temAlgum(t, {"No such file or directory", "cannot find the file", "cannot find the path"}))
        return FalhaBanco::NaoEncontrada;
    return FalhaBanco::Outra;
}

QString DescricaoFalhaBanco(FalhaBanco falha)
{
    switch (falha) {
    case FalhaBanco::NaoEncontrada:
        return QStringLiteral("Base de Dados do sistema não encontrada !!!");
    case FalhaBanco::EmUso:
        return QStringLiteral("A Base de Dados do sistema está em uso por outro programa, que a "
                              "mantém bloqueada.");
    case FalhaBanco::SomenteLeitura:
        return QStringLiteral("A Base de Dados do sistema não pode ser alterada (arquivo ou pasta "
                              "somente para leitura, ou sem permissão de gravação).");
    case FalhaBanco::ServidorInacessivel:
        return QStringLiteral("O servidor da Base de Dados não respondeu ou recusou a conexão.");
    case FalhaBanco::TempoEsgotado:
        return QStringLiteral("O servidor da Base de Dados não respondeu no tempo de conexão.");
    case FalhaBanco::LoginRecusado:
        return QStringLiteral("O servidor da Base de Dados recusou o usuário ou a senha.");
    case FalhaBanco::Danificada:
        return QStringLiteral("A Base de Dados do sistema está danificada (arquivo incompleto, "
                              "truncado ou que não é uma base de dados).");
    case FalhaBanco::Outra:
        break;
    }
    return QString();
}

QString ServidorDe(const QString &base)
{
    // A position of -1 means there is no colon, 0 means a leading colon and 1 means a drive
    // letter; all of them give no server. For "srv/3050:C:\dados\KELM.FDB", the first colon is at
    // 8, which gives "srv/3050".
    const qsizetype doisPontos = base.indexOf(QLatin1Char(':'));
    // "C:\..." or "C:/...": a drive letter, not a server.
    if (doisPontos <= 1)
        return QString();
    return base.left(doisPontos);
}

QString MensagemErroConsulta(const QString &textoMotor)
{
    // The base is passed empty, so the message has no database or server line. Login, timeout,
    // not-found and unclassified texts come back unchanged.
    switch (ClassificaFalhaBanco(textoMotor)) {
    case FalhaBanco::Danificada:
    case FalhaBanco::ServidorInacessivel:
    case FalhaBanco::EmUso:
    case FalhaBanco::SomenteLeitura:
        return MensagemFalhaBanco(textoMotor, QString());
    default:
        return textoMotor;
    }
}

QString MensagemFalhaBanco(const QString &textoMotor, const QString &base)
{
    const FalhaBanco falha = ClassificaFalhaBanco(textoMotor);
    QString texto = DescricaoFalhaBanco(falha);
    if (texto.isEmpty())
        texto = QStringLiteral("Não foi possível usar a Base de Dados do sistema.");
    // Lines are separated by "\r". The server line is added only for the network kinds, where
    // naming the host helps, and only when the path actually has a server part.
    if (!base.isEmpty()) {
        texto += QStringLiteral("\rBase de Dados: ") + QDir::toNativeSeparators(base);
        if (const QString servidor = ServidorDe(base);
            !servidor.isEmpty() &&
            (falha == FalhaBanco::ServidorInacessivel || falha == FalhaBanco::TempoEsgotado ||
             falha == FalhaBanco::LoginRecusado))
            texto += QStringLiteral("\rServidor: ") + servidor;
    }
    if (!textoMotor.isEmpty())
        texto += marcaDetalhe + textoMotor;
    return texto;
}

namespace {

std::atomic<bool> abandonada{false};

} // namespace

int connectTimeoutSeconds()
{
    bool ok = false;
    // The environment wins when it holds a positive whole number; "0", a negative value or text
    // falls back to the configuration key, and when that also fails the result is 15.
    int segundos = VariavelAmbiente(QStringLiteral("TCERJ_DB_TIMEOUT")).trimmed().toInt(&ok);
    if (!ok || segundos <= 0)
        segundos = configuracao::le(configuracao::tempoConexao).toInt(&ok);
    return ok && segundos > 0 ? segundos : 15;
}

bool connectionAbandoned()
{
    return abandonada;
}

bool checkConnection(const ConnectionSettings &settings, QString *errorString)
{
    // Each check gets its own connection name ("ProvaConexao-0", "ProvaConexao-1", ...), so checks
    // running at the same time never reuse or close each other's connection.
    static QAtomicInt contador;
    const QString nome = QStringLiteral("ProvaConexao-%1").arg(contador.fetchAndAddRelaxed(1));
    const QString servidor = ServidorDe(settings.databaseName);
    if (servidor.isEmpty()) {
        const bool ok = openConnection(nome, settings, errorString);
        closeConnection(nome);
        return ok;
    }

    // The state is shared and reference-counted because the detached thread may finish long after
    // this function has returned on a timeout; the thread then writes into state that is still
    // alive.
    struct Estado {
        std::mutex mutex;
        std::condition_variable fim;
        bool terminou = false;
        bool ok = false;
        QString erro;
    };
    auto estado = std::make_shared<Estado>();
    // The settings and name are captured by value, and the connection is opened and closed on the
    // thread that owns it.
    std::thread([estado, settings, nome] {
        QString erro;
        const bool ok = openConnection(nome, settings, &erro);
        closeConnection(nome);
        const std::lock_guard<std::mutex> trava(estado->mutex);
        estado->terminou = true;
        estado->ok = ok;
        estado->erro = erro;
        estado->fim.notify_all();
    }).detach();

    const int segundos = connectTimeoutSeconds();
    std::unique_lock<std::mutex> trava(estado->mutex);
    // The predicate covers a thread that finished before the wait began, and spurious wakeups;
    // false means the time ran out while the server still held the thread.
    if (!estado->fim.wait_for(trava, std::chrono::seconds(segundos),
                              [&] { return estado->terminou; })) {
        // The thread stays blocked in the client library; the flag tells the process to end with a
        // quick exit.
        abandonada = true;
        if (errorString)
            *errorString = QStringLiteral("Tempo de conexão esgotado: o servidor %1 não "
                                          "respondeu em %2 segundos.")
                               .arg(servidor)
                               .arg(segundos);
        return false;
    }
    if (!estado->ok && errorString)
        *errorString = estado->erro;
    return estado->ok;
}

} // namespace tcerj::db
