// `sigfis anexo`: the three models of the demo written to PDF, read back
// with pdftotext; what stops the tool with 2.

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"
#include "support/RunCli.h"
#include "support/TestSupport.h"

#include "cli/SigfisCli.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Turns a UTF-8 literal into a QString; the expected texts carry accented letters, which a Latin-1
// reading would garble.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Runs pdftotext with -layout, writing to standard output ("-") instead of a file, and waits up to
// 60 seconds. If the tool cannot start or prints nothing, the result is an empty string, so every
// later contains() check fails with the text shown rather than crashing. The tests that call it
// skip first when the executable is not on PATH.
QString pdfParaTexto(const QString &pdf)
{
    QProcess p;
    p.start(u("pdftotext"), {u("-layout"), pdf, u("-")});
    p.waitForFinished(60000);
    // One blank between words: the columns' spacing is not what is tested.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Each test gets a fresh installation built from the sample files, so a PDF or an edited setting
// from one test never reaches another.
class AnexoCli : public ::testing::Test {
protected:
    // The GUI application object is set up before anything is laid out or printed. The signature
    // file is copied into the data folder before any command runs, so every model of entity 1 can
    // print its signature block.
    void SetUp() override
    {
        test::guiApplication();
        // An ASSERT in SetUp ends the test at once; without a valid installation every command
        // would fail for an unrelated reason.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        // The demo's signatures (entity 1).
        ASSERT_TRUE(QFile::copy(test::fixturesDir() + u("/annexes/ASSINATURA_RELATORIO.XML"),
                                inst.dataFolder() + u("ASSINATURA_RELATORIO.XML")));
    }

    // Clears both buffers, puts "anexo" in front of the arguments and "--config <installation
    // folder>" after them, then runs the tool in-process. For example, roda({"2", "--mes", "03"})
    // runs `anexo 2 --mes 03 --config <folder>`. Because --config comes last, an option given last
    // without its value cannot be tested through this helper.
    int roda(QStringList argumentos)
    {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        argumentos =
            QStringList{u("anexo")} + argumentos + QStringList{u("--config"), inst.folder()};
        const int codigo = cli::run(argumentos, o, e);
        // QTextStream buffers its output; without these flushes out and err could still be empty
        // when the caller inspects them.
        o.flush();
        e.flush();
        return codigo;
    }

    // The declaration order matters: mensagens is built before escopo, which takes its address,
    // and is destroyed after it. Any message the tool raises is recorded instead of shown, so a
    // question asked by mistake cannot block the test.
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    // The installation folder also receives the PDFs the tests write.
    test::TestInstallation inst{test::arquivosAmostra()};
    QString out, err;
};

} // namespace

TEST_F(AnexoCli, WritesEachModelOfTheDemo)
{
    // Reading the PDF back is the only check here, so without pdftotext the test is skipped rather
    // than failed.
    if (QStandardPaths::findExecutable(u("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // argumentos follows the model code; esperado holds substrings of the whitespace-collapsed PDF
    // text.
    const struct {
        QStringList argumentos;
        QStringList esperado;
    } casos[] = {
        {{u("2")},
         {u("DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"),
          u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"), u("JOSÉ CARLOS DA SILVA 1.500,00"),
          u("800,50"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 2")}},
        {{u("5")},
         {u("RELAÇÃO DE RESTOS A PAGAR"), u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"),
          u("TOTAL / TRANSPORTE 2.915,00"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 5")}},
        {{u("5"), u("--nao-processados"), u("--exercicio"), u("2011")},
         {u("RELAÇÃO DE RESTOS A PAGAR"), u("X Não Processados"),
          u("TOTAL / TRANSPORTE 2.000,00")}},
        {{u("6"), u("--todas")},
         {u("CONCILIAÇÃO BANCÁRIA"), u("Entidade: PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"),
          u("Conta Bancária nº: 12.345-6"), u("Total R$ 1.700,00"),
          u("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS: 10.770,40"),
          u("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS: 2.550,00"),
          u("Deliberação TCE-RJ Nº 200/96 - Modelo 6")}},
        // The fixed assets.
        {{u("11"), u("--exercicio-atual"), u("--depreciacao"), u("--separa-moveis")},
         {u("BENS PATRIMONIAIS - ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2013"),
          u("MESA DE ESCRITÓRIO EM MADEIRA"), u("TOTAL GERAL BENS MÓVEIS 41.160,00"),
          u("TOTAL GERAL 341.160,00"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 11")}},
        {{u("12")},
         {u("BENS PATRIMONIAIS - DEMONSTRATIVO DA MOVIMENTAÇÃO DE 01/01/2013 A 31/12/2013"),
          u("TOTAL GERAL 343.330,00 3.350,00 -900,00 350.400,00"),
          u("Deliberação TCE-RJ Nº 200/96 - Modelo 12")}},
        {{u("12"), u("--sintetico"), u("--depreciacao")},
         {u("DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO)"),
          u("A TRANSPORTAR/TOTAL 343.330,00 3.350,00 (900,00) 341.160,00")}},
        {{u("17"), u("--justificativa"), u("o laudo da comissão")},
         {u("BENS PATRIMONIAIS - TERMO DE BAIXA DEFINITIVA"),
          u("Tendo em vista: o laudo da comissão"), u("IMPRESSORA LASER"), u("-900,00"),
          u("Deliberação TCE-RJ Nº 200/96 - Modelo 17")}},
        {{u("18"), u("--baixados")},
         {u("FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"), u("BAIXA POR INSERVIBILIDADE"),
          u("-900,00"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 18")}},
        {{u("20")},
         {u("BENS EM ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS"), u("ALMOXARIFADO CENTRAL"),
          u("A TRANSPORTAR/TOTAL 2.185,00"), u("ALMOXARIFADO DA SAÚDE"),
          u("A TRANSPORTAR/TOTAL 45,30"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 20")}},
        // The stores: proposed figures, one of them given on the line.
        {{u("21"), u("--tipo"), u("ambos"), u("--doacoes"), u("100,00")},
         {u("BENS EM ALMOXARIFADO"), u("DEMONSTRATIVO MENSAL DAS OPERAÇÕES"),
          u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"), u("Mês de Março de 2013"),
          u("- Doações (2) R$ 100,00"), u("03 - SOMA ENTRADAS (01 + 02) R$ 2.869,50"),
          u("05 - SOMA SAIDAS (04) R$ 539,20"), u("R$ 2.230,30"),
          u("importa em R$ 2.230,30 ( DOIS MIL DUZENTOS E TRINTA REAIS E TRINTA CENTAVOS )"),
          u("Deliberação TCE-RJ Nº 200/96 - Modelo 21")}},
    };
    // Every case writes the same path. Removing it first means a PDF left by the previous case
    // cannot satisfy this case's checks.
    for (const auto &caso : casos) {
        const QString pdf = inst.folder() + u("anexo.pdf");
        QFile::remove(pdf);
        // The tool's standard error is printed when the exit code is wrong, which is where it
        // explains why it stopped.
        EXPECT_EQ(roda(caso.argumentos +
                       QStringList{u("--mes"), u("03"), u("--entidade"), u("1"), u("--pdf"), pdf}),
                  cli::Success)
            << err.toStdString();
        // simplified() turns every run of spaces and line breaks into one blank. That is why the
        // expected strings use single spaces between columns.
        const QString texto = pdfParaTexto(pdf);
        for (const QString &e : caso.esperado)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        // The signatures of entity 1 with their captions.
        EXPECT_TRUE(texto.contains(u("JOÃO BATISTA FERREIRA"))) << texto.toStdString();
        // These checks run inside the loop, so each model must print the signature captions and
        // the place-and-date line for 31 March.
        EXPECT_TRUE(texto.contains(u("Visto por")));
        EXPECT_TRUE(texto.contains(u("SANTA AURORA DA SERRA/RJ, 31 de março de 2013.")));
    }
    // No question was asked and no file was written but the PDF.
    EXPECT_TRUE(mensagens.entries().empty());
}

// The payments of May (consolidated) and the decrees of June, with their
// filters as options.
TEST_F(AnexoCli, WritesThePaymentsAndTheDecrees)
{
    // Unlike the previous test, no month or entity is appended globally: each case brings its own
    // month. Only the EDUCACAO case names entity 1; the others run consolidated.
    if (QStandardPaths::findExecutable(u("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The periods are those of the payments fixture: payments of May, decrees of June.
    const struct {
        QStringList argumentos;
        QStringList esperado;
    } casos[] = {
        {{u("IX"), u("--mes"), u("05")},
         {u("ANEXO IX - RELAÇÃO DE PAGAMENTOS REALIZADOS"), u("Período: 01/05/2013 até 31/05/2013"),
          u("Total Geral 20.750,25 1.804,56")}},
        {{u("IX"), u("--mes"), u("05"), u("--vinculo-grupo"), u("002"), u("--vinculo-codigo"),
          u("010"), u("--tipo"), u("ambas")},
         {u("VINGRUPO = 002 VINCODIGO = 010"), u("Total Geral 2.000,25 150,00")}},
        {{u("EDUCACAO"), u("--mes"), u("05"), u("--fundeb"), u("--entidade"), u("1"), u("--tipo"),
          u("ambas")},
         {u("RELAÇÃO DE PAGAMENTOS REALIZADOS"),
          u("Função = 12 - Empresa = 1 - Tipo = \"FM\",\"FO\""),
          u("Total Geral 7.070,50 5.070,25")}},
        {{u("A"), u("--mes"), u("06"), u("--entidade"), u("1")},
         {u("QUADRO A - CONSOLIDADO"), u("REFERÊNTE AO PERÍODO DE 01/06/2013 ATÉ 30/06/2013"),
          u("TOTAL 5.000,00 3.000,00 1.750,50 1.200,00 2.500,00"),
          u("(D) ORÇAMENTO FINAL APURADO (A+B-C) 4.613.750,50")}},
        {{u("A"), u("--mes"), u("06"), u("--inicio"), u("20/05/2013"), u("--fim"), u("10/06/2013")},
         {u("REFERÊNTE AO PERÍODO DE 20/05/2013 ATÉ 10/06/2013"),
          u("TOTAL 5.640,00 3.000,00 0,00 1.200,00 0,00")}},
    };
    // Same remove-then-write pattern as above, so each case reads its own PDF.
    for (const auto &caso : casos) {
        const QString pdf = inst.folder() + u("anexo.pdf");
        QFile::remove(pdf);
        EXPECT_EQ(roda(caso.argumentos + QStringList{u("--pdf"), pdf}), cli::Success)
            << err.toStdString();
        const QString texto = pdfParaTexto(pdf);
        for (const QString &e : caso.esperado)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    }
}

// No PDF is read here, so pdftotext is not needed. Each case must stop, print its message on
// standard error and leave no file behind.
TEST_F(AnexoCli, StopsWithTwoAndTheMessage)
{
    // The same path is shared by every case and is never removed between them. If one case wrote
    // it, the EXPECT_FALSE of that case and of every later one would fail.
    const QString pdf = inst.folder() + u("nada.pdf");
    // The message is a substring of err, which is why a case can name only the start of a longer
    // text.
    const struct {
        QStringList argumentos;
        const char *mensagem;
    } casos[] = {
        // Nothing to print.
        {{u("6"), u("--todas"), u("--mes"), u("03"), u("--entidade"), u("3"), u("--pdf"), pdf},
         "Nenhuma Conta Encontrada para Essa Entidade!"},
        // Inputs that are wrong.
        {{u("6"), u("--mes"), u("03"), u("--entidade"), u("1"), u("--pdf"), pdf},
         "Conta precisa ser Informada. Pesquise uma Conta!"},
        {{u("6"), u("--conta"), u("1234"), u("--data"), u("31/02/2013"), u("--mes"), u("03"),
          u("--pdf"), pdf},
         "Data inválida"},
        {{u("5"), u("--exercicio"), u("20x"), u("--mes"), u("03"), u("--pdf"), pdf},
         "Informe um Ano de Exercicio Válido antes de Prosseguir!"},
        {{u("21"), u("--mes"), u("03"), u("--pdf"), pdf}, "Escolha um Tipo antes de Prosseguir!"},
        {{u("21"), u("--tipo"), u("consumo"), u("--baixas"), u("1,234"), u("--mes"), u("03"),
          u("--pdf"), pdf},
         "Valor inválido em --baixas: \"1,234\"."},
        {{u("2"), u("--mes"), u("13"), u("--pdf"), pdf}, "Mês inválido: 13 (informe de 01 a 12)"},
        {{u("2"), u("--mes"), u("03"), u("--entidade"), u("1;2"), u("--pdf"), pdf},
         "Entidade inválida"},
        {{u("2"), u("--mes"), u("03"), u("--entidade"), u("44"), u("--pdf"), pdf},
         "Entidade não encontrada: 44"},
        {{u("2"), u("--mes"), u("03")}, "Informe o arquivo PDF"},
        {{u("2"), u("--mes"), u("03"), u("--todas"), u("--pdf"), pdf},
         "Opção desconhecida para o modelo 2: --todas"},
        {{u("1"), u("--mes"), u("03"), u("--pdf"), pdf}, "O MODELO 1 é um documento"},
        {{u("IX"), u("--inicio"), u("32/05/2013"), u("--fim"), u("31/05/2013"), u("--mes"), u("05"),
          u("--pdf"), pdf},
         "Data inválida em --inicio: \"32/05/2013\""},
        // A period is both its ends; the month comes from --mes or from it.
        {{u("IX"), u("--inicio"), u("01/05/2013"), u("--mes"), u("05"), u("--pdf"), pdf},
         "Falta --fim"},
        {{u("A"), u("--fim"), u("10/06/2013"), u("--pdf"), pdf}, "Falta --inicio"},
        {{u("IX"), u("--pdf"), pdf}, "Escolha o Mês de Referência !"},
        {{u("EDUCACAO"), u("--inicio"), u("01/05/2013"), u("--fim"), u("31/13/2013"), u("--pdf"),
          pdf},
         "Data inválida em --fim"},
        {{u("EDUCACAO"), u("--tipo"), u("nenhuma"), u("--mes"), u("05"), u("--pdf"), pdf},
         "Tipo inválido: \"nenhuma\""},
        {{u("11"), u("--ordem"), u("9"), u("--mes"), u("03"), u("--pdf"), pdf},
         "Ordem inválida: \"9\" (de 1 a 8)."},
        {{u("3"), u("--mes"), u("03"), u("--pdf"), pdf}, "Modelo desconhecido: 3"},
    };
    // cli::Stopped is the exit status these cases must end with.
    for (const auto &caso : casos) {
        EXPECT_EQ(roda(caso.argumentos), cli::Stopped) << caso.mensagem;
        // contains rather than equality: err may hold more than the message, for example the rest
        // of "Data inválida em --fim".
        EXPECT_TRUE(err.contains(u(caso.mensagem))) << caso.mensagem << " | " << err.toStdString();
        // Refusing must happen before anything is written, including an empty or partial PDF.
        EXPECT_FALSE(QFile::exists(pdf)) << caso.mensagem;
    }

    // An option at the end without its value is named in Portuguese.
    out.clear();
    // cli::run is called directly because roda appends "--config <folder>", which would leave
    // --mes no longer last.
    err.clear();
    QTextStream o(&out), e(&err);
    // "--mes" is the final argument, with no value after it.
    EXPECT_EQ(cli::run({u("anexo"), u("2"), u("--config"), inst.folder(), u("--mes")}, o, e),
              cli::Stopped);
    e.flush();
    // startsWith pins the message as the first thing on standard error.
    EXPECT_TRUE(err.startsWith(u("Falta o valor da opção --mes."))) << err.toStdString();
}

// A month without data is not an error: the model's blank form (headers,
// totals of zero, signatures) is written and the tool says so.
TEST_F(AnexoCli, EmptyMonthPrintsTheBlankForm)
{
    // The checks read the blank form back from the PDF, so the test needs pdftotext.
    if (QStandardPaths::findExecutable(u("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Each case names a month or entity with no rows for its model.
    const struct {
        QStringList argumentos;
        QStringList esperado;
    } casos[] = {
        {{u("17"), u("--mes"), u("02"), u("--entidade"), u("1")},
         {u("TERMO DE BAIXA DEFINITIVA"), u("Mês de Fevereiro de 2013"), u("JOÃO BATISTA FERREIRA"),
          u("Deliberação TCE-RJ Nº 200/96 - Modelo 17")}},
        {{u("IX"), u("--mes"), u("12"), u("--entidade"), u("1")},
         {u("ANEXO IX - RELAÇÃO DE PAGAMENTOS REALIZADOS"), u("Total Geral 0,00 0,00"),
          u("JOÃO BATISTA FERREIRA"), u("Elaborado por")}},
        {{u("EDUCACAO"), u("--mes"), u("12"), u("--entidade"), u("1")},
         {u("RELAÇÃO DE PAGAMENTOS REALIZADOS"), u("Total Geral 0,00 0,00"),
          u("JOÃO BATISTA FERREIRA")}},
        {{u("2"), u("--mes"), u("03"), u("--entidade"), u("3")},
         {u("DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"),
          u("Deliberação TCE-RJ Nº 200/96 - Modelo 2")}},
    };
    // A separate file name is used, so nothing from the other tests can be read back by mistake.
    for (const auto &caso : casos) {
        const QString pdf = inst.folder() + u("vazio.pdf");
        QFile::remove(pdf);
        EXPECT_EQ(roda(caso.argumentos + QStringList{u("--pdf"), pdf}), cli::Success)
            << err.toStdString();
        // Exact equality: the notice is the only thing on standard error, and the run still ends
        // in Success.
        EXPECT_EQ(err, u("Nenhum registro encontrado.\n"));
        const QString texto = pdfParaTexto(pdf);
        for (const QString &e : caso.esperado)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    }
}

// A typed period gives the month and the place-and-date line its last day;
// the report of another entity's account is signed by that entity.
TEST_F(AnexoCli, PeriodWithoutMonthAndTheAccountsEntitySignatures)
{
    // The test checks both the typed period and the consolidated account report through the PDF
    // text.
    if (QStandardPaths::findExecutable(u("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = inst.folder() + u("anexo.pdf");
    // No --mes is given: the month comes from the typed period. ASSERT, because the text checks
    // make no sense without a PDF.
    ASSERT_EQ(roda({u("IX"), u("--inicio"), u("01/05/2013"), u("--fim"), u("20/05/2013"),
                    u("--entidade"), u("1"), u("--pdf"), pdf}),
              cli::Success)
        << err.toStdString();
    QString texto = pdfParaTexto(pdf);
    // The place-and-date line takes the period's last day (20 May), not the end of the month.
    EXPECT_TRUE(texto.contains(u("Período: 01/05/2013 até 20/05/2013"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("SANTA AURORA DA SERRA/RJ, 20 de maio de 2013.")))
        << texto.toStdString();

    // Consolidated menu, an account of entity 1: entity 1's report and signatures.
    ASSERT_EQ(roda({u("6"), u("--conta"), u("1234"), u("--mes"), u("03"), u("--pdf"), pdf}),
              cli::Success)
        << err.toStdString();
    // The second run writes over the same file. The entity name and signatures must be entity 1's
    // even though no --entidade was given.
    texto = pdfParaTexto(pdf);
    EXPECT_TRUE(texto.contains(u("Entidade: PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(texto.contains(u("JOÃO BATISTA FERREIRA"))) << texto.toStdString();
}

// Every printed model of the month into a folder, with the table of what
// was written; the lists of what --conta and --vinculo-* take.
TEST_F(AnexoCli, AnexosWritesEveryModelOfTheMonth)
{
    // The folder does not exist beforehand; the "anexos" command is expected to create it.
    const QString pasta = inst.folder() + u("anexos");
    out.clear();
    err.clear();
    QTextStream o(&out), e(&err);
    // cli::run is called directly because roda would put "anexo" in front of the command.
    const int codigo = cli::run({u("anexos"), u("--mes"), u("03"), u("--entidade"), u("1"),
                                 u("--pasta"), pasta, u("--config"), inst.folder()},
                                o, e);
    o.flush();
    e.flush();
    // Both streams are printed on failure, since the per-model table goes to standard output.
    EXPECT_EQ(codigo, cli::Success) << out.toStdString() << err.toStdString();
    // Twelve files, one for each printed model; the word-processor documents are not among them.
    const QStringList arquivos{u("modelo-02.pdf"), u("modelo-05.pdf"),           u("modelo-06.pdf"),
                               u("modelo-11.pdf"), u("modelo-12.pdf"),           u("modelo-17.pdf"),
                               u("modelo-18.pdf"), u("modelo-20.pdf"),           u("modelo-21.pdf"),
                               u("anexo-IX.pdf"),  u("pagamentos-educacao.pdf"), u("quadro-A.pdf")};
    // QFileInfo::size() is 0 for a missing file, so this single check also proves the file exists.
    // Each file name must also appear in the table printed on standard output.
    for (const QString &a : arquivos) {
        EXPECT_GT(QFileInfo(pasta + u("/") + a).size(), 0) << a.toStdString();
        EXPECT_TRUE(out.contains(a)) << a.toStdString() << "\n" << out.toStdString();
    }
    EXPECT_TRUE(out.startsWith(u("Modelo"))) << out.toStdString();
    EXPECT_TRUE(out.contains(u("ANEXO IX"))) << out.toStdString();
    // The table checks above run anyway; only the content checks need pdftotext.
    if (!QStandardPaths::findExecutable(u("pdftotext")).isEmpty()) {
        // Model 6 with every account of the entity, Model 21 with both types.
        const QString seis = pdfParaTexto(pasta + u("/modelo-06.pdf"));
        EXPECT_TRUE(seis.contains(u("Conta Bancária nº: 12.345-6"))) << seis.toStdString();
        // At least two reconciliation pages: in the folder run, Model 6 covers every account of
        // the entity.
        EXPECT_GE(seis.count(u("CONCILIAÇÃO BANCÁRIA")), 2) << seis.toStdString();
        EXPECT_TRUE(pdfParaTexto(pasta + u("/modelo-21.pdf"))
                        .contains(u("DEMONSTRATIVO MENSAL DAS OPERAÇÕES")));
    }

    // A model that fails does not stop the others; the status is the worst.
    out.clear();
    // The same folder is written again with an invalid exercise. out is cleared but err is not,
    // because these checks read only standard output, where the failure is reported in the table.
    const int falha =
        cli::run({u("anexos"), u("--mes"), u("03"), u("--entidade"), u("1"), u("--exercicio"),
                  u("20x"), u("--pasta"), pasta, u("--config"), inst.folder()},
                 o, e);
    o.flush();
    // The run ends Stopped, yet "quadro-A.pdf", the last file of the list, is still reported, so
    // the models after the failing one ran.
    EXPECT_EQ(falha, cli::Stopped);
    EXPECT_TRUE(out.contains(u("Informe um Ano de Exercicio Válido"))) << out.toStdString();
    EXPECT_TRUE(out.contains(u("quadro-A.pdf"))) << out.toStdString();
}

// runCli returns the exit code together with both output streams.
TEST_F(AnexoCli, ListsTheBankAccountsAndTheLinks)
{
    const test::CliResult contas = test::runCli(
        {u("contas-bancarias"), u("--entidade"), u("1"), u("--config"), inst.folder()});
    EXPECT_EQ(contas.code, cli::Success) << contas.err.toStdString();
    // The newlines anchor the row: account 5678, entity 1 and FUNDEB as one line with columns
    // separated by spaces.
    EXPECT_TRUE(contas.out.contains(QRegularExpression(u("\n5678 +1 +FUNDEB\n"))))
        << contas.out.toStdString();
    // Entity 3 has no accounts; the notice goes to standard output. The exit code is not checked.
    const test::CliResult nenhuma = test::runCli(
        {u("contas-bancarias"), u("--entidade"), u("3"), u("--config"), inst.folder()});
    EXPECT_TRUE(nenhuma.out.contains(u("Nenhuma Conta Encontrada"))) << nenhuma.out.toStdString();

    // Groups and codes print one per line: the group line "002   EDUCAÇÃO" followed by its code
    // line.
    const test::CliResult vinculos = test::runCli({u("vinculos"), u("--config"), inst.folder()});
    EXPECT_EQ(vinculos.code, cli::Success) << vinculos.err.toStdString();
    EXPECT_TRUE(vinculos.out.contains(u("002   EDUCAÇÃO\n002 010   FUNDEB 60%")))
        << vinculos.out.toStdString();
}

// A statement whose given lines no longer reach the stock's value is printed
// as given, the warning on standard error; one that adds up prints none.
TEST_F(AnexoCli, Model21WarnsOnStandardErrorWhenTheLinesMissTheStock)
{
    // comum holds the options shared by both runs; each run adds only the edited lines.
    const QString pdf = inst.folder() + u("modelo-21.pdf");
    const QStringList comum{u("21"),         u("--tipo"), u("ambos"), u("--mes"), u("03"),
                            u("--entidade"), u("1"),      u("--pdf"), pdf};
    // The donation raises the entries while the stock value stays put. The PDF must still be
    // written and the run must succeed.
    EXPECT_EQ(roda(comum + QStringList{u("--doacoes"), u("1.000,50")}), cli::Success)
        << err.toStdString();
    // The exact text: the "Aviso: " prefix, then the warning. Here 2.230,30 + 1.000,50 = 3.230,80
    // and the difference is +1.000,50, ended by a newline.
    EXPECT_EQ(err, u("Aviso: O demonstrativo não fecha: \"03 - SOMA ENTRADAS\" menos \"05 - SOMA "
                     "SAIDAS\" dá R$ 3.230,80, mas \"06 - VALORES EM ESTOQUE\" traz o valor do "
                     "estoque, R$ 2.230,30. Diferença: R$ 1.000,50 a mais nas linhas "
                     "editadas.\n"));
    EXPECT_TRUE(QFile::exists(pdf));

    // The same amount added to both entries and exits leaves the difference at zero. Since roda
    // clears err, the empty string means this run wrote no warning.
    EXPECT_EQ(
        roda(comum + QStringList{u("--doacoes"), u("1.000,50"), u("--baixas"), u("1.000,50")}),
        cli::Success);
    EXPECT_EQ(err, QString());
}
