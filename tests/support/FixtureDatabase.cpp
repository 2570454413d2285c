#include "FixtureDatabase.h"

#include "TestSupport.h"
#include "config/Configuration.h"
#include "config/IniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

namespace {

// The fixture database of a list of data files, built once into the build
// tree and shared by every test process that asks for the same data: its
// name is a hash of everything make-db.sh reads (the script, schema.sql, the
// data files' names and contents, the owner), so a change of any of them
// builds a new one and an unchanged one is never built again. Processes
// started together wait for the one that builds it.
QString fixtureTemplate(const QStringList &dataFiles, QString *errorString)
{
    const QString fixtures = fixturesDir() + QStringLiteral("/accounting/");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(qgetenv("TCERJ_DB_USER"));
    QStringList inputs{fixtures + QStringLiteral("make-db.sh"),
                       fixtures + QStringLiteral("schema.sql")};
    for (const QString &f : dataFiles)
        inputs << (QDir::isAbsolutePath(f) ? f : fixtures + f);
    for (const QString &input : inputs) {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            if (errorString)
                *errorString = QStringLiteral("arquivo da base de teste não lido: ") + input;
            return QString();
        }
        const QByteArray content = file.readAll();
        hash.addData(QFileInfo(input).fileName().toUtf8());
        hash.addData(QByteArray::number(content.size()));
        hash.addData(content);
    }
    const QString cache = QStringLiteral(TCERJ_BINARY_DIR) + QStringLiteral("/tests/fixture-cache");
    QDir().mkpath(cache);
    const QString templ =
        cache + u'/' + QString::fromLatin1(hash.result().toHex().left(24)) + QStringLiteral(".fdb");
    if (QFileInfo::exists(templ))
        return templ;

    QLockFile lock(templ + QStringLiteral(".lock"));
    // Held while make-db.sh runs, however long a busy machine makes that; a
    // lock whose process is gone is taken over.
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        if (errorString)
            *errorString = QStringLiteral("trava da base de teste não obtida: ") + templ;
        return QString();
    }
    if (QFileInfo::exists(templ)) // built while this process waited
        return templ;
    const QString partial =
        templ + QStringLiteral(".part") + QString::number(QCoreApplication::applicationPid());
    if (!runMakeDb(partial, dataFiles, errorString)) {
        QFile::remove(partial);
        return QString();
    }
    if (!QFile::rename(partial, templ)) {
        QFile::remove(partial);
        if (errorString)
            *errorString = QStringLiteral("base de teste não guardada em ") + templ;
        return QString();
    }
    return templ;
}

} // namespace

bool makeDatabase(const QString &out, const QStringList &dataFiles, QString *errorString)
{
    const QString templ = fixtureTemplate(dataFiles, errorString);
    if (templ.isEmpty())
        return false;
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
