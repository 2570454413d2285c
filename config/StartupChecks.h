#pragma once

#include "config/ArquivosInstalacao.h"

#include "config/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// What the desktop program decides when it starts: developer mode, the
// multi-entity mode of the per-user settings, the texts of the main window
// taken from the client record, and the checks that refuse to go on with
// out-of-date definition tables or companion programs. Nothing here shows a
// window; the main window turns the results into messages.
namespace tcerj {

inline const QString kApplicationTitle = QStringLiteral("TCE-RJ [versão 2013]");

// Per-user settings key of the accounting suite (registry key
// HKEY_CURRENT_USER\Software\KELM8 on Windows).
inline const QString kSuiteSettingsKey = QStringLiteral("KELM8");

// Companion programs looked for in the program folder, and the oldest
// versions (VersaoArquivo results read as integers) that may run with this one.
inline const QString kQuivra8File = QStringLiteral("quivra8.exe");
inline const QString kDiarioPcaspFile = QStringLiteral("diario_pcasp.exe");
inline const QString kRavessaFile = QStringLiteral("Ravessa.exe");
constexpr quint64 kQuivra8MinimumVersion = 800167;
constexpr quint64 kDiarioPcaspMinimumVersion = 82116445;
constexpr int kMinimumDefinitionScript = 8007;

// Developer mode: the second parameter of the command line (after options)
// is exactly "design".
bool isDeveloperMode(const QStringList &positionalArguments);

// Multi-entity mode: the MULT value of the suite's settings is exactly "SIM".
bool isMultiEntity(const QString &multValue);

// The entity code kept in the suite's settings (value EMPRESA) as an integer;
// empty when it is not one, which leaves the program in single-entity mode.
std::optional<int> entityCode(const QString &empresaValue);

struct EntityRecord {
    int empresa = 0;
    QString nome;
};

// Entity label of the top panel: EMPRESA + ". " + NOME.
QString entityLabel(const EntityRecord &entity);

// The client record (CADCLI) as the main window uses it.
struct ClientRecord {
    QString clnt1; // client name
    QString mexer; // exercise year
};

// Everything of the main window that start-up fills in: status panes, window
// caption and the year labels of the top panel. Empty texts leave the design
// texts of the window alone.
struct MainWindowStatus {
    QString exercicio;
    QString cliente;
    QString versao;
    QString caption;
    QString anoLabel;
    QString year;
};

MainWindowStatus statusFromClient(const ClientRecord &client, const QString &versaoSistema);

// The start-up refusals: each returns the message to show before the program
// closes, or nothing when start-up may go on.
std::optional<QString> definitionTablesRefusal(int nroScript);
// `version` is the VersaoArquivo result; `exists` whether the file is there.
std::optional<QString> quivra8Refusal(bool exists, const QString &version, const QString &year);
std::optional<QString> diarioPcaspRefusal(bool exists, const QString &version);

// The same for the files in `programFolder` (names matched without regard to
// case, as on Windows).
std::optional<QString> checkQuivra8(const QString &programFolder, const QString &year);
std::optional<QString> checkDiarioPcasp(const QString &programFolder);

// Full path of `fileName` inside `folder`, matching the name without regard to
// case; empty when there is no such file.
QString findProgramFile(const QString &folder, const QString &fileName);

// Steps of start-up that read or change the accounting database, run by the
// main window when it is first shown (in the order of the methods).
class StartupDatabase {
public:
    virtual ~StartupDatabase() = default;
    // The entity of the multi-entity mode ("select EMPRESA, NOME from
    // TABEMPRESA WHERE EMPRESA =:EMPRESA"); empty when no row is found.
    virtual std::optional<EntityRecord> entity(int code) = 0;
    // The client record; empty when it cannot be read.
    virtual std::optional<ClientRecord> client() = 0;
    // The one-time data fixes (AjustaTabelasIniciais). Returns false with
    // *error set when they failed.
    virtual bool adjustInitialTables(QString *error) = 0;
    // NROSCRIPT of table VERSAO; empty when it cannot be read.
    virtual std::optional<int> definitionScriptNumber() = 0;
};

// The start-up steps on a named connection of the session (by default the
// data module's `Conexao`), with the exercise's data folder taken from the
// path code "D" when it is needed.
class SessionStartupDatabase : public StartupDatabase {
public:
    explicit SessionStartupDatabase(const QString &connectionName = db::conexaoPrincipal);

    std::optional<EntityRecord> entity(int code) override;
    std::optional<ClientRecord> client() override;
    bool adjustInitialTables(QString *error) override;
    std::optional<int> definitionScriptNumber() override;

private:
    QSqlDatabase database() const;

    QString connectionName_;
};

// Generator parameter file of the data folder and its one-time reset flag of
// the reconciliation tables.
inline const QString kParameterSection = QStringLiteral("PCERJ");
inline const QString kResetReconciliationKey = QStringLiteral("ZERAR_CONCILIA");

// The one-time data fixes of start-up:
// - the TCE code of the expenditure (DESDIS) and revenue (RECDIS) records
//   moves from the old column BALCO_TCE to COD_TCE, as long as no record of
//   the table has COD_TCE filled yet (each table in one transaction);
// - while ZERAR_CONCILIA of TCERJPARAM.INI in `dataFolder` is "S" (or
//   absent) the reconciliation and regularisation tables are emptied and the
//   key becomes "N". The tables are emptied only together with that write: a
//   key that cannot be written leaves the tables as they were, to be emptied
//   at a later start.
// False with *error set when a statement on the expenditure or revenue
// records failed.
bool AjustaTabelasIniciais(const QSqlDatabase &database, const QString &dataFolder, QString *error);

// Messages of the repair-program button.
QString ravessaMissingMessage(const QString &downloadAddress, const QString &programFolder);
QString ravessaFailedMessage();
inline const QString kRavessaDownloadAddress =
    QStringLiteral("http://www.kastrelo.com.br/downloads/");

// Starts a program with an argument list (never through a shell) and does not
// wait for it; true when it started.
bool ExecutaPrograma(const QString &program, const QStringList &arguments = {},
                     const QString &workingDirectory = QString());

} // namespace tcerj
