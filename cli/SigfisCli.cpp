#include "cli/SigfisCli.h"

#include "config/Configuration.h"

#include <QFileInfo>

namespace tcerj::cli {

namespace {

const char *const usage =
    "Uso: sigfis <comando> [opções]\n"
    "\n"
    "Gera os arquivos mensais do SIGFIS (TCE-RJ) a partir da base de dados da contabilidade.\n"
    "\n"
    "Comandos:\n"
    "  gerar          gera os arquivos TXT do mês\n"
    "\n"
    "Opções gerais:\n"
    "  --config DIR   lê o KELM.INI da pasta DIR em vez da pasta do programa\n"
    "  --help         mostra esta ajuda\n"
    "  --version      mostra a versão\n";

} // namespace

int run(const QStringList &givenArguments, QTextStream &out, QTextStream &err)
{
    // --config DIR: KELM.INI is read from DIR instead of the program folder.
    QStringList arguments = givenArguments;
    if (const qsizetype i = arguments.indexOf(QStringLiteral("--config")); i >= 0) {
        if (i + 1 >= arguments.size() || !QFileInfo(arguments.at(i + 1)).isDir()) {
            err << QStringLiteral("A opção --config exige uma pasta existente.\n");
            return Stopped;
        }
        setConfigurationFolder(arguments.at(i + 1));
        arguments.remove(i, 2);
    }
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help")) ||
        arguments.contains(QStringLiteral("-h"))) {
        out << QString::fromUtf8(usage);
        return arguments.isEmpty() ? Stopped : Success;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        out << "sigfis " << TCERJ_VERSION << "\n";
        return Success;
    }
    err << QStringLiteral("Comando desconhecido: %1\n").arg(arguments.first());
    err << QString::fromUtf8(usage);
    return Stopped;
}

} // namespace tcerj::cli
