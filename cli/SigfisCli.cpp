/*
 * Holds the tool's command table and its dispatcher. run first removes a --config option, in
 * either form, and points the configuration at that folder. It then handles, in this order, empty
 * input, the help flags, a named command and --version. A chosen command's arguments are parsed
 * against its own options and positional limit. On a parse failure the command's recusa shapes the
 * error (Verificar can answer in JSON); otherwise executa does the work.
 */
#include "cli/SigfisCli.h"

#include "cli/Anexo.h"
#include "cli/Comando.h"
#include "cli/Comparar.h"
#include "cli/Consultas.h"
#include "cli/Gerar.h"
#include "cli/ImportarPlanilha.h"
#include "cli/Itens.h"
#include "cli/Verificar.h"
#include "config/Configuration.h"

#include <QFileInfo>

namespace tcerj::cli {

// The tool's commands, in the order the help lists them: a command is one
// line here and its own class.
const std::vector<const Comando *> &comandos()
{
    static const std::vector<const Comando *> todos{
        &comandoGerar(),    &comandoAnexo(), &comandoAnexos(),           &comandoContasBancarias(),
        &comandoVinculos(), &comandoItens(), &comandoImportarPlanilha(), &comandoVerificar(),
        &comandoComparar(),
    };
    return todos;
}

int run(const QStringList &givenArguments, QTextStream &out, QTextStream &err, bool terminal)
{
    // --config DIR: KELM.INI is read from DIR instead of the program folder.
    // Written "--config DIR" or "--config=DIR", as every option.
    QStringList arguments = givenArguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Both "--config DIR" and "--config=DIR" are taken; only the first occurrence is consumed,
        // since the loop breaks after it.
        const bool junto = a.startsWith(QStringLiteral("--config="));
        if (a != QLatin1String("--config") && !junto)
            continue;
        if (!junto && i + 1 >= arguments.size()) {
            err << QStringLiteral("Falta o valor da opção --config (a pasta do KELM.INI).\n");
            return Stopped;
        }
        // mid(9) skips the nine characters of "--config=", e.g. "--config=/srv/ini" gives
        // "/srv/ini".
        const QString pasta = junto ? a.mid(9) : arguments.at(i + 1);
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
            err << QStringLiteral("A opção --config exige uma pasta existente: \"%1\" não é uma "
                                  "pasta.\n")
                       .arg(pasta);
            return Stopped;
        }
        setConfigurationFolder(pasta);
        // Removing the option (one element, or two with its separate value) keeps it out of
        // command lookup and out of the command's own parsing.
        arguments.remove(i, junto ? 1 : 2);
        break;
    }
    // No arguments at all print the general help but exit Stopped (2), unlike an explicit --help,
    // which exits Success.
    if (arguments.isEmpty()) {
        out << ajudaGeral();
        return Stopped;
    }
    const Comando *escolhido = comando(arguments.first());
    // --help or -h anywhere in the line wins over running the command: the command's help if the
    // first word names one, the general help otherwise.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << (escolhido ? ajudaComando(*escolhido) : ajudaGeral());
        return Success;
    }
    if (escolhido) {
        Saidas saidas{out, err, terminal};
        const QStringList linha = arguments.mid(1);
        QString erro;
        const std::optional<Argumentos> argumentos =
            analisaArgumentos(escolhido->opcoes(), escolhido->maxPosicionais(), linha, &erro);
        if (!argumentos)
            return escolhido->recusa(erro, linha, saidas);
        return escolhido->executa(*argumentos, saidas);
    }
    // --version is looked at only when the first word is not a command, so "sigfis gerar
    // --version" is handed to gerar's parser instead.
    if (arguments.contains(QStringLiteral("--version"))) {
        out << "sigfis " << TCERJ_VERSION << "\n";
        return Success;
    }
    err << QStringLiteral("Comando desconhecido: %1\n").arg(arguments.first());
    err << ajudaResumida();
    return Stopped;
}

} // namespace tcerj::cli
