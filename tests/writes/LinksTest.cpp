// No output follows a link it did not expect: the month folder reached
// through a link is refused naming it; a link planted for the error log,
// the CSV or the PDF is replaced, never written through, and a dangling
// link's target is never created; `verificar` reports a link in the folder
// and does not read it.

#include "support/ArquivosTeste.h"
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/RunCli.h"

#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tcerj;

using test::grava;
using test::ler;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        saida = inst.folder() + u("saida/");
        outraPasta = inst.folder() + u("de-outro-usuario/");
        QDir().mkpath(saida);
        QDir().mkpath(outraPasta);
        vitima = outraPasta + u("vitima.txt");
        grava(vitima, "NAO MEXER");
    }
    test::CliResult gerar(const QStringList &extra = {}) const
    {
        return test::runCli(QStringList{u("gerar"), u("--config"), inst.folder(), u("--mes"),
                                        u("03"), u("--entidade"), u("1"), u("--pasta"), saida,
                                        u("--arquivos"), u("EMPENHO.TXT")} +
                            extra);
    }

    test::TestInstallation inst{
        {QStringLiteral("sample-2013.sql"), QStringLiteral("sample-2013-execucao.sql")}};
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    QString saida, outraPasta, vitima;
};

TEST_F(Links, AMonthFolderReachedThroughALinkIsRefused)
{
    const QString mensal = saida + u("MENSAL (03 - Março)");
    ASSERT_TRUE(QFile::link(QDir::cleanPath(outraPasta), mensal));
    const test::CliResult r = gerar();
    EXPECT_EQ(r.code, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("link simbólico"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(mensal))) << r.err.toStdString();
    EXPECT_EQ(QDir(outraPasta).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{u("vitima.txt")});
}

TEST_F(Links, LinksPlantedForTheLogTheCsvAndThePdfAreReplaced)
{
    const QString log = inst.folder() + u("LOG_ERROS.XML");
    const QString csv = saida + u("erros.csv");
    const QString pdf = saida + u("erros.pdf");
    const QString pendente = outraPasta + u("criado.pdf");
    QFile::remove(log);
    ASSERT_TRUE(QFile::link(vitima, log));
    ASSERT_TRUE(QFile::link(vitima, csv));
    ASSERT_TRUE(QFile::link(pendente, pdf));
    const test::CliResult r = gerar({u("--erros-csv"), csv, u("--relatorio-erros"), pdf});
    EXPECT_EQ(r.code, cli::DataErrors) << r.err.toStdString();
    EXPECT_EQ(ler(vitima), QByteArray("NAO MEXER"));
    EXPECT_FALSE(QFileInfo::exists(pendente));
    for (const QString &a : {log, csv, pdf}) {
        EXPECT_FALSE(QFileInfo(a).isSymLink()) << a.toStdString();
        EXPECT_GT(QFileInfo(a).size(), 100) << a.toStdString();
    }
}

// A file of the month that is a link to a file elsewhere is a finding; what
// it points to is never read (its "records" give no finding of their own).
TEST_F(Links, VerificarReportsALinkAndDoesNotReadIt)
{
    const QString mensal = saida + u("MENSAL (03 - Março)/");
    ASSERT_EQ(gerar().code, cli::DataErrors);
    grava(vitima, "SEGREDO DE OUTRO USUARIO\r\n");
    ASSERT_TRUE(QFile::link(vitima, mensal + u("Orgao.txt")));
    const test::CliResult r = test::runCli({u("verificar"), mensal});
    EXPECT_EQ(r.code, cli::DataErrors) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u("Orgao.txt: não é um arquivo comum \"link simbólico para ") +
                               QDir::toNativeSeparators(vitima) +
                               u("\"; esperado: arquivo comum dentro da pasta; não foi lido")))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(u("Orgao.txt linha"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(u("SEGREDO"))) << r.out.toStdString();

    // Only links: reported, not "no SIGFIS file".
    const QString soLinks = saida + u("MENSAL-04-2013/");
    QDir().mkpath(soLinks);
    ASSERT_TRUE(QFile::link(vitima, soLinks + u("Empenho.txt")));
    const test::CliResult l = test::runCli({u("verificar"), soLinks});
    EXPECT_EQ(l.code, cli::DataErrors) << l.err.toStdString();
    EXPECT_TRUE(l.out.contains(u("Empenho.txt: não é um arquivo comum"))) << l.out.toStdString();
}

} // namespace
