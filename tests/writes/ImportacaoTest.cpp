// The importer replaces its six lists as one step: a full disk or a rename
// that fails leaves every list as it was and says so; a list planted as a
// link is replaced, never written through.

#include "support/ArquivosTeste.h"
#include "support/DiscoPequeno.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include "registers/ImportaPlanilha.h"
#include "util/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace tcerj;

using test::grava;
using test::ler;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Five lists live under TD and one under D. PLANO_CONTAS_RJ.XML appears in both, so each entry is
// a path relative to raiz_.
const QStringList kListas = {
    u("TD/ESP_RECEITA_RJ_2013.XML"),         u("TD/ESP_DESPESA_RJ_2013.XML"),
    u("TD/FONTE_RECURSO_RJ_2013.XML"),       u("TD/PLANO_CONTAS_RJ.XML"),
    u("TD/CONFIG_PLANO_CONTAS_RJ_2013.XML"), u("D/PLANO_CONTAS_RJ.XML")};

QString planilha()
{
    return test::fixturesDir() + u("/workbooks/listas-tce.xlsx");
}

// The helpers all read raiz_, so preparaListas must run before listas, importa or
// arquivosNasPastas.
class Importacao : public ::testing::Test {
protected:
    void SetUp() override { test::guiApplication(); }
    void TearDown() override { ArquivoNovo::defineFalha({}); }

    // The two folders under `raiz`, each list there with an older content
    // of its own (all but `semAnterior`, which is missing).
    void preparaListas(const QString &raiz, const QString &semAnterior = QString())
    {
        raiz_ = raiz;
        QDir(raiz).mkpath(u("TD"));
        QDir(raiz).mkpath(u("D"));
        // Each older content carries its own path, so a swapped or rewritten list shows up in the
        // comparison.
        for (const QString &l : kListas)
            if (l != semAnterior)
                grava(raiz + l, "ANTIGO " + l.toLatin1());
        // The snapshot that every failing import must leave unchanged.
        antes_ = listas();
    }
    QMap<QString, QByteArray> listas() const
    {
        QMap<QString, QByteArray> m;
        for (const QString &l : kListas)
            m.insert(l, ler(raiz_ + l));
        return m;
    }
    ResultadoImportacao importa() const
    {
        // TD/ and D/ are passed as separate folders.
        return importaPlanilha(planilha(), raiz_ + u("TD/"), raiz_ + u("D/"));
    }
    // Only the lists are in the folders: nothing half written, no copy kept.
    int arquivosNasPastas() const
    {
        // Hidden and system entries are counted too, so a leftover temporary or backup copy raises
        // the count.
        return int(
            QDir(raiz_ + u("TD")).entryList(QDir::Files | QDir::Hidden | QDir::System).size() +
            QDir(raiz_ + u("D")).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
    }

    QString raiz_;
    QMap<QString, QByteArray> antes_;
};

TEST_F(Importacao, ARenameThatFailsPutsEveryListBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ESP_DESPESA had no older list: putting back removes the new one.
    preparaListas(dir.path() + u("/"), u("TD/ESP_DESPESA_RJ_2013.XML"));
    // Each pass makes the rename of a different list fail, at several positions in the six.
    for (const QString &falha :
         {u("TD/ESP_RECEITA_RJ_2013.XML"), u("TD/FONTE_RECURSO_RJ_2013.XML"),
          u("D/PLANO_CONTAS_RJ.XML"), u("TD/CONFIG_PLANO_CONTAS_RJ_2013.XML")}) {
        // raiz_ ends with "/", and the destination the hook receives may be spelled differently.
        // Both sides are normalized with cleanPath before comparing.
        const QString alvo = QDir::cleanPath(raiz_ + falha);
        ArquivoNovo::defineFalha([alvo](const QString &destino, ArquivoNovo::Etapa etapa, qint64) {
            return etapa == ArquivoNovo::Etapa::Substituicao && QDir::cleanPath(destino) == alvo
                       ? EACCES
                       : 0;
        });
        const ResultadoImportacao r = importa();
        EXPECT_FALSE(r.ok) << falha.toStdString();
        EXPECT_TRUE(r.mensagem.contains(u("Nenhuma lista foi alterada.")))
            << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.endsWith(u("Importação Cancelada!!!")));
        EXPECT_EQ(listas(), antes_) << falha.toStdString();
        // Five, because ESP_DESPESA had no older list and putting back removes the new one.
        EXPECT_EQ(arquivosNasPastas(), 5) << falha.toStdString();
    }
    ArquivoNovo::defineFalha({});
    // With the hook cleared, the same import replaces all six lists with XML and leaves six files.
    const ResultadoImportacao r = importa();
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    for (const QString &l : kListas)
        EXPECT_TRUE(ler(raiz_ + l).startsWith("<?xml")) << l.toStdString();
    EXPECT_EQ(arquivosNasPastas(), 6);
}

TEST_F(Importacao, AFullDiskChangesNoList)
{
    test::DiscoPequeno disco;
    if (!disco.ok())
        GTEST_SKIP() << disco.motivo().toStdString();
    preparaListas(disco.pasta());
    // All six lists had older files here, so six files are expected afterwards.
    ASSERT_TRUE(disco.enche(4096));
    const ResultadoImportacao r = importa();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(u("disco cheio"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(u("Nenhuma lista foi alterada."))) << r.mensagem.toStdString();
    EXPECT_EQ(listas(), antes_);
    EXPECT_EQ(arquivosNasPastas(), 6);
}

TEST_F(Importacao, AListPlantedAsALinkIsReplacedNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    preparaListas(dir.path() + u("/"));
    const QString vitima = raiz_ + u("vitima.xml");
    grava(vitima, "NAO MEXER");
    const QString lista = raiz_ + u("TD/ESP_RECEITA_RJ_2013.XML");
    const QString pendente = raiz_ + u("nao-existe.xml");
    // Two lists are replaced by links: one to an existing file and one dangling.
    QFile::remove(lista);
    QFile::remove(raiz_ + u("D/PLANO_CONTAS_RJ.XML"));
    ASSERT_TRUE(QFile::link(vitima, lista));
    ASSERT_TRUE(QFile::link(pendente, raiz_ + u("D/PLANO_CONTAS_RJ.XML")));
    const ResultadoImportacao r = importa();
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(ler(vitima), QByteArray("NAO MEXER"));
    // The dangling link's target must not be created, and the list becomes a real file in its
    // place.
    EXPECT_FALSE(QFileInfo::exists(pendente));
    EXPECT_FALSE(QFileInfo(lista).isSymLink());
    EXPECT_TRUE(ler(lista).startsWith("<?xml"));
}

} // namespace
