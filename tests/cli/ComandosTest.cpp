/*
 * Checks how commands parse their lines. analisaArgumentos gets each command's option table and
 * positional limit, and its result is compared with a table of cases: the options given, their
 * values, the positionals and the kept line, or the single message that refuses the line.
 * mesDoTexto is checked on its own for which month texts it accepts. runCli then confirms three
 * things: the tool prints the same refusal followed by the command's usage, each command's help
 * lists its options, and a ComandoDeFuncao gets its line back unchanged once it is checked.
 */
#include "cli/Comando.h"
#include "cli/SigfisCli.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <map>

using namespace tcerj;
using namespace tcerj::cli;
using test::runCli;

namespace {

// Turns a UTF-8 literal into a QString, so the accented expected messages compare equal to the
// tool's text.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Each command parses its line by its own table: the values it gets, or the
// one message that refuses the line.
TEST(Comandos, EachCommandParsesItsLineByItsTable)
{
    // The command name looks up its Comando. valores must list every option the line gives,
    // because the loop compares their count with dadas().
    const struct {
        const char *comando;
        QStringList linha;
        std::map<QString, QString> valores; // option -> value ("" for a flag)
        QStringList posicionais;
        const char *erro; // empty when the line is accepted
    } casos[] = {
        {"gerar",
         {u("--mes"), u("03"), u("--pasta=/tmp/x y"), u("--tempos"), u("-entidade"), u("2")},
         {{u("mes"), u("03")},
          {u("pasta"), u("/tmp/x y")},
          {u("tempos"), u("")},
          {u("entidade"), u("2")}},
         {},
         ""},
        {"gerar",
         {u("--entidade"), u("todas"), u("--mes=12")},
         {{u("entidade"), u("todas")}, {u("mes"), u("12")}},
         {},
         ""},
        {"gerar", {u("--mes"), u("13")}, {}, {}, "Mês inválido: 13 (informe de 01 a 12)"},
        {"gerar", {u("--mes"), u("+3")}, {}, {}, "Mês inválido: +3 (informe de 01 a 12)"},
        {"gerar", {u("--mes=")}, {}, {}, "Mês inválido:  (informe de 01 a 12)"},
        {"verificar",
         {u("/p"), u("--mes"), u("0")},
         {},
         {},
         "Mês inválido: 0 (informe de 01 a 12)"},
        {"anexos", {u("--mes"), u("mar")}, {}, {}, "Mês inválido: mar (informe de 01 a 12)"},
        {"gerar", {u("--nada")}, {}, {}, "Opção desconhecida: --nada"},
        {"gerar", {u("--pasta"), u("/tmp"), u("--mes")}, {}, {}, "Falta o valor da opção --mes."},
        {"gerar", {u("--mes"), u("--pasta"), u("/tmp")}, {}, {}, "Falta o valor da opção --mes."},
        {"gerar", {u("--tempos=sim")}, {}, {}, "A opção --tempos não leva valor."},
        {"gerar", {u("sobra")}, {}, {}, "Argumento inesperado: sobra"},
        // The annex commands take every model's options; the model checks its own.
        {"anexo",
         {u("6"), u("--conta"), u("12"), u("--todas"), u("--mes"), u("3")},
         {{u("conta"), u("12")}, {u("todas"), u("")}, {u("mes"), u("3")}},
         {u("6")},
         ""},
        {"anexo", {u("6"), u("7")}, {}, {}, "Argumento inesperado: 7"},
        {"anexos",
         {u("--tipo"), u("ambos"), u("--baixas"), u("-5")},
         {{u("tipo"), u("ambos")}, {u("baixas"), u("-5")}},
         {},
         ""},
        {"verificar",
         {u("--json"), u("--"), u("--pasta-com-tracos")},
         {{u("json"), u("")}},
         {u("--pasta-com-tracos")},
         ""},
        {"verificar", {u("a"), u("b")}, {}, {}, "Argumento inesperado: b"},
        {"itens",
         {u("receita"), u("--pesquisa=a=b")},
         {{u("pesquisa"), u("a=b")}},
         {u("receita")},
         ""},
        {"contas-bancarias", {u("--pasta"), u("x")}, {}, {}, "Opção desconhecida: --pasta"},
        {"vinculos", {u("x")}, {}, {}, "Argumento inesperado: x"},
        {"importar-planilha", {u("a.xls"), u("b.xls")}, {}, {}, "Argumento inesperado: b.xls"},
    };
    for (const auto &c : casos) {
        // comando gives null for an unknown name, and the ASSERT then stops the test instead of
        // dereferencing it.
        const Comando *cmd = comando(u(c.comando));
        ASSERT_NE(cmd, nullptr) << c.comando;
        // The command and its words, printed beside each failure to show which case failed.
        const QString descricao = u(c.comando) + u' ' + c.linha.join(u' ');
        QString erro;
        const std::optional<Argumentos> a =
            analisaArgumentos(cmd->opcoes(), cmd->maxPosicionais(), c.linha, &erro);
        // Tests the first character of the message: a non-empty message means the parser must
        // refuse the line and report exactly that text through erro.
        if (*c.erro) {
            EXPECT_FALSE(a) << descricao.toStdString();
            EXPECT_EQ(erro, u(c.erro)) << descricao.toStdString();
            continue;
        }
        ASSERT_TRUE(a) << descricao.toStdString() << ": " << erro.toStdString();
        // Comparing the count catches an option that was parsed but not expected, which the
        // per-name loop alone would miss.
        EXPECT_EQ(a->dadas().size(), qsizetype(c.valores.size())) << descricao.toStdString();
        for (const auto &[nome, valor] : c.valores) {
            EXPECT_TRUE(a->tem(nome)) << descricao.toStdString() << " " << nome.toStdString();
            // A flag reads back as an empty value, as the --tempos, --todas and --json cases show.
            EXPECT_EQ(a->valor(nome), valor) << descricao.toStdString();
        }
        // Options may sit between positionals. In the verificar case, a lone "--" ends option
        // parsing, so the dashed word after it counts as a positional.
        EXPECT_EQ(a->posicionais(), c.posicionais) << descricao.toStdString();
        // The parsed arguments keep the line word for word, in its original order.
        EXPECT_EQ(a->linha(), c.linha);
    }
}

TEST(Comandos, MonthIsReadOnce)
{
    // Leading zeros and surrounding spaces are accepted, and one digit is enough.
    EXPECT_EQ(mesDoTexto(u("03")), 3);
    EXPECT_EQ(mesDoTexto(u(" 12 ")), 12);
    EXPECT_EQ(mesDoTexto(u("1")), 1);
    // Signs, decimals, hex, words, empty text and values outside 1 to 12 all give an empty result.
    for (const char *invalido : {"0", "13", "-1", "+3", "3.0", "", "marco", "0x3"})
        EXPECT_FALSE(mesDoTexto(u(invalido))) << invalido;
}

// Through the tool: a refused line is one message in Portuguese, then the
// command's usage, before any database is opened; a wrong month is the same
// message for every command.
TEST(Comandos, TheToolRefusesALineWithOneMessageAndTheUsage)
{
    // The first word of each line names the command, and that name is used below to fetch the
    // usage expected after the message.
    const struct {
        QStringList linha;
        const char *mensagem;
    } casos[] = {
        {{u("gerar"), u("--mes"), u("13")}, "Mês inválido: 13 (informe de 01 a 12)"},
        {{u("anexo"), u("2"), u("--mes"), u("13"), u("--pdf"), u("x.pdf")},
         "Mês inválido: 13 (informe de 01 a 12)"},
        {{u("anexos"), u("--mes=13"), u("--pasta"), u("/tmp")},
         "Mês inválido: 13 (informe de 01 a 12)"},
        {{u("verificar"), u("/tmp"), u("--mes"), u("13")}, "Mês inválido: 13 (informe de 01 a 12)"},
        // A flag given a value is not a missing value.
        {{u("gerar"), u("--tempos=sim")}, "A opção --tempos não leva valor."},
        // Not the parser's own English text.
        {{u("verificar"), u("/tmp"), u("--nada")}, "Opção desconhecida: --nada"},
        {{u("importar-planilha"), u("a.xls"), u("--nada")}, "Opção desconhecida: --nada"},
    };
    for (const auto &c : casos) {
        // No line names a --config folder, and the exact err compared below leaves no room for any
        // other output.
        const auto r = runCli(c.linha);
        EXPECT_EQ(r.code, Stopped) << c.linha.join(u' ').toStdString();
        // Standard error must be exactly the message, a newline, the usage and a newline.
        EXPECT_EQ(r.err, u(c.mensagem) + u'\n' + comando(c.linha.first())->uso() + u'\n')
            << c.linha.join(u' ').toStdString();
    }
}

// "sigfis COMANDO --help" is the command's own help, from its table; the
// tool's help lists every command.
TEST(Comandos, HelpOfEachCommand)
{
    // The general help must name each command at the start of an indented line and must carry its
    // usage.
    const auto geral = runCli({u("--help")});
    EXPECT_EQ(geral.code, Success);
    for (const Comando *c : comandos()) {
        EXPECT_TRUE(geral.out.contains(u("\n  ") + c->nome())) << c->nome().toStdString();
        EXPECT_TRUE(geral.out.contains(c->uso())) << c->nome().toStdString();
        // Each command's own help starts with "sigfis NAME", a newline and an indent, includes the
        // shared --config option and names every option in its table.
        const auto r = runCli({c->nome(), u("--help")});
        EXPECT_EQ(r.code, Success);
        EXPECT_TRUE(r.out.startsWith(u("sigfis ") + c->nome() + u("\n  "))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u("--config DIR")));
        for (const Opcao &o : c->opcoes())
            EXPECT_TRUE(r.out.contains(u("--") + o.nome)) << o.nome.toStdString();
    }
    // The models of the annexes list their own options.
    const auto anexo = runCli({u("anexo"), u("-h")});
    // "-h" is taken as help too, and the check looks for an option written with its value
    // placeholder.
    EXPECT_TRUE(anexo.out.contains(u("--vinculo-grupo NNN")));
}

// A command written as a function reads the line as given, once the tool's
// parser has checked it against the options it declares.
TEST(Comandos, ACommandWrittenAsAFunctionGetsTheCheckedLine)
{
    // Filled by the function when it runs, so it can be compared with the line that was passed in.
    QStringList recebida;
    // Declares a single option, json, whose second field is empty, and allows at most two
    // positionals.
    const ComandoDeFuncao comparar(
        {u("comparar"),
         u("ANTES DEPOIS"),
         u("compara dois meses"),
         u("Uso: sigfis comparar ANTES DEPOIS [--json]"),
         {{u("json"), QString(), u("o resultado em JSON")}},
         2},
        [&recebida](const QStringList &linha, QTextStream &, QTextStream &) {
            recebida = linha;
            return 0;
        });
    QString out, err;
    QTextStream o(&out), e(&err);
    Saidas saidas{o, e};
    QString erro;
    // A third positional exceeds the limit of two and is refused with the same message that
    // table-driven commands give.
    EXPECT_FALSE(analisaArgumentos(comparar.opcoes(), comparar.maxPosicionais(),
                                   {u("a"), u("b"), u("c")}, &erro));
    EXPECT_EQ(erro, u("Argumento inesperado: c"));
    const QStringList linha{u("a"), u("--json"), u("b")};
    // --json between the two positionals is accepted, and executa hands the function the line as
    // typed, not a reordered one.
    const auto a = analisaArgumentos(comparar.opcoes(), comparar.maxPosicionais(), linha, &erro);
    ASSERT_TRUE(a);
    EXPECT_EQ(comparar.executa(*a, saidas), 0);
    EXPECT_EQ(recebida, linha);
    // ajudaComando builds the help from the declared options, so --json appears without the
    // function being run.
    EXPECT_TRUE(ajudaComando(comparar).contains(u("--json")));
}
