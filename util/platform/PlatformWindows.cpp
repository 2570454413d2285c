#include "util/platform/Platform.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

#include <shellapi.h>
#include <windows.h>

#include <string>

#include <atomic>

namespace tcerj::platform {

QString windowsDirectory()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
    return n ? QString::fromWCharArray(buffer, int(n)) : QString();
}

QString volumeSerial(const QString &root)
{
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

bool openDocument(const QString &path)
{
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

QString userSettingsLocation(const QString &key)
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + key;
}

QString readUserSetting(const QString &key, const QString &name)
{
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

BOOL WINAPI aoControle(DWORD)
{
    terminacao = true;
    return TRUE;
}

} // namespace

void captureTerminationSignals()
{
    SetConsoleCtrlHandler(aoControle, TRUE);
}

bool terminationRequested()
{
    return terminacao;
}

int terminationNotifier()
{
    return -1;
}

} // namespace tcerj::platform
