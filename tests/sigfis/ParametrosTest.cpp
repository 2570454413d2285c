/*
 * Tests the generation parameters file. LeParametros gives defaults when the file is missing.
 * EntradaDe turns the parameters into a run's input. GRAVA_PARAMETROS writes the parameters back
 * while keeping keys of the file that the parameters don't hold, and reading the file again
 * returns what was written.
 */
#include "sigfis/Parametros.h"
#include "support/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj::sigfis;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(Parametros, DefaultsWithoutAFile)
{
    QTemporaryDir dir;
    // The path names a file in an empty temporary folder, so every value comes from the defaults.
    const ParametrosGeracao p = LeParametros(dir.filePath(u("TCERJPARAM.INI")));
    EXPECT_EQ(p.comboMes, -1);
    EXPECT_TRUE(p.nome.isEmpty());
    EXPECT_FALSE(p.cheio);
    EXPECT_TRUE(p.relaciona);
    EXPECT_TRUE(p.contaContMes);
    const EntradaGeracao e = EntradaDe(p);
    EXPECT_EQ(e.mes, 0);
    EXPECT_FALSE(e.somentePreenchidos);
    EXPECT_TRUE(e.relaciona);
    EXPECT_TRUE(e.contaContMes);
    EXPECT_FALSE(e.semLicitacao);
}

TEST(Parametros, WrittenAndReadBackKeepingTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u("TCERJPARAM.INI"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds a key that the parameters don't hold and a lowercase key, with CRLF line
        // ends, so the write below must keep the first and read the second.
        f.write("[PCERJ]\r\nZERAR_CONCILIA=N\r\nrelaciona=false\r\n");
    }
    EXPECT_FALSE(LeParametros(arquivo).relaciona); // any letter case

    ParametrosGeracao p;
    p.nome = u("JOSÉ D'ÁVILA");
    p.cpf = u("52998224725");
    p.data = u("01/01/2013");
    p.caminho = u("C:\\SIGFIS\\");
    p.unidade = u("1701");
    p.codEnt = u("1");
    p.nomeEnt = u("PREFEITURA");
    p.comboMes = 2;
    p.cheio = true;
    p.relaciona = false;
    p.contaContMes = true;
    QString erro;
    // Writing over the existing file must leave ZERAR_CONCILIA=N in place, and booleans come out
    // as True.
    ASSERT_TRUE(GRAVA_PARAMETROS(arquivo, p, &erro)) << erro.toStdString();

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("ZERAR_CONCILIA=N"));
    EXPECT_TRUE(bytes.contains("CHEIO=True"));
    EXPECT_TRUE(bytes.contains("CONTACONTMES=True"));
    EXPECT_TRUE(bytes.contains("COMBOMES=2"));
    EXPECT_TRUE(bytes.contains("NOME=JOS\xC9 D'\xC1VILA")); // Windows-1252

    const ParametrosGeracao lido = LeParametros(arquivo);
    EXPECT_EQ(lido.nome, p.nome);
    EXPECT_EQ(lido.caminho, p.caminho);
    EXPECT_EQ(lido.comboMes, 2);
    EXPECT_TRUE(lido.cheio);
    EXPECT_FALSE(lido.relaciona);
    // comboMes 2 gives month 3 here and comboMes -1 gives month 0 above, so the month is the combo
    // index plus one.
    EXPECT_EQ(EntradaDe(lido).mes, 3);
}
