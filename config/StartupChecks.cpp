/*
 * Collects the checks and adjustments the program makes at start-up. Pure functions turn
 * arguments, configuration values, the client record and version numbers into flags, labels and
 * optional refusal texts; an empty optional means the start may go on. checkQuivra8 and
 * checkDiarioPcasp locate a program file by name, ignoring case, and pass its version to those
 * functions. SessionStartupDatabase runs the start-up queries on a named connection and calls
 * AjustaTabelasIniciais. That function moves the TCE codes and empties the reconciliation tables
 * once, each step guarded so a restart does not repeat finished work.
 */
#include "config/StartupChecks.h"

#include "config/Configuration.h"
#include "config/Database.h"
#include "config/IniFile.h"
#include "util/VersaoArquivo.h"
#include "util/platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace tcerj {

bool isDeveloperMode(const QStringList &positionalArguments)
{
    // Index 1 is the second positional argument; a single argument never means developer mode.
    return positionalArguments.size() >= 2 && positionalArguments.at(1) == QLatin1String("design");
}

bool isMultiEntity(const QString &multValue)
{
    // The comparison is exact and case sensitive: "Sim" or " SIM" is not multi-entity.
    return multValue == QLatin1String("SIM");
}

std::optional<int> entityCode(const QString &empresaValue)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while empty or non-numeric text gives no
    // code.
    const int code = empresaValue.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

QString entityLabel(const EntityRecord &entity)
{
    return QString::number(entity.empresa) + QStringLiteral(". ") + entity.nome;
}

MainWindowStatus statusFromClient(const ClientRecord &client, const QString &versaoSistema)
{
    MainWindowStatus s;
    s.cliente = client.clnt1;
    // With MEXER "2013": exercicio is "EXERC:2013", year is "2013" and anoLabel is "- 2013 ".
    s.exercicio = QStringLiteral("EXERC:") + client.mexer;
    s.versao = QStringLiteral("VRS: ") + versaoSistema;
    s.caption = QStringLiteral("Tribunal de Contas do Estado do Rio de Janeiro - Versão: ") +
                versaoSistema + QStringLiteral(" - SIGFIS VERSÃO ") + client.mexer;
    s.year = client.mexer;
    s.anoLabel = QStringLiteral("- ") + client.mexer + QStringLiteral(" ");
    return s;
}

std::optional<QString> definitionTablesRefusal(int nroScript)
{
    // A script number at or above the minimum passes; a lower one gives the text asking for the
    // TABDEF update.
    if (nroScript >= kMinimumDefinitionScript)
        return std::nullopt;
    return QStringLiteral(
        "A Tabela de Definições (TABDEF) está desatualizada!!!\r"
        "Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!");
}

std::optional<QString> quivra8Refusal(bool exists, const QString &version, const QString &year)
{
    // A missing file is refused before any version is compared.
    if (!exists)
        return QStringLiteral(
            "Arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) não foi encontrado.\r\r"
            "Atualize seu sistema.");
    if (versionAtLeast(version, kQuivra8MinimumVersion))
        return std::nullopt;
    return QStringLiteral("Atualize e Execute o arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) do "
                          "atual exercício (") +
           year + QStringLiteral(")") + QStringLiteral("\r\r") +
           QStringLiteral("Versão Atual: \"") + version + QStringLiteral("\"");
}

std::optional<QString> diarioPcaspRefusal(bool exists, const QString &version)
{
    if (!exists)
        return QStringLiteral(
            "O Arquivo Diario PCASP não foi encontrado.\r\rAtualize seu sistema.");
    if (versionAtLeast(version, kDiarioPcaspMinimumVersion))
        return std::nullopt;
    return QStringLiteral(
               "Necessário atualizar o Módulo \"Diário\" antes de continuar.\r\rVersão Atual: \"") +
           version + QStringLiteral("\"");
}

QString findProgramFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    // isFile keeps a directory of the same name from matching.
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return info.filePath();
    }
    // Unlike ArquivoNaPasta, a file that is not found gives an empty string, which callers take as
    // missing.
    return QString();
}

std::optional<QString> checkQuivra8(const QString &programFolder, const QString &year)
{
    const QString file = findProgramFile(programFolder, kQuivra8File);
    // The version is read only when the file was found.
    return quivra8Refusal(!file.isEmpty(), file.isEmpty() ? QString() : VersaoArquivo(file), year);
}

std::optional<QString> checkDiarioPcasp(const QString &programFolder)
{
    const QString file = findProgramFile(programFolder, kDiarioPcaspFile);
    return diarioPcaspRefusal(!file.isEmpty(), file.isEmpty() ? QString() : VersaoArquivo(file));
}

namespace {

// Moves the TCE code of `table` from BALCO_TCE to COD_TCE while no record of
// the table has COD_TCE filled.
bool moveTceCode(const QSqlDatabase &database, const QString &table, QString *error)
{
    db::Transaction transaction(database);
    if (!transaction.begin(error))
        return false;
    {
        db::Query count(database);
        // The count runs inside the transaction, so the check and the two updates commit together.
        if (!count.first(
                QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''")
                    .arg(table))) {
            if (error)
                *error = count.errorString();
            return false;
        }
        // Any filled COD_TCE means the move is done, so the function returns true without running
        // the updates.
        if (count.value(0).toLongLong() != 0)
            return true; // moved before (or filled by the suite): nothing to do
    }
    // Copy first, then clear: in the other order BALCO_TCE would already be NULL when it was
    // copied.
    for (const QString &sql : {QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(table),
                               QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(table)}) {
        db::Query update(database);
        if (!update.exec(sql)) {
            if (error)
                *error = update.errorString();
            return false;
        }
    }
    return transaction.commit(error);
}

// Empties the reconciliation tables once per data folder (ZERAR_CONCILIA).
void resetReconciliation(const QSqlDatabase &database, const QString &dataFolder)
{
    IniFile ini(arquivoSemCaixa(dataFolder, arquivos::parametros));
    // A missing key reads as "S", so the first start in a data folder empties the tables.
    if (ini.value(kParameterSection, kResetReconciliationKey, QStringLiteral("S")) !=
        QLatin1String("S"))
        return;
    db::Transaction transaction(database);
    if (!transaction.begin(nullptr))
        return;
    for (const QString &sql : {QStringLiteral("Delete from CONCILIACAO_RJ CS "),
                               QStringLiteral("Delete from REGULARIZACAO_RJ CS ")}) {
        db::Query del(database);
        // Returns without committing and without touching the INI file.
        if (!del.exec(sql))
            return; // the key stays "S": tried again at the next start
    }
    // The key is written as "N" before the commit; if the file cannot be saved nothing is
    // committed, so the tables are emptied only once the file records it.
    ini.setValue(kParameterSection, kResetReconciliationKey, QStringLiteral("N"));
    if (!ini.save())
        return; // the tables stay as they were rather than being emptied at every start
    if (!transaction.commit(nullptr)) {
        // The deletion did not commit, so the key goes back to "S" and the reset is tried again at
        // the next start.
        ini.setValue(kParameterSection, kResetReconciliationKey, QStringLiteral("S"));
        ini.save();
    }
}

} // namespace

bool AjustaTabelasIniciais(const QSqlDatabase &database, const QString &dataFolder, QString *error)
{
    // DESDIS is moved and committed before RECDIS; if RECDIS fails, the next start finds DESDIS
    // already moved and skips it.
    if (!moveTceCode(database, QStringLiteral("DESDIS"), error))
        return false;
    if (!moveTceCode(database, QStringLiteral("RECDIS"), error))
        return false;
    // Failures here are not reported, and the function still returns true.
    resetReconciliation(database, dataFolder);
    return true;
}

SessionStartupDatabase::SessionStartupDatabase(const QString &connectionName)
    : connectionName_(connectionName)
{}

QSqlDatabase SessionStartupDatabase::database() const
{
    // With false this is the connection registered under the name, and this call does not open it.
    return QSqlDatabase::database(connectionName_, false);
}

std::optional<EntityRecord> SessionStartupDatabase::entity(int code)
{
    db::Query q(database());
    // The code is bound as a parameter; no row and a failed query both give no entity.
    if (!q.first(QStringLiteral("select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA = ?"), {code}))
        return std::nullopt;
    return EntityRecord{q.value(0).toInt(), q.text(1)};
}

std::optional<ClientRecord> SessionStartupDatabase::client()
{
    db::Query q(database());
    // Only the first row of CADCLI is read.
    if (!q.first(QStringLiteral("SELECT * FROM CADCLI")))
        return std::nullopt;
    return ClientRecord{q.text(QStringLiteral("CLNT1")), q.text(QStringLiteral("MEXER"))};
}

bool SessionStartupDatabase::adjustInitialTables(QString *error)
{
    QString pathError;
    const QString dataFolder = Caminho(QStringLiteral("D"), &pathError);
    if (!pathError.isEmpty()) {
        if (error)
            *error = pathError;
        return false;
    }
    return AjustaTabelasIniciais(database(), dataFolder, error);
}

std::optional<int> SessionStartupDatabase::definitionScriptNumber()
{
    db::Query q(database());
    // A NULL NROSCRIPT counts the same as a missing VERSAO row.
    if (!q.first(QStringLiteral("SELECT * FROM VERSAO")) || q.isNull(QStringLiteral("NROSCRIPT")))
        return std::nullopt;
    return q.value(QStringLiteral("NROSCRIPT")).toInt();
}

QString ravessaMissingMessage(const QString &downloadAddress, const QString &programFolder)
{
    return QStringLiteral(
               "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
               "Arquivo: \"Ravessa.exe\"\r\rFaça um Donwload do Arquivo em: \"") +
           downloadAddress + QStringLiteral("\"!\r\rSalve em: ") + programFolder;
}

QString ravessaFailedMessage()
{
    return QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                          "               Favor Verificar !!!               ");
}

bool ExecutaPrograma(const QString &program, const QStringList &arguments,
                     const QString &workingDirectory)
{
    return platform::startProgram(program, arguments, workingDirectory);
}

} // namespace tcerj
