// "sigfis importar-planilha" on a test installation.
#include "support/FixtureDatabase.h"
#include "support/ListasImportadas.h"
#include "support/RunCli.h"
#include "support/TestSupport.h"

#include "cli/SigfisCli.h"
#include "config/Sessao.h"
#include "datapacket/DataPacket.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;

// Both runs share one installation: first a workbook that imports, then a file that is not a
// workbook, which must stop with the cancel message.
TEST(ImportarPlanilhaCli, WritesTheListsOrStopsWithTheMessage)
{
    test::ensureCoreApplication();
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    // The lambda writes the command's two streams into strings the caller owns; it flushes them
    // before returning so their text is in those strings when the checks read them.
    auto run = [&](const QString &arquivo, QString *out, QString *err) {
        QTextStream o(out), e(err);
        const int code = cli::run({QStringLiteral("importar-planilha"), arquivo,
                                   QStringLiteral("--config"), inst.folder()},
                                  o, e);
        o.flush();
        e.flush();
        return code;
    };
    QString out, err;
    EXPECT_EQ(run(test::fixturesDir() + QStringLiteral("/workbooks/listas-tce.ods"), &out, &err),
              cli::Success)
        << err.toStdString();
    EXPECT_TRUE(out.endsWith(QStringLiteral("Arquivos Gerados Com Sucesso!\n")));
    DataPacket plano;
    ASSERT_TRUE(plano.loadFromFile(inst.dataFolder() + QStringLiteral("PLANO_CONTAS_RJ.XML")));
    EXPECT_EQ(plano.rowCount(), 5);
    // If the file cannot be opened, the result is an empty array, so the check below fails instead
    // of the test aborting.
    const QByteArray fontes = [&] {
        QFile f(inst.tabdefFolder() + QStringLiteral("FONTE_RECURSO_RJ_2013.XML"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(fontes.contains("Recursos Ordinários"));

    // Only out is cleared. err keeps the text of the first run, and the second run's message is
    // checked at its end.
    out.clear();
    // The installation's own KELM.INI is passed where a workbook is expected, and the command must
    // answer cli::Stopped.
    EXPECT_EQ(run(inst.folder() + QStringLiteral("KELM.INI"), &out, &err), cli::Stopped);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.endsWith(QStringLiteral("Importação Cancelada!!!\n"))) << err.toStdString();
}

// After the files, what the import changed, as the importer window shows
// it: the codes added and removed per list and the relationships left
// pointing at codes that no longer exist; the success message last.
TEST(ImportarPlanilhaCli, PrintsWhatTheImportChanged)
{
    test::ensureCoreApplication();
    test::TestInstallation inst{test::arquivosAmostra()};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    {
        limpaTerminacao();
        // The session and its connection exist only inside this block, so they end before the
        // command runs.
        Sessao sessao;
        QString erro;
        ASSERT_TRUE(sessao.abre(&erro)) << erro.toStdString();
        test::gravaListasAntesDaImportacao(inst.tabdefFolder(), inst.dataFolder());
        test::preparaRelacionamentos(sessao.conexao());
    }
    const test::CliResult r =
        test::runCli({QStringLiteral("importar-planilha"),
                      test::fixturesDir() + QStringLiteral("/workbooks/listas-tce.xls"),
                      QStringLiteral("--config"), inst.folder()});
    ASSERT_EQ(r.code, cli::Success) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Splitting on the final newline leaves an empty last element, which is taken off first, then
    // the success line.
    QStringList linhas = r.out.split(u'\n');
    ASSERT_EQ(linhas.takeLast(), QString());
    ASSERT_EQ(linhas.takeLast(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    const QStringList resumo = test::resumoDaImportacao();
    // This guard keeps mid() below from being asked for more lines than exist.
    ASSERT_GE(linhas.size(), resumo.size());
    EXPECT_EQ(linhas.mid(linhas.size() - resumo.size()), resumo) << r.out.toStdString();
    // For example, a 10-line summary means 16 lines come before the success message.
    EXPECT_EQ(linhas.size(), resumo.size() + 6); // the six files written
}
