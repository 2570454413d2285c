#include "config/Configuracoes.h"
#include "config/Configuration.h"
#include "config/IniFile.h"
#include "support/FixtureDatabase.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;

// Each key is declared once: no two rows name the same key of the same file.
TEST(Configuracoes, EachKeyIsDeclaredOnce)
{
    QSet<QString> vistas;
    for (const configuracao::Chave *c : configuracao::chaves()) {
        const QString id =
            QString::number(int(c->arquivo)) + u'/' + c->secao.toUpper() + u'/' + c->nome.toUpper();
        EXPECT_FALSE(vistas.contains(id)) << id.toStdString();
        vistas.insert(id);
    }
}

// The environment comes first, then the file, then the default; an empty key
// reads as its default.
TEST(Configuracoes, EnvironmentThenFileThenDefault)
{
    test::ensureCoreApplication();
    QTemporaryDir dir(test::testWorkDir() + QStringLiteral("/cfg-XXXXXX"));
    QFile f(dir.filePath(QStringLiteral("KELM.INI")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[KELM]\r\nAno=2013\r\nSO_Servidor=\r\nUsuario_Banco=OUTRO\r\n");
    f.close();
    setConfigurationFolder(dir.path());

    EXPECT_EQ(configuracao::le(configuracao::ano), QStringLiteral("2013"));
    EXPECT_EQ(configuracao::le(configuracao::soServidor), QStringLiteral("WINDOWS"));
    EXPECT_EQ(configuracao::le(configuracao::senhaBanco), QStringLiteral("vuko"));
    EXPECT_EQ(configuracao::le(configuracao::usuarioBanco), QStringLiteral("OUTRO"));
    qputenv("TCERJ_DB_USER", "DO_AMBIENTE");
    EXPECT_EQ(configuracao::le(configuracao::usuarioBanco), QStringLiteral("DO_AMBIENTE"));
    qunsetenv("TCERJ_DB_USER");

    setConfigurationFolder(QString());
}
