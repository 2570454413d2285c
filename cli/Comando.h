#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

// The commands of the `sigfis` tool as data: each declares its name, what it
// does, its usage line and the table of its options once; the parser, the
// help (`sigfis --help`, `sigfis COMANDO --help`) and anything else that lists
// the options (a manual page, shell completion) read that table. Nothing here
// needs a database or an installation.
namespace tcerj::cli {

// One option of a command: "--mes MM".
struct Opcao {
    QString nome;              // "mes", written "--mes"
    QString valor;             // the name of its value in the help ("MM"); empty for a flag
    QString ajuda;             // what it does; "\n" starts a new line of the help
    bool mes = false;          // its value is a month (01 to 12), checked by the parser
    QStringList apelidos = {}; // other names it answers to ("h" for "-h")
    // Listed by the command's details rather than with its options (each
    // annex model lists its own).
    bool nosDetalhes = false;
};

// The options every command takes, handled before the command runs.
const std::vector<Opcao> &opcoesGerais();

// The values given on the line, once the parser has checked them against a
// command's table.
class Argumentos {
public:
    bool tem(const QString &nome) const { return valores_.contains(nome); }
    // The value of an option (the last one given); empty for a flag or an
    // option not given.
    QString valor(const QString &nome) const { return valores_.value(nome); }
    // The month of a `mes` option, already checked; 0 when not given.
    int mes(const QString &nome = QStringLiteral("mes")) const;
    // The options given, each once, in the order first given.
    const QStringList &dadas() const { return dadas_; }
    // The arguments that are not options, in order.
    const QStringList &posicionais() const { return posicionais_; }
    // The line as it was given to the command.
    const QStringList &linha() const { return linha_; }

private:
    friend std::optional<Argumentos> analisaArgumentos(const std::vector<Opcao> &, qsizetype,
                                                       const QStringList &, QString *);
    QMap<QString, QString> valores_;
    QStringList dadas_;
    QStringList posicionais_;
    QStringList linha_;
};

// Parses `linha` against the options of `opcoes`: "--nome valor",
// "--nome=valor" or "-nome valor"; "--" ends the options. At most
// `maxPosicionais` other arguments (-1: any number). Empty, with the one
// message for the user in *erro, when an option is unknown, lacks its value,
// has a value it does not take, or a month is not one, or an argument is one
// too many.
std::optional<Argumentos> analisaArgumentos(const std::vector<Opcao> &opcoes,
                                            qsizetype maxPosicionais, const QStringList &linha,
                                            QString *erro);

// The month an option's value names (" 03", "3", "12"), or nothing.
std::optional<int> mesDoTexto(const QString &texto);
// The message for a month that is not one; the same for every command.
QString mensagemMesInvalido(const QString &texto);

// Where a command writes.
struct Saidas {
    QTextStream &out;
    QTextStream &err;
    bool terminal = false; // standard output is a terminal (live progress)
};

// A command of the tool.
class Comando {
public:
    virtual ~Comando() = default;
    // "gerar": the word that selects it.
    virtual QString nome() const = 0;
    // What it does, for the list of commands ("\n" between its lines).
    virtual QString resumo() const = 0;
    // The arguments it takes that are not options, as the list of commands
    // names them ("MODELO"); empty when none.
    virtual QString argumentos() const { return QString(); }
    // "Uso: sigfis gerar [opções]", without the final line end.
    virtual QString uso() const = 0;
    // What the command's help tells besides the options (the exit statuses,
    // notes); may be empty. Ends with a line end when not empty.
    virtual QString detalhes() const { return QString(); }
    // The command's options.
    virtual const std::vector<Opcao> &opcoes() const = 0;
    // How many arguments that are not options it takes at most; -1: any.
    virtual qsizetype maxPosicionais() const { return 0; }
    // Runs the command with its parsed arguments; returns the exit status.
    virtual int executa(const Argumentos &argumentos, Saidas &saidas) const = 0;
    // The line did not parse: by default the message and the usage on
    // standard error, and the status 2.
    virtual int recusa(const QString &mensagem, const QStringList &linha, Saidas &saidas) const;
};

// A command written as a function that reads the line itself (after the
// tool's parser has checked it against the declared options): one object
// registers it.
class ComandoDeFuncao : public Comando {
public:
    using Funcao = std::function<int(const QStringList &linha, QTextStream &out, QTextStream &err)>;
    struct Declaracao {
        QString nome;
        QString argumentos; // "ANTES DEPOIS"
        QString resumo;
        QString uso;
        std::vector<Opcao> opcoes;
        qsizetype maxPosicionais = -1;
        QString detalhes = QString();
    };
    ComandoDeFuncao(Declaracao declaracao, Funcao funcao)
        : d_(std::move(declaracao)), funcao_(std::move(funcao))
    {}
    QString nome() const override { return d_.nome; }
    QString argumentos() const override { return d_.argumentos; }
    QString resumo() const override { return d_.resumo; }
    QString uso() const override { return d_.uso; }
    QString detalhes() const override { return d_.detalhes; }
    const std::vector<Opcao> &opcoes() const override { return d_.opcoes; }
    qsizetype maxPosicionais() const override { return d_.maxPosicionais; }
    int executa(const Argumentos &argumentos, Saidas &saidas) const override
    {
        return funcao_(argumentos.linha(), saidas.out, saidas.err);
    }

private:
    Declaracao d_;
    Funcao funcao_;
};

// Every command of the tool, in the order the help lists them.
const std::vector<const Comando *> &comandos();
// The command named `nome`, or null.
const Comando *comando(const QString &nome);

// The help of one command: its usage, what it does, its options, the general
// options and its details.
QString ajudaComando(const Comando &comando);
// The help of the tool: the commands, the general options, then each
// command's help.
QString ajudaGeral();
// The list of commands and the general options alone (after an unknown
// command).
QString ajudaResumida();

// The options of a table, one per line ("  --mes MM   mês de referência").
QString listaOpcoes(const std::vector<Opcao> &opcoes);

} // namespace tcerj::cli
