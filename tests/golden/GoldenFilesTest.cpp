/*
 * Builds a test installation from the sample data files, runs one Geracao for the sample entry and
 * compares each file it wrote, line by line, with the March 2013 references. When
 * TCERJ_UPDATE_GOLDEN is set, the references are replaced by the new files and the test is skipped
 * instead of compared.
 */
#include "config/Sessao.h"
#include "sigfis/Geracao.h"
#include "support/Execucao.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;

// The files of March 2013 for entity 1 of the sample municipality, compared
// byte for byte with the references in tests/fixtures/golden/. After a
// deliberate change of a layout, scripts/update-golden writes new references;
// read their diff before committing them.
TEST(GoldenFiles, March2013OfTheSampleMunicipality)
{
    // Every sample data file, in the order the demo installation loads them.
    const QStringList dados = test::arquivosAmostra();
    ASSERT_FALSE(dados.isEmpty());
    test::TestInstallation inst{dados};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    Sessao sessao;
    ASSERT_TRUE(sessao.abre());

    EntradaGeracao entrada = test::entradaDaAmostra(inst.folder());
    entrada.dataMandato = QStringLiteral("01/01/2013");
    const PastasGeracao pastas{inst.dataFolder(), inst.tabdefFolder(), inst.folder()};
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.executa();
    // A fatal error of the run ends the test before any file is compared.
    ASSERT_TRUE(g.erroFatal().isEmpty()) << g.erroFatal().toStdString();

    const QDir gerados(g.caminhoArquivos());
    const QDir referencias(test::fixturesDir() + QStringLiteral("/golden/MENSAL-03-2013"));
    const QStringList arquivos = gerados.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty());

    // The old references are removed first, so a file the run no longer writes does not remain
    // among them.
    if (qEnvironmentVariableIsSet("TCERJ_UPDATE_GOLDEN")) {
        QDir().mkpath(referencias.path());
        for (const QString &velho : referencias.entryList(QDir::Files))
            QFile::remove(referencias.filePath(velho));
        for (const QString &a : arquivos)
            ASSERT_TRUE(QFile::copy(gerados.filePath(a), referencias.filePath(a)));
        GTEST_SKIP() << "references written to " << referencias.path().toStdString();
    }

    // Both folders must hold the same file names, listed in name order.
    EXPECT_EQ(arquivos, referencias.entryList(QDir::Files, QDir::Name));
    for (const QString &a : arquivos) {
        QFile novo(gerados.filePath(a)), ref(referencias.filePath(a));
        ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ref.open(QIODevice::ReadOnly)) << a.toStdString();
        // Splitting on LF means a trailing CR stays part of each line, so line endings are
        // compared too. A mismatch names the file and the line, counted from 1.
        const QList<QByteArray> linhasNovas = novo.readAll().split('\n');
        const QList<QByteArray> linhasRef = ref.readAll().split('\n');
        EXPECT_EQ(linhasNovas.size(), linhasRef.size()) << a.toStdString();
        // Lines are compared up to the shorter file; the size check above reports any extra lines.
        for (qsizetype i = 0; i < std::min(linhasNovas.size(), linhasRef.size()); ++i)
            EXPECT_EQ(linhasNovas[i], linhasRef[i]) << a.toStdString() << " line " << i + 1;
    }
}
