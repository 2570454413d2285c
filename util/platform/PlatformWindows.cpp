/*
 * Windows side of the platform layer, built on Win32 and the C runtime. The descriptors handed out
 * are CRT descriptors wrapping Win32 handles, so writes, sizes and closes use the _write family,
 * while syncFile converts back to a handle. Win32 failures are described through ultimoErro and
 * errno values through errorText. Console control events take the place of signals:
 * endOnTermination registers a handler that exits, and captureTerminationSignals swaps it for one
 * that only sets a flag.
 */
#include "util/platform/Platform.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

#include <shellapi.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <string>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tcerj::platform {

QString windowsDirectory()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    // n is the length without the terminator, or 0 on failure, which gives an empty string.
    const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
    return n ? QString::fromWCharArray(buffer, int(n)) : QString();
}

QString volumeSerial(const QString &root)
{
    // SEM_FAILCRITICALERRORS keeps the system from showing a dialog for a drive without a medium;
    // the previous mode is restored either way.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    DWORD serial = 0;
    const std::wstring path = root.toStdWString();
    const BOOL ok =
        GetVolumeInformationW(path.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
    SetErrorMode(oldMode);
    if (!ok)
        return QStringLiteral("00000000");
    return QStringLiteral("%1").arg(quint32(serial), 8, 16, QLatin1Char('0')).toUpper();
}

QString userName()
{
    wchar_t buffer[256] = {};
    DWORD size = 256;
    if (!GetUserNameW(buffer, &size) || size == 0)
        return QString();
    // The size GetUserNameW reports counts the terminating null, hence size - 1.
    return QString::fromWCharArray(buffer, int(size) - 1).left(21);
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
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success and an error code of at most 32 otherwise;
    // e.g. 2, ERROR_FILE_NOT_FOUND, gives "o arquivo não existe.".
    if (result > 32)
        return true;
    if (why) {
        switch (result) {
        case SE_ERR_NOASSOC:
        case SE_ERR_ASSOCINCOMPLETE:
            *why = QStringLiteral("nenhum programa instalado abre este tipo de arquivo.");
            break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            *why = QStringLiteral("o arquivo não existe.");
            break;
        case SE_ERR_ACCESSDENIED:
            *why = QStringLiteral("acesso negado.");
            break;
        default:
            *why =
                QStringLiteral("o Windows recusou a abertura (código %1).").arg(qlonglong(result));
        }
    }
    return false;
}

QString userSettingsLocation(const QString &key)
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + key;
}

QString readUserSetting(const QString &key, const QString &name)
{
    // NativeFormat with a HKEY_CURRENT_USER path stores the values in the registry.
    QSettings settings(userSettingsLocation(key), QSettings::NativeFormat);
    return settings.value(name).toString();
}

bool writeUserSetting(const QString &key, const QString &name, const QString &value)
{
    QSettings settings(userSettingsLocation(key), QSettings::NativeFormat);
    settings.setValue(name, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

namespace {

std::atomic<bool> terminacao{false};
// Declared ahead because captureTerminationSignals, defined before it, removes it.
BOOL WINAPI terminaJa(DWORD);

BOOL WINAPI aoControle(DWORD)
{
    // Returning TRUE marks the event as handled, so the default handler, which ends the process,
    // is not reached for it.
    terminacao = true;
    return TRUE;
}

} // namespace

void captureTerminationSignals()
{
    // Handlers run last-registered first; the exiting one is removed before the flag setter is
    // added, so Ctrl+C from here on only sets the flag.
    SetConsoleCtrlHandler(terminaJa, FALSE);
    SetConsoleCtrlHandler(aoControle, TRUE);
}

namespace {

const char *mensagemTermino = nullptr;

BOOL WINAPI terminaJa(DWORD)
{
    if (mensagemTermino) {
        DWORD escritos = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), mensagemTermino,
                  DWORD(std::strlen(mensagemTermino)), &escritos, nullptr);
    }
    // Every control event exits with 130, the code Ctrl+C gives on Linux.
    ExitProcess(130);
    return TRUE;
}

QString ultimoErro()
{
    wchar_t *texto = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the cast pointer, and LocalFree releases it. This must run right after the failing
    // call, before anything else changes GetLastError.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<wchar_t *>(&texto), 0, nullptr);
    const QString r = texto ? QString::fromWCharArray(texto).trimmed() : QString();
    LocalFree(texto);
    return r;
}

} // namespace

void endOnTermination(const char *message)
{
    mensagemTermino = message;
    SetConsoleCtrlHandler(terminaJa, TRUE);
}

void ignoreBrokenPipe() {}

int createNewFile(const QString &path, QString *error)
{
    // CREATE_NEW fails when anything of that name exists, a link included;
    // the reparse-point flag keeps a link from ever being followed.
    const std::wstring nome = path.toStdWString();
    HANDLE h = CreateFileW(nome.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (error)
            *error = ultimoErro();
        return -1;
    }
    // On success the descriptor owns the handle, and closing it closes the handle; on failure the
    // handle is closed here.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        if (error)
            *error = QStringLiteral("_open_osfhandle");
    }
    return fd;
}

bool syncFile(int descriptor, QString *error)
{
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) != 0)
        return true;
    if (error)
        *error = ultimoErro();
    return false;
}

bool writeAll(int descriptor, const char *data, qint64 size, QString *error)
{
    while (size > 0) {
        // _write takes an unsigned count and returns an int, so at most 1 GiB goes per call; 3 GiB
        // takes three calls.
        const unsigned parte = unsigned(std::min<qint64>(size, 1 << 30));
        const int n = _write(descriptor, data, parte);
        if (n <= 0) {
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
    return _filelengthi64(descriptor);
}

bool closeFile(int descriptor, QString *error)
{
    if (_close(descriptor) == 0)
        return true;
    if (error)
        *error = errorText(errno);
    return false;
}

void keepPermissions(int, const QString &) {}

bool linkFile(const QString &from, const QString &to, QString *error)
{
    const std::wstring de = from.toStdWString();
    const std::wstring para = to.toStdWString();
    // CreateHardLinkW takes the new name first, then the existing file.
    if (CreateHardLinkW(para.c_str(), de.c_str(), nullptr))
        return true;
    if (error)
        *error = ultimoErro();
    return false;
}

void syncFolder(const QString &) {}

QString errorText(int code)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("disco cheio (não há espaço livre no dispositivo)");
    case EIO:
        return QStringLiteral("erro de entrada e saída no dispositivo");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case EEXIST:
        return QStringLiteral("já existe");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    const std::wstring de = from.toStdWString();
    const std::wstring para = to.toStdWString();
    // MOVEFILE_WRITE_THROUGH returns only after the move has reached the disk, which covers what
    // syncFolder does on Linux.
    if (MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (error)
        *error = ultimoErro();
    return false;
}

bool terminationRequested()
{
    return terminacao;
}

int terminationNotifier()
{
    // There is no descriptor to watch here, only the flag.
    return -1;
}

} // namespace tcerj::platform
