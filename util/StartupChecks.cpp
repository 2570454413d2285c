/*
 * Startup decisions made before the main window opens: reading positional arguments and
 * configuration values, building the window's status texts from the client record, and judging
 * whether the definition tables and two auxiliary program files are recent enough. Each refusal
 * function gives nothing when startup may go on, or the user's text, with lines broken by "\r".
 * checkQuivra8 and checkDiarioPcasp find their file in the program folder, read its version and
 * pass both on to those functions.
 */
#include "util/StartupChecks.h"

#include "util/VersaoArquivo.h"
#include "util/platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace tcerj {

bool isDeveloperMode(const QStringList &positionalArguments)
{
    // The mode word is the second positional argument; with fewer than two arguments the mode is
    // off.
    return positionalArguments.size() >= 2 && positionalArguments.at(1) == QLatin1String("design");
}

// Exact, case-sensitive match: "sim" or " SIM" gives false.
bool isMultiEntity(const QString &multValue) { return multValue == QLatin1String("SIM"); }

std::optional<int> entityCode(const QString &empresaValue)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " gives 12; empty, non-numeric or out-of-range text
    // gives nothing.
    const int code = empresaValue.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

QString entityLabel(const EntityRecord &entity)
{
    // Entity 3 named "ABC" gives "3. ABC".
    return QString::number(entity.empresa) + QStringLiteral(". ") + entity.nome;
}

MainWindowStatus statusFromClient(const ClientRecord &client, const QString &versaoSistema)
{
    MainWindowStatus s;
    s.cliente = client.clnt1;
    s.exercicio = QStringLiteral("EXERC:") + client.mexer;
    s.versao = QStringLiteral("VRS: ") + versaoSistema;
    s.caption = QStringLiteral("Tribunal de Contas do Estado do Rio de Janeiro - Versão: ") + versaoSistema
                + QStringLiteral(" - SIGFIS VERSÃO ") + client.mexer;
    s.year = client.mexer;
    s.anoLabel = QStringLiteral("- ") + client.mexer + QStringLiteral(" ");
    return s;
}

std::optional<QString> definitionTablesRefusal(int nroScript)
{
    // Script numbers at or above kMinimumDefinitionScript pass; any lower number is refused.
    if (nroScript >= kMinimumDefinitionScript)
        return std::nullopt;
    return QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!\r"
                          "Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!");
}

std::optional<QString> quivra8Refusal(bool exists, const QString &version, const QString &year)
{
    // A missing file is refused before any version is compared; `year` appears only in the
    // message.
    if (!exists)
        return QStringLiteral("Arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) não foi encontrado.\r\r"
                              "Atualize seu sistema.");
    if (versionAtLeast(version, kQuivra8MinimumVersion))
        return std::nullopt;
    return QStringLiteral("Atualize e Execute o arquivo \"QUIVRA8\" (KELM - Auxiliares(TabDef)) do atual exercício (")
           + year + QStringLiteral(")") + QStringLiteral("\r\r") + QStringLiteral("Versão Atual: \"") + version
           + QStringLiteral("\"");
}

std::optional<QString> diarioPcaspRefusal(bool exists, const QString &version)
{
    if (!exists)
        return QStringLiteral("O Arquivo Diario PCASP não foi encontrado.\r\rAtualize seu sistema.");
    if (versionAtLeast(version, kDiarioPcaspMinimumVersion))
        return std::nullopt;
    return QStringLiteral("Necessário atualizar o Módulo \"Diário\" antes de continuar.\r\rVersão Atual: \"") + version
           + QStringLiteral("\"");
}

// Tries the exact name first, then scans the folder's files, hidden ones included, without regard
// to case. A name that differs only in case is therefore still found where the file system tells
// case apart. Gives the path, or the empty text when neither search finds it.
QString findProgramFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return info.filePath();
    }
    return QString();
}

std::optional<QString> checkQuivra8(const QString &programFolder, const QString &year)
{
    const QString file = findProgramFile(programFolder, kQuivra8File);
    // The version is read only from a file that was found; otherwise an empty version goes along
    // with exists false.
    return quivra8Refusal(!file.isEmpty(), file.isEmpty() ? QString() : VersaoArquivo(file), year);
}

std::optional<QString> checkDiarioPcasp(const QString &programFolder)
{
    const QString file = findProgramFile(programFolder, kDiarioPcaspFile);
    return diarioPcaspRefusal(!file.isEmpty(), file.isEmpty() ? QString() : VersaoArquivo(file));
}

QString ravessaMissingMessage(const QString &downloadAddress, const QString &programFolder)
{
    return QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                          "Arquivo: \"Ravessa.exe\"\r\rFaça um Donwload do Arquivo em: \"")
           + downloadAddress + QStringLiteral("\"!\r\rSalve em: ") + programFolder;
}

QString ravessaFailedMessage()
{
    return QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                          "               Favor Verificar !!!               ");
}

bool ExecutaPrograma(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    // Returns whatever the platform layer reports for starting the program.
    return platform::startProgram(program, arguments, workingDirectory);
}

} // namespace tcerj
