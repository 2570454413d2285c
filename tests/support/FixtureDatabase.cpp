#include "FixtureDatabase.h"

#include "TestSupport.h"
#include "config/Configuration.h"
#include "config/IniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>

namespace tcerj::test {

void ensureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tcerj-test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QString testWorkDir()
{
    const QString dir = QStringLiteral(TCERJ_BINARY_DIR) + QStringLiteral("/tests/work");
    QDir().mkpath(dir);
    return dir;
}

namespace {

bool runMakeDb(const QString &out, const QStringList &dataFiles, QString *errorString)
{
    const QString fixtures = fixturesDir() + QStringLiteral("/accounting/");
    QStringList args{out};
    for (const QString &f : dataFiles)
        args << (QDir::isAbsolutePath(f) ? f : fixtures + f);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(fixtures + QStringLiteral("make-db.sh"), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (errorString)
            *errorString = QStringLiteral("make-db.sh falhou: ") + p.errorString() + u'\n' +
                           QString::fromUtf8(p.readAll());
        return false;
    }
    return true;
}

} // namespace

bool makeDatabase(const QString &out, const QStringList &dataFiles, QString *errorString)
{
    // One template per list of data files, made once in this process.
    static QTemporaryDir cache(testWorkDir() + QStringLiteral("/dbcache-XXXXXX"));
    static QMap<QString, QString> made;
    const QString key = dataFiles.join(u'\n');
    QString templ = made.value(key);
    if (templ.isEmpty()) {
        templ = cache.filePath(
            QString::fromLatin1(
                QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()) +
            QStringLiteral(".fdb"));
        if (!runMakeDb(templ, dataFiles, errorString))
            return false;
        made.insert(key, templ);
    }
    QDir().mkpath(QFileInfo(out).absolutePath());
    QFile::remove(out);
    if (!QFile::copy(templ, out)) {
        if (errorString)
            *errorString = QStringLiteral("não foi possível copiar a base para ") + out;
        return false;
    }
    QFile(out).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

TestInstallation::TestInstallation(const QStringList &dataFiles, const QString &ano)
    : dir_(std::make_unique<QTemporaryDir>(testWorkDir() + QStringLiteral("/inst-XXXXXX"))),
      ano_(ano)
{
    ensureCoreApplication();
    if (!dir_->isValid()) {
        error_ = QStringLiteral("pasta temporária não criada");
        return;
    }
    QDir().mkpath(dataFolder());
    // The definition-tables folder of the fixtures, as the installer lays it out.
    QDir().mkpath(tabdefFolder());
    const QDir tabdef(fixturesDir() + QStringLiteral("/tabdef"));
    for (const QString &name : tabdef.entryList({QStringLiteral("*.XML")}, QDir::Files))
        QFile::copy(tabdef.filePath(name), tabdefFolder() + name);
    IniFile ini(kelmIni());
    ini.setValue(QStringLiteral("KELM"), QStringLiteral("Ano"), ano_);
    ini.setValue(QStringLiteral("KELM"), QStringLiteral("Caminho_Base_Dados"), folder());
    if (!ini.save(&error_))
        return;
    setConfigurationFolder(folder());
    makeDatabase(databasePath(), dataFiles, &error_);
}

TestInstallation::~TestInstallation()
{
    setConfigurationFolder(QString());
}

QString TestInstallation::folder() const
{
    return dir_->path() + u'/';
}

QString TestInstallation::tabdefFolder() const
{
    return folder() + QStringLiteral("TABDEF/");
}

QString TestInstallation::dataFolder() const
{
    return folder() + QStringLiteral("ARQ") + ano_ + u'/';
}

QString TestInstallation::databasePath() const
{
    return dataFolder() + QStringLiteral("KELM") + ano_ + QStringLiteral(".FDB");
}

QString TestInstallation::kelmIni() const
{
    return folder() + QStringLiteral("KELM.INI");
}

void TestInstallation::setKey(const QString &section, const QString &key, const QString &value)
{
    IniFile::write(kelmIni(), section, key, value);
}

} // namespace tcerj::test
