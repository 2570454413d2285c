// Every file the system writes, on a disk that fills in the middle of it (a
// small file system of the test's own) and on one whose sync fails: the
// older file stays whole, the failure is told ("disco cheio"), and the tool
// ends with 2. Never a cut file reported as written.

#include "support/ArquivosTeste.h"
#include "support/DiscoPequeno.h"
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/RunCli.h"
#include "support/TestSupport.h"

#include "annexes/Modelos.h"
#include "config/IniFile.h"
#include "registers/ImportaPlanilha.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/ArquivoSaida.h"
#include "sigfis/LogErros.h"
#include "sigfis/RelatorioErros.h"
#include "util/Gravacao.h"
#include "util/Messages.h"
#include "util/report/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

using namespace tcerj;

using test::conteudo;
using test::grava;
using test::ler;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// An error log of a large month: far more than the disk has room for.
std::vector<sigfis::LinhaErro> muitosErros()
{
    // The log has 300 lines, each with long texts. Every writer below fed from it produces far
    // more than the room left on the small disk.
    std::vector<sigfis::LinhaErro> erros;
    for (int i = 1; i <= 300; ++i)
        erros.push_back(
            {i, u("E"), u("EMPENHO"), QStringLiteral("%1/2013").arg(i),
             u("CPF/CNPJ do credor inválido no empenho de número ") + QString::number(i),
             u("Corrija o documento do credor no cadastro de fornecedores.")});
    return erros;
}

// Each writer of the system: writes its file to `arquivo`, the empty text
// or why not.
struct Escritor {
    const char *nome;
    const char *arquivo;
    std::function<QString(const QString &arquivo)> escreve;
};

// One entry per writer. Each lambda turns its writer's bool and error out-parameter into the
// single text the tests compare.
std::vector<Escritor> escritores()
{
    return {
        {"log de erros", "LOG_ERROS.XML",
         [](const QString &a) {
             QString erro;
             return sigfis::SalvaLogErros(a, muitosErros(), &erro) ? QString() : erro;
         }},
        {"CSV", "erros.csv",
         [](const QString &a) {
             QString erro;
             return sigfis::SalvaLogErrosCsv(a, muitosErros(), &erro) ? QString() : erro;
         }},
        {"PDF", "erros.pdf",
         [](const QString &a) {
             QString erro;
             // The report is laid out first and then painted to PDF. writePdf is the step that
             // touches the disk.
             const report::Document d = report::layOut(sigfis::RelatorioErros(
                 {u("PREFEITURA"), u("RUA"), u("00000000000191"), u("2013")}, muitosErros()));
             return report::writePdf(d, a, &erro) ? QString() : erro;
         }},
        {"INI", "TCERJPARAM.INI",
         [](const QString &a) {
             IniFile ini(a);
             // 4000 keys make the INI larger than the room left.
             for (int i = 0; i < 4000; ++i)
                 ini.setValue(u("PCERJ"), QStringLiteral("CHAVE%1").arg(i), u("VALOR"));
             QString erro;
             return ini.save(&erro) ? QString() : erro;
         }},
        {"modelo", "TCERJMODELO17.txt",
         [](const QString &a) {
             QString erro;
             return anexos::GravaJustificativaModelo17(
                        a, QStringList(4000, u("Justificativa do ano.")), &erro)
                        ? QString()
                        : erro;
         }},
        {"arquivo SIGFIS", "Empenho.txt",
         [](const QString &a) {
             // ArquivoSaida is used in the order prepara, then escreveRegistro per record, then
             // conclui. After any false, erro() holds the reason, and the lambda returns it at
             // once.
             sigfis::ArquivoSaida s;
             if (!s.prepara(a))
                 return s.erro();
             for (int i = 0; i < 4000; ++i)
                 if (!s.escreveRegistro(QString(120, QLatin1Char('9'))))
                     return s.erro();
             return s.conclui() ? QString() : s.erro();
         }},
    };
}

// TearDown clears the failure hook so a failing case cannot leak into the next test.
class DiscoCheio : public ::testing::Test {
protected:
    void SetUp() override { test::guiApplication(); }
    void TearDown() override { ArquivoNovo::defineFalha({}); }
    RecordingMessages mensagens;
    // escopo is declared after mensagens, so the recorder exists before it is installed for the
    // fixture's lifetime.
    ScopedMessages escopo{&mensagens};
};

TEST_F(DiscoCheio, EveryWriterKeepsTheOlderFileWhenTheDiskFills)
{
    test::DiscoPequeno disco;
    // Without a small file system of its own the scenario cannot be staged, so the test is
    // skipped.
    if (!disco.ok())
        GTEST_SKIP() << disco.motivo().toStdString();
    for (const Escritor &e : escritores()) {
        const QString alvo = disco.pasta() + QLatin1String(e.arquivo);
        grava(alvo, "ANTIGO");
        // The 16 * 1024 passed to enche is the size each whole file is later required to exceed.
        ASSERT_TRUE(disco.enche(16 * 1024)) << e.nome;
        const QString erro = e.escreve(alvo);
        EXPECT_TRUE(erro.contains(u("disco cheio"))) << e.nome << ": " << erro.toStdString();
        EXPECT_EQ(ler(alvo), QByteArray("ANTIGO")) << e.nome;
        // Only the filler and the target may remain, so no temporary file is left behind.
        EXPECT_EQ(conteudo(disco.pasta()), (QStringList{u(".enchimento"), u(e.arquivo)})) << e.nome;
        // With room, the same writer writes its whole file.
        disco.esvazia();
        // After esvazia the same writer must succeed, which shows the failure came from the lack
        // of room.
        EXPECT_EQ(e.escreve(alvo), QString()) << e.nome;
        EXPECT_GT(ler(alvo).size(), 16 * 1024) << e.nome;
        // Removed so the next writer starts from a fresh "ANTIGO".
        QFile::remove(alvo);
    }
}

// A sync that fails (the disk said "written" but could not keep it) is a
// failure too, for every writer.
TEST_F(DiscoCheio, EveryWriterTrustsOnlyASyncedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the Sincronia step fails, with EIO. Every write succeeds, yet each writer must still
    // report the error and keep the older file.
    ArquivoNovo::defineFalha([](const QString &, ArquivoNovo::Etapa etapa, qint64) {
        return etapa == ArquivoNovo::Etapa::Sincronia ? EIO : 0;
    });
    for (const Escritor &e : escritores()) {
        const QString alvo = dir.filePath(QLatin1String(e.arquivo));
        grava(alvo, "ANTIGO");
        const QString erro = e.escreve(alvo);
        EXPECT_TRUE(erro.contains(u("erro de entrada e saída")))
            << e.nome << ": " << erro.toStdString();
        EXPECT_EQ(ler(alvo), QByteArray("ANTIGO")) << e.nome;
        // A plain temporary folder here, so the target is the only entry expected.
        EXPECT_EQ(conteudo(dir.path()), QStringList{u(e.arquivo)}) << e.nome;
        QFile::remove(alvo);
    }
}

// The tool: the report, the CSV and an annex on a full disk end it with 2
// and the reason; the older files stay.
class DiscoCheioCli : public DiscoCheio {
protected:
    void SetUp() override
    {
        DiscoCheio::SetUp();
        // inst is built with the two SQL samples before SetUp runs. If it failed, the fixture
        // stops here.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        saida = inst.folder() + u("saida/");
        QDir().mkpath(saida);
    }
    test::TestInstallation inst{
        {QStringLiteral("sample-2013.sql"), QStringLiteral("sample-2013-execucao.sql")}};
    QString saida;
};

TEST_F(DiscoCheioCli, TheReportAndTheCsvOfARunOnAFullDiskExitTwo)
{
    test::DiscoPequeno disco;
    if (!disco.ok())
        GTEST_SKIP() << disco.motivo().toStdString();
    // Both options write the error report to the same alvo on an emptied disk, so each run reuses
    // the same setup.
    for (const char *opcao : {"--relatorio-erros", "--erros-csv"}) {
        const QString alvo = disco.pasta() + u("erros");
        grava(alvo, "ANTIGO");
        // enche(0) leaves no room to spare.
        ASSERT_TRUE(disco.enche(0));
        const test::CliResult r = test::runCli(
            {u("gerar"), u("--config"), inst.folder(), u("--mes"), u("03"), u("--entidade"), u("1"),
             u("--pasta"), saida, u("--arquivos"), u("EMPENHO.TXT"), u(opcao), alvo});
        // cli::Stopped is the ending with 2 that the comment above speaks of.
        EXPECT_EQ(r.code, cli::Stopped) << opcao << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u("disco cheio"))) << opcao << r.err.toStdString();
        // The standard output must never list alvo as written.
        EXPECT_FALSE(r.out.contains(alvo)) << opcao; // never told as written
        EXPECT_EQ(ler(alvo), QByteArray("ANTIGO")) << opcao;
        disco.esvazia();
    }
}

TEST_F(DiscoCheio, AnAnnexOnAFullDiskExitsTwo)
{
    test::DiscoPequeno disco;
    if (!disco.ok())
        GTEST_SKIP() << disco.motivo().toStdString();
    test::TestInstallation inst{test::arquivosAmostra()};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    // Anexo 2 needs the signature XML in the installation's data folder before it can produce a
    // PDF.
    ASSERT_TRUE(QFile::copy(test::fixturesDir() + u("/annexes/ASSINATURA_RELATORIO.XML"),
                            inst.dataFolder() + u("ASSINATURA_RELATORIO.XML")));
    const QString alvo = disco.pasta() + u("modelo2.pdf");
    grava(alvo, "ANTIGO");
    ASSERT_TRUE(disco.enche(4096));
    const test::CliResult r =
        test::runCli({u("anexo"), u("2"), u("--mes"), u("03"), u("--entidade"), u("1"), u("--pdf"),
                      alvo, u("--config"), inst.folder()});
    EXPECT_EQ(r.code, cli::Stopped) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u("disco cheio"))) << r.err.toStdString();
    EXPECT_EQ(ler(alvo), QByteArray("ANTIGO"));
    // Only the filler and the older PDF remain on the disk.
    EXPECT_EQ(conteudo(disco.pasta()), (QStringList{u(".enchimento"), u("modelo2.pdf")}));
}

} // namespace
