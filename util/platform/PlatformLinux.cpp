/*
 * Linux side of the platform layer, over POSIX calls and Qt classes. The volume identity is the
 * filesystem UUID hashed to 32 bits, documents open through xdg-open, and settings live in INI
 * files. Termination has two phases: endOnTermination installs handlers that exit at once, and
 * captureTerminationSignals replaces them with one that sets a flag and writes to a self-pipe. The
 * file functions let output go to a fresh file that is written, synced and renamed over the old
 * one, with errno turned into text by errorText.
 */
#include "util/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tcerj::platform {

QString windowsDirectory()
{
    return QStringLiteral("/etc");
}

QString volumeSerial(const QString &root)
{
    // The filesystem UUID (or device name) identifies a volume the way the
    // Windows serial does; fold it into 32 bits so the text keeps its form.
    const QStorageInfo info(root.isEmpty() ? QDir::rootPath() : root);
    if (!info.isValid())
        return QStringLiteral("00000000");
    const QString device = QString::fromLocal8Bit(info.device());
    const QString target = QFileInfo(device).canonicalFilePath();
    QString id = device;
    // The by-uuid entries are links to device nodes, which only the System filter lists. The one
    // resolving to the same node as the mount's device gives the UUID; otherwise the device name
    // itself is hashed, e.g. when the device is not a file.
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QFileInfo &link : byUuid.entryInfoList(QDir::System | QDir::Files)) {
        if (!target.isEmpty() && link.canonicalFilePath() == target) {
            id = link.fileName();
            break;
        }
    }
    if (id.isEmpty())
        return QStringLiteral("00000000");
    // 32-bit FNV-1a over the UTF-8 bytes, so the same UUID always yields the same eight digits.
    quint32 hash = 2166136261u; // FNV-1a
    for (char c : id.toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0')).toUpper();
}

QString userName()
{
    QString name;
    // Takes the effective user's account entry first, then USER for an account missing from the
    // password database.
    if (const passwd *pw = getpwuid(geteuid()))
        name = QString::fromLocal8Bit(pw->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return name.left(21);
}

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

bool startProgram(const QString &program, const QStringList &arguments,
                  const QString &workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool openDocument(const QString &path, QString *why)
{
    // Stores the reason when one is asked for and returns false, so each failure is a single
    // return.
    auto falha = [why](const QString &texto) {
        if (why)
            *why = texto;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return falha(QStringLiteral("o arquivo não existe."));
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return falha(QStringLiteral("o programa xdg-open, que abre os documentos com o aplicativo "
                                    "da área de trabalho, não está instalado."));
    // xdg-open hands the document over to the application and ends; its exit
    // status says when there was none for the type. One that takes long is
    // the application itself, run in its place: it opened.
    auto *processo = new QProcess;
    processo->setProgram(opener);
    processo->setArguments({path});
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setStandardErrorFile(QProcess::nullDevice());
    // The process deletes itself when xdg-open ends, which lets it outlive this function when the
    // 5 s wait below runs out; deleteLater needs a running event loop.
    QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
    processo->start();
    if (!processo->waitForStarted(5000)) {
        delete processo;
        return falha(QStringLiteral("o programa xdg-open não pôde ser iniciado."));
    }
    if (!processo->waitForFinished(5000))
        return true;
    // A crash counts as code -1 and falls to the default message.
    const int codigo = processo->exitStatus() == QProcess::NormalExit ? processo->exitCode() : -1;
    processo->deleteLater();
    switch (codigo) {
    case 0:
        return true;
    // xdg-open exit codes: 2 for a missing file, 3 when no tool for the type was found; any other,
    // such as 4, is reported with its number.
    case 2:
        return falha(QStringLiteral("o arquivo não existe."));
    case 3:
        return falha(QStringLiteral("nenhum programa instalado abre este tipo de arquivo."));
    default:
        return falha(QStringLiteral("nenhum programa instalado conseguiu abrir este tipo de "
                                    "arquivo (xdg-open terminou com o código %1).")
                         .arg(codigo));
    }
}

QString userSettingsLocation(const QString &key)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + key + QStringLiteral(".ini");
}

QString readUserSetting(const QString &key, const QString &name)
{
    QSettings settings(userSettingsLocation(key), QSettings::IniFormat);
    return settings.value(name).toString();
}

bool writeUserSetting(const QString &key, const QString &name, const QString &value)
{
    QSettings settings(userSettingsLocation(key), QSettings::IniFormat);
    settings.setValue(name, value);
    // sync writes the file now, so status reports a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

namespace {

// State shared with the signal handler. The pipe descriptors stay -1 until
// captureTerminationSignals creates the pipe; its read end is canal[0].
std::atomic<bool> terminacao{false};
int canal[2] = {-1, -1};

// Runs in signal context, so it only stores the atomic and calls write, both allowed there. The
// write result is ignored because a byte already waiting is enough for the reader.
void aoSinal(int)
{
    terminacao = true;
    if (canal[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(canal[1], &b, 1);
    }
}

} // namespace

void captureTerminationSignals()
{
    // The pipe is created once, even on repeated calls. Both ends are non-blocking, so the handler
    // never blocks on a full pipe. If pipe fails, the handler only sets the flag.
    if (canal[0] < 0 && ::pipe(canal) == 0) {
        for (int fd : canal)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted instead of failing them with EINTR.
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
}

namespace {

// Read by the handler when a signal arrives, so the text must stay valid for as long as that
// handler is installed.
const char *mensagemTermino = nullptr;

// Uses only write and _exit, both usable in a handler; e.g. SIGTERM (15) exits with 143 and SIGINT
// (2) with 130.
void terminaJa(int sinal)
{
    if (mensagemTermino) [[maybe_unused]]
        const ssize_t n = ::write(STDERR_FILENO, mensagemTermino, std::strlen(mensagemTermino));
    ::_exit(128 + sinal);
}

} // namespace

void endOnTermination(const char *message)
{
    mensagemTermino = message;
    struct sigaction acao = {};
    acao.sa_handler = terminaJa;
    sigemptyset(&acao.sa_mask);
    for (int sinal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
}

// With these ignored, a write to a closed pipe fails with EPIPE and one past the size limit with
// EFBIG, so writeAll reports them as errors.
void ignoreBrokenPipe()
{
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

int createNewFile(const QString &path, QString *error)
{
    const QByteArray nome = QFile::encodeName(path);
    int fd = -1;
    do {
        // O_CREAT with O_EXCL fails with EEXIST when anything of the name exists, a dangling
        // symbolic link included. Mode 0644 is reduced by the umask.
        fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && error)
        *error = errorText(errno);
    return fd;
}

bool syncFile(int descriptor, QString *error)
{
    int r = -1;
    do {
        r = ::fsync(descriptor);
    } while (r != 0 && errno == EINTR);
    // A file system that cannot sync (EINVAL) has nothing more to make reach the disk.
    if (r == 0 || errno == EINVAL)
        return true;
    if (error)
        *error = errorText(errno);
    return false;
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    // rename swaps the target in one step within one filesystem; across filesystems it fails with
    // EXDEV.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = errorText(errno);
    return false;
}

bool writeAll(int descriptor, const char *data, qint64 size, QString *error)
{
    while (size > 0) {
        // write may take fewer bytes than asked, and the loop advances past what it took; e.g.
        // 10000 bytes may go as 8192 and then 1808.
        const ssize_t n = ::write(descriptor, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing without an error is a full device.
            if (error)
                *error = errorText(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

qint64 fileSize(int descriptor)
{
    struct stat st = {};
    return ::fstat(descriptor, &st) == 0 ? qint64(st.st_size) : -1;
}

bool closeFile(int descriptor, QString *error)
{
    // Linux releases the descriptor even when close fails: never retried.
    if (::close(descriptor) == 0 || errno == EINTR)
        return true;
    if (error)
        *error = errorText(errno);
    return false;
}

void keepPermissions(int descriptor, const QString &path)
{
    struct stat st = {};
    // lstat keeps a symbolic link at path from being followed. The mask carries the setuid, setgid
    // and sticky bits with the permissions, and a failing fchmod leaves the mode from creation.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        [[maybe_unused]]
        const int r = ::fchmod(descriptor, st.st_mode & 07777);
}

bool linkFile(const QString &from, const QString &to, QString *error)
{
    // linkat without AT_SYMLINK_FOLLOW names a link itself, never its target.
    if (::linkat(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                 QFile::encodeName(to).constData(), 0) == 0)
        return true;
    if (error)
        *error = errorText(errno);
    return false;
}

void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Syncing the folder itself makes a rename in it reach the disk; failures are ignored because
    // the rename has already happened.
    [[maybe_unused]] const int r = ::fsync(fd);
    ::close(fd);
}

// Common write errors get a Portuguese text; any other code falls back to the C library's message
// in the local encoding.
QString errorText(int code)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("disco cheio (não há espaço livre no dispositivo)");
    case EDQUOT:
        return QStringLiteral("disco cheio (a cota de espaço do usuário acabou)");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho que o sistema de arquivos aceita");
    case EIO:
        return QStringLiteral("erro de entrada e saída no dispositivo");
    case EROFS:
        return QStringLiteral("o dispositivo é somente leitura");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("parte do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case EEXIST:
        return QStringLiteral("já existe");
    case ELOOP:
        return QStringLiteral("é um link simbólico");
    case EXDEV:
        return QStringLiteral("está em outro dispositivo");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

bool terminationRequested()
{
    return terminacao;
}

// The read end of the self-pipe, which receives a byte per request; -1 before
// captureTerminationSignals or when the pipe could not be created.
int terminationNotifier()
{
    return canal[0];
}

} // namespace tcerj::platform
