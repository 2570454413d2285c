#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Real Firebird databases for tests, made by tests/fixtures/accounting/make-db.sh
// (schema.sql plus data files) with the embedded engine, under the build
// folder (never in the source tree).
namespace tcerj::test {

// Creates a QCoreApplication when there is none (the SQL plugins and
// QProcess want one); safe to call from every test.
void ensureCoreApplication();

// Folder under the build tree where tests keep their files.
QString testWorkDir();

// Runs make-db.sh: `out` gets schema.sql and then `dataFiles` (names relative
// to tests/fixtures/accounting/ or absolute). Each list of data files is built
// once per build tree (cached under tests/fixture-cache by a hash of what it is
// made of) and copied afterwards: a test changes only its own copy.
bool makeDatabase(const QString &out, const QStringList &dataFiles, QString *errorString);

// A local installation in a fresh folder of its own: KELM.INI with Ano and
// Caminho_Base_Dados, and the exercise's database where Caminho("B") +
// "KELM" + Ano + ".FDB" finds it. While it lives it is the configuration
// folder of the process (as if the program ran with --config folder).
//
//   TestInstallation inst;                    // schema + basic.sql, Ano 2013
//   ASSERT_TRUE(inst.ok()) << inst.errorString();
//   inst.setKey("KELM", "Servidor", "...");   // edit KELM.INI
class TestInstallation {
public:
    explicit TestInstallation(const QStringList &dataFiles = {QStringLiteral("basic.sql")},
                              const QString &ano = QStringLiteral("2013"));
    ~TestInstallation();

    bool ok() const { return error_.isEmpty(); }
    QString errorString() const { return error_; }

    QString folder() const;       // with a trailing "/"; holds KELM.INI
    QString dataFolder() const;   // <folder>ARQ<Ano>/ ("D" and "B")
    QString tabdefFolder() const; // <folder>TABDEF/ ("TD"), with the fixture files
    QString databasePath() const; // <dataFolder>KELM<Ano>.FDB
    QString kelmIni() const;

    // Writes one key of KELM.INI.
    void setKey(const QString &section, const QString &key, const QString &value);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString ano_;
    QString error_;
};

} // namespace tcerj::test
