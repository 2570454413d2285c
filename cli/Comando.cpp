/*
 * Parses a command's line against its table of options and builds the help text from the same
 * tables. analisaArgumentos reads the line once, left to right. It splits options from other
 * arguments, finds each option by name or alias through procura, takes its value from "=..." or
 * from the next word, and checks months with mesDoTexto. Values go into a map where the last one
 * given wins, and dadas_ keeps the first-given order. The help functions stack up: listaOpcoes
 * lays out a table, secaoComando builds one command's section, ajudaResumida lists the commands,
 * and ajudaGeral adds every section after that list.
 */
#include "cli/Comando.h"

#include "cli/SigfisCli.h"

namespace tcerj::cli {

namespace {

// Where the explanation of an option starts in the help.
constexpr qsizetype colunaAjuda = 24;

// Linear search, where the first entry whose name or alias matches wins; null tells the parser the
// option is unknown.
const Opcao *procura(const std::vector<Opcao> &opcoes, const QString &nome)
{
    for (const Opcao &o : opcoes)
        if (o.nome == nome || o.apelidos.contains(nome))
            return &o;
    return nullptr;
}

// Example: help with alias "h" gives "--help, -h". A one-letter alias gets one dash and a longer
// alias gets two.
QString nomeNaAjuda(const Opcao &o)
{
    QString texto = QStringLiteral("--") + o.nome;
    if (!o.valor.isEmpty())
        texto += u' ' + o.valor;
    for (const QString &a : o.apelidos)
        texto += (a.size() == 1 ? QStringLiteral(", -") : QStringLiteral(", --")) + a;
    return texto;
}

// Options marked nosDetalhes are left out of "Opções:" because the details text lists them.
// ajudaGeral passes comGerais false since the general options already appear once at the top.
QString secaoComando(const Comando &c, bool comGerais)
{
    QString texto = QStringLiteral("sigfis ") + c.nome() + u'\n';
    for (const QString &linha : c.resumo().split(u'\n'))
        texto += QStringLiteral("  ") + linha + u'\n';
    texto += c.uso() + u'\n';
    std::vector<Opcao> listadas;
    for (const Opcao &o : c.opcoes())
        if (!o.nosDetalhes)
            listadas.push_back(o);
    if (!listadas.empty())
        texto += QStringLiteral("Opções:\n") + listaOpcoes(listadas);
    if (comGerais)
        texto += QStringLiteral("Opções gerais:\n") + listaOpcoes(opcoesGerais());
    if (!c.detalhes().isEmpty())
        texto += u'\n' + c.detalhes();
    return texto;
}

} // namespace

const std::vector<Opcao> &opcoesGerais()
{
    static const std::vector<Opcao> gerais{
        {QStringLiteral("config"), QStringLiteral("DIR"),
         QStringLiteral("lê o KELM.INI da pasta DIR em vez da pasta do programa\n"
                        "(toda opção com valor aceita também --opcao=valor)")},
        {QStringLiteral("help"),
         QString(),
         QStringLiteral("mostra esta ajuda (sigfis COMANDO --help: a do comando)"),
         false,
         {QStringLiteral("h")}},
        {QStringLiteral("version"), QString(), QStringLiteral("mostra a versão")},
    };
    return gerais;
}

int Argumentos::mes(const QString &nome) const
{
    // Gives 0 both when the option is absent and when its value is not a month.
    return tem(nome) ? mesDoTexto(valor(nome)).value_or(0) : 0;
}

// Trimming lets " 03" give 3, and base 10 lets a leading zero through. Signs are refused
// separately because toInt accepts "+3". Example: "13" gives nothing and "12" gives 12.
std::optional<int> mesDoTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int mes = t.toInt(&ok, 10);
    if (!ok || t.startsWith(u'+') || t.startsWith(u'-') || mes < 1 || mes > 12)
        return std::nullopt;
    return mes;
}

QString mensagemMesInvalido(const QString &texto)
{
    return QStringLiteral("Mês inválido: %1 (informe de 01 a 12)").arg(texto);
}

std::optional<Argumentos> analisaArgumentos(const std::vector<Opcao> &opcoes,
                                            qsizetype maxPosicionais, const QStringList &linha,
                                            QString *erro)
{
    Argumentos a;
    a.linha_ = linha;
    // Writes the message only when a place for it was passed; every refusal returns empty through
    // this.
    const auto recusa = [erro](const QString &mensagem) {
        if (erro)
            *erro = mensagem;
        return std::nullopt;
    };
    bool soPosicionais = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QString &arg = linha.at(i);
        // A lone "-" counts as an argument because it needs more than one character, and after
        // "--" every word does.
        const bool opcao = !soPosicionais && arg.size() > 1 && arg.startsWith(u'-');
        if (!opcao) {
            // A negative limit means any number; the first argument over the limit is the one
            // named in the message.
            if (maxPosicionais >= 0 && a.posicionais_.size() >= maxPosicionais)
                return recusa(QStringLiteral("Argumento inesperado: %1").arg(arg));
            a.posicionais_ << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            soPosicionais = true;
            continue;
        }
        // "--nome", "-nome", "--nome=valor".
        QString nome = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        std::optional<QString> junto;
        if (const qsizetype igual = nome.indexOf(u'='); igual >= 0) {
            junto = nome.mid(igual + 1);
            nome.truncate(igual);
        }
        const Opcao *o = procura(opcoes, nome);
        if (!o)
            return recusa(QStringLiteral("Opção desconhecida: --%1").arg(nome));
        QString valor;
        if (o->valor.isEmpty()) {
            if (junto)
                return recusa(QStringLiteral("A opção --%1 não leva valor.").arg(o->nome));
        } else if (junto) {
            valor = *junto;
        } else if (i + 1 < linha.size() && !linha.at(i + 1).startsWith(QLatin1String("--"))) {
            // "--mes --entidade 1": the option after --mes is not its value.
            valor = linha.at(++i);
        } else {
            return recusa(QStringLiteral("Falta o valor da opção --%1.").arg(o->nome));
        }
        // Months are checked here, so a command reads an already valid month through
        // Argumentos::mes.
        if (o->mes && !mesDoTexto(valor))
            return recusa(mensagemMesInvalido(valor));
        // insert replaces an earlier value, so the last one given wins. A flag stores an empty
        // value so that tem still finds it.
        a.valores_.insert(o->nome, valor);
        if (!a.dadas_.contains(o->nome))
            a.dadas_ << o->nome;
    }
    return a;
}

// The line is not used; the message comes first, then the usage.
int Comando::recusa(const QString &mensagem, const QStringList &, Saidas &saidas) const
{
    saidas.err << mensagem << "\n" << uso() << "\n";
    return Stopped;
}

const Comando *comando(const QString &nome)
{
    for (const Comando *c : comandos())
        if (c->nome() == nome)
            return c;
    return nullptr;
}

// Names shorter than column 24 are padded to it. Example: "  --config DIR" has 14 characters and
// gets 10 spaces. A longer name sits on its own line, with the help starting at column 24 on the
// next line; further help lines are indented the same way.
QString listaOpcoes(const std::vector<Opcao> &opcoes)
{
    QString texto;
    const QString recuo(colunaAjuda, u' ');
    for (const Opcao &o : opcoes) {
        const QString nome = QStringLiteral("  ") + nomeNaAjuda(o);
        const QStringList linhas = o.ajuda.split(u'\n');
        if (nome.size() < colunaAjuda)
            texto += nome.leftJustified(colunaAjuda) + linhas.first() + u'\n';
        else
            texto += nome + u'\n' + recuo + linhas.first() + u'\n';
        for (qsizetype i = 1; i < linhas.size(); ++i)
            texto += recuo + linhas.at(i) + u'\n';
    }
    return texto;
}

QString ajudaComando(const Comando &comando)
{
    return secaoComando(comando, true);
}

QString ajudaResumida()
{
    QString texto = QStringLiteral(
        "Uso: sigfis <comando> [opções]\n"
        "\n"
        "Gera os arquivos mensais do SIGFIS (TCE-RJ) a partir da base de dados da contabilidade.\n"
        "\n"
        "Comandos:\n");
    for (const Comando *c : comandos()) {
        const QString nome = QStringLiteral("  ") + c->nome() +
                             (c->argumentos().isEmpty() ? QString() : u' ' + c->argumentos());
        const QStringList linhas = c->resumo().split(u'\n');
        // Same layout as listaOpcoes, at column 17. Example: "  comparar ANTES DEPOIS" has 23
        // characters, so its summary starts on the next line.
        if (nome.size() < 17)
            texto += nome.leftJustified(17) + linhas.first() + u'\n';
        else
            texto += nome + u'\n' + QString(17, u' ') + linhas.first() + u'\n';
        for (qsizetype i = 1; i < linhas.size(); ++i)
            texto += QString(17, u' ') + linhas.at(i) + u'\n';
    }
    texto += QStringLiteral("\nOpções gerais:\n") + listaOpcoes(opcoesGerais());
    return texto;
}

QString ajudaGeral()
{
    QString texto = ajudaResumida();
    for (const Comando *c : comandos())
        texto += u'\n' + secaoComando(*c, false);
    return texto;
}

} // namespace tcerj::cli
