// "sigfis gerar --comparar-com PASTA": the month written, then compared with
// the copy given.

#include "cli/SigfisCli.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Comparacao.h"
#include "sigfis/Layout.h"
#include "support/ArquivosTeste.h"
#include "support/FixtureDatabase.h"
#include "support/RunCli.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;

TEST(GerarCompararCom, PrintsTheSummaryAgainstTheCopyAfterTheRun)
{
    // The installation is built from the sample-2013.sql fixture, and the ASSERT ends the test at
    // once, with the installation's own error text, if that setup failed.
    test::TestInstallation inst{{QStringLiteral("sample-2013.sql")}};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    // TCERJPARAM.INI is written with CRLF line ends before any run, so all three runs below read
    // the same [PCERJ] values from the data folder.
    test::grava(inst.dataFolder() + QStringLiteral("TCERJPARAM.INI"),
                "[PCERJ]\r\nNOME=FULANO\r\nCPF=52998224725\r\nDATA=01/01/2013\r\n"
                "UNIDADE=1701\r\nCOD_ENT=1\r\nCOMBOMES=2\r\n");
    const QString saida = inst.folder() + QStringLiteral("saida/");
    QDir().mkpath(saida);
    // This is the folder name the runs are expected to produce for --mes 03. The first check
    // depends on it not existing yet.
    const QString mensal = saida + QStringLiteral("MENSAL (03 - Março)");
    // Every run shares the configuration, month 03, entity 1, the output folder and the same two
    // files. `extra` is appended after these fixed arguments.
    const auto gerar = [&](const QStringList &extra) {
        return test::runCli(QStringList{"gerar", "--config", inst.folder(), "--mes", "03",
                                        "--entidade", "1", "--pasta", saida, "--arquivos",
                                        "ORGAO.TXT,UNIDORCA.TXT"} +
                            extra);
    };

    // A copy that cannot be read stops the tool before anything is written.
    test::CliResult r = gerar({"--comparar-com", inst.folder() + QStringLiteral("nada")});
    EXPECT_EQ(r.code, cli::Stopped);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não existe"))) << r.err.toStdString();
    // The month folder is still absent, which shows the unreadable copy was rejected before any
    // output was written.
    EXPECT_FALSE(QFileInfo::exists(mensal));

    // The month as sent, with the name of an organ since corrected.
    r = gerar({});
    // This is an ASSERT rather than an EXPECT because the copy below needs the month folder to
    // exist.
    ASSERT_EQ(r.code, cli::Success) << r.err.toStdString();
    const QString enviada = inst.folder() + QStringLiteral("enviada");
    QDir().mkpath(enviada);
    // The month's files are copied flat into `enviada`. QFile::copy fails when the target already
    // exists, so that folder has to start empty.
    for (const QString &a : QDir(mensal).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(mensal + u'/' + a, enviada + u'/' + a));
    const Layout &orgao = Arquivos().busca(QStringLiteral("ORGAO.TXT"))->layout();
    const Campo *nome = CampoDaChave(orgao, QStringLiteral("NOME"));
    QByteArray bytes = test::ler(enviada + QStringLiteral("/Orgao.txt"));
    // `posicao` is 1-based, hence the -1. For example, a field at posicao 10 with largura 5 has
    // bytes 9 to 13 removed, and the formatted old name is inserted in their place.
    bytes.replace(nome->posicao - 1, nome->largura,
                  FormataCampo(*nome, QStringLiteral("SECRETARIA ANTIGA")).toLatin1());
    test::grava(enviada + QStringLiteral("/Orgao.txt"), bytes);

    // The new month carries the current organ name while the copy carries the old one, so
    // ORGAO.TXT differs and UNIDORCA.TXT does not.
    r = gerar({"--comparar-com", enviada});
    EXPECT_EQ(r.code, cli::Success) << r.err.toStdString();
    // Only the text from the heading onward is searched, so output printed earlier in the run
    // cannot satisfy the checks.
    const qsizetype comparacao = r.out.indexOf(QStringLiteral("Comparação com "));
    ASSERT_GE(comparacao, 0) << r.out.toStdString();
    const QString resumo = r.out.mid(comparacao);
    // The backreference \1 requires the second number to repeat the first. The last three columns
    // must read 0, 0 and 1.
    EXPECT_TRUE(resumo.contains(
        QRegularExpression(QStringLiteral("\nORGAO.TXT +(\\d+) +\\1 +(\\d+) +0 +0 +1\n"))))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("2 arquivo(s) comparado(s): 1 com diferenças")))
        << resumo.toStdString();
}
