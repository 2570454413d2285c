/*
 * Drives the gerar command through cli::run on test installations built from sample SQL, and
 * checks the exit status, the printed text and the files written. Before each test the GerarTest
 * fixture writes a TCERJPARAM.INI of remembered inputs, and it points every call at the
 * installation with --config. Other tests build their own installation with more sample data, so
 * the month has data errors. The cases cover refused options and values, preconditions, a database
 * of another exercise, failed reads, all entities at once, the reconciliation reset, read-only
 * runs, a separate process and parallel connections.
 */
#include "cli/SigfisCli.h"
#include "config/Database.h"
#include "config/Sessao.h"
#include "config/StartupChecks.h"
#include "sigfis/Geracao.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Turns a UTF-8 literal into a QString, so accented expected text compares with the tool's output.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The exit status and the two captured streams of one run.
struct Saida {
    int codigo;
    QString out;
    QString err;
};

class GerarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TestInstallation builds the folder and the database from the listed SQL, and no test of
        // the fixture can run without it.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        saida = inst.folder() + u("saida");
        // The folder passed to --pasta must exist, since a missing one stops the run; the month
        // subfolder is created inside it.
        QDir().mkpath(saida);
        parametros = inst.dataFolder() + u("TCERJPARAM.INI");
        QFile f(parametros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written with CRLF line ends; the first test compares the file byte for byte afterwards,
        // so these bytes are its baseline.
        f.write("[PCERJ]\r\nNOME=FULANO\r\nCPF=52998224725\r\nDATA=01/01/2013\r\nUNIDADE=1701\r\n"
                "COD_ENT=1\r\nCOMBOMES=2\r\n");
    }

    Saida gerar(QStringList args)
    {
        // The command name comes first, then the caller's words, then --config, so every run reads
        // this installation.
        args.prepend(u("gerar"));
        args << u("--config") << inst.folder();
        QString out, err;
        QTextStream o(&out), e(&err);
        // cli::run writes through the QTextStreams, which buffer, so the flushes below are needed
        // before out and err hold the text.
        const int codigo = cli::run(args, o, e);
        o.flush();
        e.flush();
        return {codigo, out, err};
    }

    test::TestInstallation inst{{QStringLiteral("sample-2013.sql")}};
    RecordingMessages mensagens; // the session's own messages, if any
    ScopedMessages escopo{&mensagens};
    QString saida;
    QString parametros;
};

} // namespace

TEST_F(GerarTest, GeneratesTheChosenFilesAndExitsZero)
{
    // The parameter file's bytes before the run, kept to show afterwards that only one line was
    // appended.
    const QByteArray antes = [&] {
        QFile f(parametros);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // --arquivos mixes letter cases, but the files are written in the tool's own case, Orgao.txt
    // and UnidOrca.txt.
    const Saida r =
        gerar({u("--pasta"), saida, u("--arquivos"), u("orgao.txt,UNIDORCA.TXT,DOCDIVER.TXT")});
    EXPECT_EQ(r.codigo, cli::Success) << r.err.toStdString();
    // The folder given without a separator gets one.
    const QString mensal = saida + u("/MENSAL (03 - Março)/");
    EXPECT_TRUE(QFile::exists(mensal + u("Orgao.txt")));
    EXPECT_TRUE(QFile::exists(mensal + u("UnidOrca.txt")));
    // Only the chosen files are written, so a file that was not listed must be absent.
    EXPECT_FALSE(QFile::exists(mensal + u("Programa.txt")));
    EXPECT_TRUE(r.out.contains(u("ORGAO.TXT")));
    // At least one chosen file finds no rows, and the run still succeeds.
    EXPECT_TRUE(r.out.contains(u("Nenhuma Informação Encontrada")));
    EXPECT_TRUE(r.out.contains(u("Operação Concluida com Sucesso!")));
    // The tool never changes the remembered inputs; it only marks, as the
    // desktop program does at its start, that the one-time reset of the
    // reconciliation tables was made.
    QFile f(parametros);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must equal the old bytes plus exactly this line, CRLF included, so any rewrite of
    // the other keys fails here.
    EXPECT_EQ(f.readAll().toStdString(), (antes + "ZERAR_CONCILIA=N\r\n").toStdString());
}

TEST_F(GerarTest, StopsWithStatusTwo)
{
    // Only containment of the message is checked. --entidade 2 needs a destination unit that the
    // remembered inputs don't give. Text that is not a number counts as no entity chosen.
    // CARGO.TXT is named in the refusal. --paralelo takes 1 to 8.
    const struct {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {{u("--pasta"), u("/nao/existe"), u("--mes"), u("03")},
         "Local onde o Arquivo será gerado Inexistente!"},
        {{u("--pasta"), u("/tmp"), u("--mes"), u("13")}, "Mês inválido: 13 (informe de 01 a 12)"},
        {{u("--pasta"), u("/tmp"), u("--entidade"), u("2")}, "Escolha uma Unidade de Destino!"},
        {{u("--pasta"), u("/tmp"), u("--entidade"), u("1; DROP TABLE CADCLI")},
         "Escolha uma Entidade Contábil!"},
        {{u("--pasta"), u("/tmp"), u("--arquivos"), u("CARGO.TXT")}, "CARGO.TXT"},
        {{u("--pasta"), u("/tmp"), u("--nada")}, "Opção desconhecida: --nada"},
        {{u("--pasta"), u("/tmp"), u("--mes")}, "Falta o valor da opção --mes."},
        {{u("--mes"), u("--pasta"), u("/tmp")}, "Falta o valor da opção --mes."},
        {{u("--pasta"), u("/tmp"), u("--paralelo"), u("0")},
         "Valor inválido para --paralelo: \"0\" (informe um número de 1 a 8)"},
        {{u("--pasta"), u("/tmp"), u("--paralelo"), u("9")},
         "Valor inválido para --paralelo: \"9\""},
        {{u("--pasta"), u("/tmp"), u("--paralelo=dois")},
         "Valor inválido para --paralelo: \"dois\""},
        {{u("--pasta"), u("/tmp"), u("--paralelo"), u("")}, "Valor inválido para --paralelo: \"\""},
        {{u("--pasta"), u("/tmp"), u("--paralelo")}, "Falta o valor da opção --paralelo."},
    };
    for (const auto &c : casos) {
        const Saida r = gerar(c.args);
        EXPECT_EQ(r.codigo, cli::Stopped) << c.mensagem;
        EXPECT_TRUE(r.err.contains(u(c.mensagem))) << r.err.toStdString();
    }
}

TEST_F(GerarTest, ValuesAreRefusedNamingTheOptionAndTheValue)
{
    // Each value is checked only once --pasta and --mes are valid, so the refusal comes from the
    // value itself and quotes both the option and the value.
    const struct {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        // Not another entity's unit remembered in TCERJPARAM.INI: refused.
        {{u("--entidade"), u("99")}, "A Entidade Contábil \"99\" não existe! (--entidade \"99\")"},
        {{u("--unidade"), u("abc")}, "(--unidade \"abc\")"},
        {{u("--cpf"), u("1 OR 1=1")}, "(--cpf \"1 OR 1=1\")"},
        {{u("--cpf"), u("52998224724")}, "(--cpf \"52998224724\")"},
        {{u("--mandato"), u("31/02/2013")}, "(--mandato \"31/02/2013\")"},
        {{u("--arquivos"), QString()}, "(--arquivos \"\")"},
    };
    for (const auto &c : casos) {
        // A valid folder and month come first, so only the appended option can cause the stop.
        const Saida r = gerar(QStringList{u("--pasta"), saida, u("--mes"), u("03")} + c.args);
        EXPECT_EQ(r.codigo, cli::Stopped) << c.mensagem;
        EXPECT_TRUE(r.err.contains(u(c.mensagem))) << r.err.toStdString();
        // A refusal means nothing was written: no success text and an empty month folder; a
        // missing folder also lists nothing.
        EXPECT_FALSE(r.out.contains(u("Operação Concluida com Sucesso!"))) << c.mensagem;
        EXPECT_TRUE(QDir(saida + u("/MENSAL (03 - Março)/")).entryList(QDir::Files).isEmpty())
            << c.mensagem;
    }
}

TEST_F(GerarTest, TheMainEntityTypedWithALeadingZeroIsTheMainEntity)
{
    // "01" is entity 1 everywhere: it needs no destination unit and writes
    // what "1" writes.
    const Saida um =
        gerar({u("--pasta"), saida, u("--entidade"), u("1"), u("--arquivos"), u("ORGAO.TXT")});
    ASSERT_EQ(um.codigo, cli::Success) << um.err.toStdString();
    QFile f(saida + u("/MENSAL (03 - Março)/Orgao.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray deUm = f.readAll();
    f.close();
    // The first run's file is removed, so the second run passes only if it writes the file anew.
    ASSERT_TRUE(f.remove());
    const Saida zeroUm =
        gerar({u("--pasta"), saida, u("--entidade"), u("01"), u("--arquivos"), u("ORGAO.TXT")});
    ASSERT_EQ(zeroUm.codigo, cli::Success) << zeroUm.err.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The same bytes show that "01" was read as entity 1, with no destination unit demanded.
    EXPECT_EQ(f.readAll(), deUm);
}

TEST_F(GerarTest, APreconditionStopsWithStatusTwo)
{
    {
        // A separate named connection, closed before the run, so the tool opens the database on
        // its own.
        const QString conexao = u("preparo");
        ASSERT_TRUE(db::openConnection(conexao, db::settingsFor(inst.databasePath())));
        db::Query q(conexao);
        // Clearing every TCE code of the chart of accounts makes the precondition check fail.
        ASSERT_TRUE(q.exec(u("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL")));
        db::closeConnection(conexao);
    }
    const Saida r = gerar({u("--pasta"), saida, u("--mes"), u("03")});
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("Plano de Contas não Parametrizado!")));
    // The failed check is also listed on standard output as a table row, and no file is written.
    EXPECT_TRUE(r.out.contains(u("PLANO DE CONTAS | VAZIO | Plano de Contas sem Parametrização.")));
    EXPECT_TRUE(QDir(saida + u("/MENSAL (03 - Março)/")).entryList(QDir::Files).isEmpty());
}

TEST(GerarComErros, FilesWithDataErrorsExitOne)
{
    // The execution sample is added so that EMPENHO.TXT has rows with data errors.
    test::TestInstallation inst{
        {QStringLiteral("sample-2013.sql"), QStringLiteral("sample-2013-execucao.sql")}};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    const QString saida = inst.folder() + u("saida/");
    QDir().mkpath(saida);
    QString out, err;
    QTextStream o(&out), e(&err);
    const int codigo = cli::run({u("gerar"), u("--config"), inst.folder(), u("--mes"), u("03"),
                                 u("--entidade"), u("1"), u("--pasta"), saida, u("--arquivos"),
                                 u("EMPENHO.TXT"), u("--erros-csv"), saida + u("erros.csv")},
                                o, e);
    o.flush();
    e.flush();
    // Data errors give cli::DataErrors, a status distinct from both Stopped and Success.
    EXPECT_EQ(codigo, cli::DataErrors) << err.toStdString();
    EXPECT_TRUE(out.contains(u("REGISTROS COM ERROS!")));
    // The error log as a spreadsheet reads it: BOM, a title row, one row per error.
    QFile csv(saida + u("erros.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(
        bytes.startsWith("\xEF\xBB\xBFSEQ;STATUS;TIPO;CHAVE;ERRO;SOLU\xC3\x87\xC3\x83O\r\n"));
    // At least one row carries the quoted status Erro, either at the start of a line or after a
    // separator.
    EXPECT_GT(bytes.count("\r\n\"Erro\";") + bytes.count(";\"Erro\";"), 0) << bytes.constData();
    // The file appears in the output in its written case, followed by a table separator.
    EXPECT_TRUE(out.contains(u("Empenho.txt | ")));
    EXPECT_TRUE(
        err.contains(u("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")));
}

// The floor of the benchmark: the same statements, every row fetched, and
// nothing written or checked.
TEST(GerarSomenteLeitura, FetchesTheRunsRowsAndWritesNothing)
{
    test::TestInstallation inst{
        {QStringLiteral("sample-2013.sql"), QStringLiteral("sample-2013-execucao.sql")}};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    // Runs gerar for the two files with --tempos into pasta, adds the extra options, and returns
    // the status and the standard output.
    auto roda = [&](const QString &pasta, const QStringList &extra) {
        QDir().mkpath(pasta);
        QString out, err;
        QTextStream o(&out), e(&err);
        const int codigo =
            cli::run(QStringList{u("gerar"), u("--config"), inst.folder(), u("--mes"), u("03"),
                                 u("--entidade"), u("1"), u("--pasta"), pasta, u("--arquivos"),
                                 u("EMPENHO.TXT,MOVCONTA.TXT"), u("--tempos")} +
                         extra,
                     o, e);
        o.flush();
        return std::make_pair(codigo, out);
    };
    // "EMPENHO.TXT   <rows>   <seconds>" of the timing table.
    auto linhas = [](const QString &out, const QString &arquivo) {
        // Finds the line of exactly three space-separated fields whose first field is the file
        // name, and returns its row count, or -1 when there is no such line.
        for (const QString &l : out.split(u("\n"))) {
            const QStringList campos = l.split(u(" "), Qt::SkipEmptyParts);
            if (campos.size() == 3 && campos[0] == arquivo)
                return campos[1].toInt();
        }
        return -1;
    };

    // The full run meets the sample's data errors, hence DataErrors.
    const auto [codigoRun, run] = roda(inst.folder() + u("run/"), {});
    EXPECT_EQ(codigoRun, cli::DataErrors);
    // --somente-leitura neither writes nor checks, so it ends in Success on the same data.
    const auto [codigoPiso, piso] = roda(inst.folder() + u("piso/"), {u("--somente-leitura")});
    EXPECT_EQ(codigoPiso, cli::Success) << piso.toStdString();

    for (const QString &arquivo : {u("EMPENHO.TXT"), u("MOVCONTA.TXT")}) {
        EXPECT_GT(linhas(run, arquivo), 0) << run.toStdString();
        // Equal counts show that the read-only run fetched every row of each file.
        EXPECT_EQ(linhas(piso, arquivo), linhas(run, arquivo)) << arquivo.toStdString();
    }
    EXPECT_TRUE(piso.contains(u("TOTAL")));
    // The read-only run prints no error log, and its month folder stays empty while the full run's
    // does not.
    EXPECT_FALSE(piso.contains(u("Log de Erros")));
    EXPECT_TRUE(
        QDir(inst.folder() + u("piso/MENSAL (03 - Março)/")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(
        QDir(inst.folder() + u("run/MENSAL (03 - Março)/")).entryList(QDir::Files).isEmpty());
}

// The program as a user starts it on a server: no display, no runtime
// folder. A successful run says nothing on standard error (Qt's own
// diagnostics included).
TEST_F(GerarTest, ASuccessfulRunWritesNothingOnStandardError)
{
    // The real binary runs as a child process, so anything Qt prints at startup on standard error
    // is captured too.
    QProcess sigfis;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Removes the display, platform and runtime-folder variables, and SIGFIS_DIAGNOSTICO_QT, from
    // the inherited environment.
    for (const char *v : {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                          "SIGFIS_DIAGNOSTICO_QT"})
        ambiente.remove(QString::fromLatin1(v));
    sigfis.setProcessEnvironment(ambiente);
    // TCERJ_BINARY_DIR is a string literal joined to the path at compile time; the --pasta here
    // ends in "/", unlike the fixture's other runs.
    sigfis.start(QStringLiteral(TCERJ_BINARY_DIR "/bin/sigfis"),
                 {u("gerar"), u("--config"), inst.folder(), u("--pasta"), saida + u("/"),
                  u("--arquivos"), u("orgao.txt,UNIDORCA.TXT")});
    // Waits up to 120 seconds, so a hang fails the test instead of blocking it.
    ASSERT_TRUE(sigfis.waitForFinished(120000));
    const QString erros = QString::fromUtf8(sigfis.readAllStandardError());
    EXPECT_EQ(sigfis.exitCode(), cli::Success) << erros.toStdString();
    // Standard error must be empty, not merely free of error messages.
    EXPECT_EQ(erros, QString());
    EXPECT_TRUE(QString::fromUtf8(sigfis.readAllStandardOutput())
                    .contains(u("Operação Concluida com Sucesso!")));
}

// "--entidade todas": each entity of the sample into its own folder, a table
// at the end, the others run after one fails, the worst status returned.
TEST_F(GerarTest, EveryEntityIntoItsOwnFolder)
{
    // With --erros-csv, each entity gets its own spreadsheet beside the given path, named after
    // the entity, as well as its own ENTIDADE subfolder.
    const Saida r = gerar({u("--entidade"), u("todas"), u("--pasta"), saida, u("--arquivos"),
                           u("ORGAO.TXT"), u("--erros-csv"), saida + u("/erros.csv")});
    // Each entity of the sample gets its own heading in the output, even the ones that stop.
    for (const char *codigo : {"1", "2", "3"})
        EXPECT_TRUE(r.out.contains(u("=== Entidade ") + QString::fromLatin1(codigo) + u(" - ")))
            << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u("Resumo por entidade")));
    EXPECT_TRUE(QFile::exists(saida + u("/ENTIDADE 1/MENSAL (03 - Março)/Orgao.txt")))
        << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(saida + u("/erros-ENTIDADE-1.csv")));
    // Entities other than the main one need a destination unit, which the
    // sample does not give: they stop, and the status is the worst.
    EXPECT_TRUE(r.out.contains(u("1 | PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA | sem erros")))
        << r.out.toStdString();
    // Stopped is returned even though entity 1 had no errors, because it is the worst status of
    // the run.
    EXPECT_EQ(r.codigo, cli::Stopped) << r.out.toStdString() << r.err.toStdString();

    EXPECT_EQ(gerar({u("--entidade"), u("todas")}).codigo, cli::Stopped); // no --pasta
}

namespace {

// Runs each statement on a connection of its own and then closes it, so later runs of the tool see
// the changes. The inner scope ends the Query before the connection closes.
void executaNaBase(const test::TestInstallation &inst, const QStringList &comandos)
{
    const QString conexao = u("preparo");
    ASSERT_TRUE(db::openConnection(conexao, db::settingsFor(inst.databasePath())));
    {
        db::Query q(conexao);
        for (const QString &sql : comandos)
            ASSERT_TRUE(q.exec(sql)) << q.errorString().toStdString();
    }
    db::closeConnection(conexao);
}

// A file's bytes, or empty bytes when the file cannot be opened, so a missing file compares as
// empty.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(GerarTest, ADatabaseOfAnotherExerciseWritesNothing)
{
    // March 2013 generated, then the 2012 database put under ARQ2013.
    ASSERT_EQ(gerar({u("--pasta"), saida, u("--arquivos"), u("ORGAO.TXT")}).codigo, cli::Success);
    const QString mensal = saida + u("/MENSAL (03 - Março)/");
    const QByteArray orgao = conteudo(mensal + u("Orgao.txt"));
    const QByteArray log = conteudo(inst.folder() + u("LOG_ERROS.XML"));
    ASSERT_FALSE(orgao.isEmpty());
    // Setting MEXER to 2012 makes the database report that exercise.
    executaNaBase(inst, {u("UPDATE CADCLI SET MEXER = '2012'")});

    const Saida r = gerar({u("--pasta"), saida, u("--erros-csv"), saida + u("/erros.csv")});
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("A base de dados é do exercício 2012")) &&
                r.err.contains(u("é do exercício 2013")))
        << r.err.toStdString();
    // Nothing was written: the earlier file and the log keep their bytes, and no spreadsheet
    // appears.
    EXPECT_EQ(conteudo(mensal + u("Orgao.txt")), orgao);
    EXPECT_EQ(conteudo(inst.folder() + u("LOG_ERROS.XML")), log);
    EXPECT_FALSE(QFile::exists(saida + u("/erros.csv")));

    // The engine itself refuses it too (the window runs it without the tool).
    Sessao sessao;
    QString erro;
    ASSERT_TRUE(sessao.abre(&erro)) << erro.toStdString();
    // ConfereExercicio returns a text that names the year found in the database.
    EXPECT_TRUE(sigfis::ConfereExercicio(sessao.conexao()).contains(u("2012")));
}

TEST_F(GerarTest, AFailedReadIsNeverAMissingEntity)
{
    // The entities' table replaced by one whose rows the engine cannot
    // produce: the failure is told with the engine's text.
    executaNaBase(inst, {u("DROP TABLE TABEMPRESA"),
                         u("CREATE VIEW TABEMPRESA (EMPRESA, NOME, CODAUDESP, NOME_AUTORID, "
                           "CPF_AUTORID) AS SELECT 1 / (RDB$RELATION_ID - RDB$RELATION_ID), "
                           "'X', '1701', 'Y', '' FROM RDB$DATABASE")});
    // A single entity and "todas" must both stop with the database's own error, not with a message
    // about a missing entity or an empty list.
    for (const QStringList &args :
         {QStringList{u("--pasta"), saida, u("--entidade"), u("1")},
          QStringList{u("--pasta"), saida, u("--entidade"), u("todas")}}) {
        const Saida r = gerar(args);
        EXPECT_EQ(r.codigo, cli::Stopped);
        EXPECT_FALSE(r.err.contains(u("não existe")) || r.err.contains(u("não tem entidades")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u("divide by zero"), Qt::CaseInsensitive))
            << r.err.toStdString();
    }
}

// The desktop program empties the reconciliation tables once per data
// folder when it starts; the tool makes the same one-time step before its
// first run, so items numbered by the tool (and sent) are never emptied by a
// later start of the desktop program.
TEST(GerarConciliacao, ItemsNumberedByTheToolOutliveTheDesktopsStart)
{
    // The full sample files, so CONCILIA.TXT has items to number.
    test::TestInstallation inst{test::arquivosAmostra()};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    const QString saida = inst.folder() + u("saida");
    QDir().mkpath(saida);
    const QString parametros = inst.dataFolder() + u("TCERJPARAM.INI");
    {
        QFile f(parametros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PCERJ]\r\nNOME=FULANO\r\nCPF=52998224725\r\nDATA=01/01/2013\r\n"
                "UNIDADE=1701\r\nCOD_ENT=1\r\nCOMBOMES=2\r\n");
    }
    const auto gerar = [&](QStringList args) {
        args.prepend(u("gerar"));
        args << u("--config") << inst.folder();
        QString out, err;
        QTextStream o(&out), e(&err);
        return cli::run(args, o, e);
    };
    // Reads the reconciliation items as number and trimmed description, ordered by number, on a
    // connection of its own.
    const auto itens = [&] {
        const QString conexao = u("leitura");
        EXPECT_TRUE(db::openConnection(conexao, db::settingsFor(inst.databasePath())));
        QStringList r;
        {
            db::Query q(conexao);
            EXPECT_TRUE(q.exec(u("SELECT SEQUENCIAL, DESCRICAO FROM CONCILIACAO_RJ ORDER BY 1")))
                << q.errorString().toStdString();
            while (q.next())
                r << q.text(0) + u(" ") + q.text(1).trimmed();
        }
        db::closeConnection(conexao);
        return r;
    };
    // The first run numbers the items and records in the parameter file that the reset was made.
    ASSERT_EQ(gerar({u("--pasta"), saida, u("--arquivos"), u("CONCILIA.TXT")}), cli::Success);
    const QStringList numerados = itens();
    ASSERT_FALSE(numerados.isEmpty());
    EXPECT_TRUE(conteudo(parametros).contains("ZERAR_CONCILIA=N"));

    // What the desktop program does when it starts.
    const QString conexao = u("inicio");
    ASSERT_TRUE(db::openConnection(conexao, db::settingsFor(inst.databasePath())));
    QString erro;
    // With that mark present, the desktop start must leave the numbered items alone.
    EXPECT_TRUE(
        AjustaTabelasIniciais(QSqlDatabase::database(conexao, false), inst.dataFolder(), &erro))
        << erro.toStdString();
    db::closeConnection(conexao);
    EXPECT_EQ(itens(), numerados);

    // A second run finds its items again under the same numbers.
    ASSERT_EQ(gerar({u("--pasta"), saida, u("--arquivos"), u("CONCILIA.TXT")}), cli::Success);
    EXPECT_EQ(itens(), numerados);
}

// The sample's month made on two connections and on one: every file, the
// error log (LOG_ERROS.XML and its spreadsheet) and everything the tool
// prints are the same, byte for byte; the month has data errors and
// findings of the check, and rebuilds the reconciliation before CONCILIA and
// REGULARIZA.
TEST(GerarParalelo, TwoConnectionsWriteWhatOneWrites)
{
    test::TestInstallation inst{test::arquivosAmostra()};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    const QString saida = inst.folder() + u("saida/");
    QDir().mkpath(saida);
    {
        QFile f(inst.dataFolder() + u("TCERJPARAM.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PCERJ]\r\nNOME=FULANO\r\nCPF=52998224725\r\nDATA=01/01/2013\r\n"
                "UNIDADE=1701\r\nCOD_ENT=1\r\nCOMBOMES=2\r\n");
    }
    // Everything a run leaves behind: the status, both streams, each file of the month folder by
    // name, the XML log and the spreadsheet.
    struct Resultado {
        int codigo = -1;
        QString out, err;
        std::map<QString, QByteArray> arquivos;
        QByteArray log, csv;
    };
    const auto gerar = [&](const QString &paralelo) {
        Resultado r;
        QTextStream o(&r.out), e(&r.err);
        // The same month, entity and options every time; only --paralelo changes.
        r.codigo = cli::run({u("gerar"), u("--config"), inst.folder(), u("--mes"), u("03"),
                             u("--entidade"), u("1"), u("--pasta"), saida, u("--erros-csv"),
                             saida + u("erros.csv"), u("--paralelo"), paralelo},
                            o, e);
        o.flush();
        e.flush();
        const QDir mensal(saida + u("MENSAL (03 - Março)"));
        // Hidden and system files are included and the names are sorted, so an extra file in any
        // run breaks the equality.
        for (const QString &a :
             mensal.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            r.arquivos[a] = conteudo(mensal.filePath(a));
        r.log = conteudo(inst.folder() + u("LOG_ERROS.XML"));
        r.csv = conteudo(saida + u("erros.csv"));
        // The next run starts from an empty folder, as this one did.
        EXPECT_TRUE(QDir(mensal).removeRecursively());
        EXPECT_TRUE(QFile::remove(saida + u("erros.csv")));
        return r;
    };
    const Resultado um = gerar(u("1"));
    // Makes sure the one-connection run meets data errors, the check and CONCILIA, so the
    // comparisons below cover those paths.
    ASSERT_EQ(um.codigo, cli::DataErrors) << um.err.toStdString();
    ASSERT_TRUE(um.out.contains(u("REGISTROS COM ERROS!")) && um.out.contains(u("Verificação: ")) &&
                um.out.contains(u("CONCILIA.TXT")))
        << um.out.toStdString();
    // More than 30 files, so the comparison is not made over a nearly empty folder.
    ASSERT_GT(um.arquivos.size(), 30u);
    // Two and three connections must match the one-connection run in status and in every byte.
    for (const QString &paralelo : {u("2"), u("3")}) {
        const Resultado r = gerar(paralelo);
        EXPECT_EQ(r.codigo, um.codigo) << paralelo.toStdString();
        EXPECT_EQ(r.out.toStdString(), um.out.toStdString());
        EXPECT_EQ(r.err.toStdString(), um.err.toStdString());
        EXPECT_EQ(r.log, um.log);
        EXPECT_EQ(r.csv, um.csv);
        EXPECT_EQ(r.arquivos, um.arquivos);
    }
}
