// "sigfis importar-planilha" on a test installation.
#include "support/FixtureDatabase.h"
#include "support/TestSupport.h"

#include "cli/SigfisCli.h"
#include "datapacket/DataPacket.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;

TEST(ImportarPlanilhaCli, WritesTheListsOrStopsWithTheMessage)
{
    test::ensureCoreApplication();
    test::TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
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
    const QByteArray fontes = [&] {
        QFile f(inst.tabdefFolder() + QStringLiteral("FONTE_RECURSO_RJ_2013.XML"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(fontes.contains("Recursos Ordinários"));

    out.clear();
    EXPECT_EQ(run(inst.folder() + QStringLiteral("KELM.INI"), &out, &err), cli::Stopped);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.endsWith(QStringLiteral("Importação Cancelada!!!\n"))) << err.toStdString();
}
