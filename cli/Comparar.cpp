/*
 * Compares two copies of a month's folder through sigfis::Comparacao and reports the result as
 * text or, with --json, as JSON on standard output. comparar reads its own line with
 * QCommandLineParser. It then builds the comparison, optionally narrows the files, calls executa
 * and only after that reads the table, details and conclusion. imprimeComparacao gives a shorter
 * report over every file for other code to call. The Comparar class registers comparar as a
 * command, and its recusa still writes a JSON error when the tool's parser refuses the line.
 */
#include "cli/Comparar.h"

#include "cli/Comando.h"
#include "cli/SigfisCli.h"
#include "sigfis/Comparacao.h"

#include <QCommandLineParser>
#include <QDir>

namespace tcerj::cli {

int comparar(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString uso =
        QStringLiteral("Uso: sigfis comparar ANTES DEPOIS [--arquivos LISTA] [--json]\n");
    QCommandLineParser parser;
    // Makes "-json" and "-arquivos" behave like their two-dash forms, as the tool's own parser
    // allows.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption arquivos(QStringLiteral("arquivos"), QString(),
                                      QStringLiteral("LISTA"));
    parser.addOptions({json, arquivos});
    // parse treats the first element as the program name, so one is put in front of the arguments.
    const bool ok = parser.parse(QStringList{QStringLiteral("sigfis")} + arguments);
    // With --json, a program reads standard output: it gets an object with
    // "erro" whenever the comparison could not be done, never empty input.
    const bool emJson = ok ? parser.isSet(json)
                           : arguments.contains(QStringLiteral("--json")) ||
                                 arguments.contains(QStringLiteral("-json"));
    // value(0) and value(1) on an empty list give empty names, so the JSON error still has both
    // fields.
    const QStringList pastas = ok ? parser.positionalArguments() : QStringList();
    const auto para = [&](const QString &mensagem, const QString &extra = QString()) {
        // extra carries the usage after a parser error; the JSON object goes to standard output,
        // apart from the message on standard error.
        err << mensagem << "\n" << extra;
        if (emJson)
            out << QString::fromUtf8(
                sigfis::Comparacao::jsonErro(pastas.value(0), pastas.value(1), mensagem));
        return Stopped;
    };
    // For a parser error, its text is the message and the usage follows. For a wrong number of
    // folders, such as one, the trimmed usage line alone is the message.
    if (!ok || pastas.size() != 2)
        return para(parser.errorText().isEmpty() ? uso.trimmed() : parser.errorText(),
                    parser.errorText().isEmpty() ? QString() : uso);
    sigfis::Comparacao c(pastas.at(0), pastas.at(1));
    if (parser.isSet(arquivos)) {
        const QStringList nomes =
            parser.value(arquivos).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (nomes.isEmpty())
            return para(QStringLiteral("Falta o valor da opção --arquivos."));
        c.setArquivos(nomes);
    }
    if (!c.executa())
        return para(c.erro());
    // In text mode, a blank line separates the details from the table only when there are
    // differences.
    if (emJson) {
        out << QString::fromUtf8(c.json());
    } else {
        out << c.detalhes();
        if (!c.iguais())
            out << "\n";
        out << c.tabela() << "\n" << c.conclusao() << "\n";
    }
    // A finished comparison with differences returns DataErrors, apart from the Stopped that para
    // returns for a folder that could not be compared.
    return c.iguais() ? Success : DataErrors;
}

bool imprimeComparacao(const QString &antes, const QString &depois, QTextStream &out,
                       QTextStream &err)
{
    sigfis::Comparacao c(antes, depois);
    if (!c.executa()) {
        err << QStringLiteral("Comparação não feita: %1\n").arg(c.erro());
        return false;
    }
    // Unlike comparar, this prints no field-by-field details. flush pushes the report out before
    // the caller writes anything else.
    out << QStringLiteral("\nComparação com %1:\n").arg(QDir::toNativeSeparators(antes))
        << c.tabela() << c.conclusao() << "\n";
    out.flush();
    return true;
}

namespace {

// The command as the tool registers it. A line the parser refuses still
// gives a program reading --json an object with "erro".
class Comparar : public ComandoDeFuncao {
public:
    // maxPosicionais 2 lets the tool's parser refuse a third folder, while comparar itself still
    // requires exactly two.
    Comparar()
        : ComandoDeFuncao(
              {.nome = QStringLiteral("comparar"),
               .argumentos = QStringLiteral("ANTES DEPOIS"),
               .resumo = QStringLiteral(
                   "o que mudou entre duas cópias da pasta de um mês (a enviada e a\n"
                   "nova): registros novos, removidos e alterados campo a campo"),
               .uso = QStringLiteral("Uso: sigfis comparar ANTES DEPOIS [--arquivos LISTA] "
                                     "[--json]"),
               .opcoes = {{QStringLiteral("arquivos"), QStringLiteral("LISTA"),
                           QStringLiteral("só estes arquivos (EMPENHO.TXT,LIQEMP.TXT,...)")},
                          {QStringLiteral("json"), QString(),
                           QStringLiteral("o resultado em JSON na saída padrão")}},
               .maxPosicionais = 2,
               .detalhes = QStringLiteral(
                   "Casa os registros pela chave de cada arquivo; um arquivo sem chave natural\n"
                   "tem os iguais casados primeiro e os demais pelo trecho inicial comum mais\n"
                   "longo. Brancos no fim de um campo completado com brancos não são diferença.\n"
                   "Saída: 0 iguais, 1 com diferenças, 2 pasta ilegível.\n")},
              comparar)
    {}

    // The line was not parsed, so the folders are unknown and the JSON error gets empty names.
    int recusa(const QString &mensagem, const QStringList &linha, Saidas &saidas) const override
    {
        const int r = ComandoDeFuncao::recusa(mensagem, linha, saidas);
        if (linha.contains(QStringLiteral("--json")) || linha.contains(QStringLiteral("-json")))
            saidas.out << QString::fromUtf8(
                sigfis::Comparacao::jsonErro(QString(), QString(), mensagem));
        return r;
    }
};

} // namespace

// A function-local static, built on the first call and shared by every later one.
const Comando &comandoComparar()
{
    static const Comparar comando;
    return comando;
}

} // namespace tcerj::cli
