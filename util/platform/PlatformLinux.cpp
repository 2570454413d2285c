#include "util/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>

#include <pwd.h>
#include <unistd.h>

namespace tcerj::platform {

QString windowsDirectory() { return QStringLiteral("/etc"); }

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
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QFileInfo &link : byUuid.entryInfoList(QDir::System | QDir::Files)) {
        if (!target.isEmpty() && link.canonicalFilePath() == target) {
            id = link.fileName();
            break;
        }
    }
    if (id.isEmpty())
        return QStringLiteral("00000000");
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
    if (const passwd *pw = getpwuid(geteuid()))
        name = QString::fromLocal8Bit(pw->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return name.left(21);
}

QString environment(const char *name) { return qEnvironmentVariable(name); }

bool startProgram(const QString &program, const QStringList &arguments,
                  const QString &workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

QString userSettingsLocation(const QString &key)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + key + QStringLiteral(".ini");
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
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace tcerj::platform
