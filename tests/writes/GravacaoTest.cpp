// The one way the system writes a file: whole or not at all, never through a
// link, and a failure at any step (a write, the sync, the close, the rename)
// told as it is while the older file stays whole.

#include "support/ArquivosTeste.h"
#include "support/DiscoPequeno.h"

#include "util/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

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

// Everything in the folder, hidden entries included.
class Gravacao : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { ArquivoNovo::defineFalha({}); }
    QString caminho(const char *nome) const { return dir.filePath(u(nome)); }

    QTemporaryDir dir;
};

// A failure at each step: the message names the file and says why, the
// older file is whole, and no temporary file is left.
TEST_F(Gravacao, AFailureAtAnyStepKeepsTheOlderFile)
{
    const QByteArray novo(300 * 1024, 'n'); // several blocks
    const struct {
        const char *caso;
        ArquivoNovo::Etapa etapa;
        qint64 aPartirDe; // bytes already on disk
        int erro;
        const char *texto;
    } casos[] = {
        {"primeiro bloco", ArquivoNovo::Etapa::Escrita, 0, ENOSPC, "disco cheio"},
        {"no meio", ArquivoNovo::Etapa::Escrita, 128 * 1024, ENOSPC, "disco cheio"},
        {"cota", ArquivoNovo::Etapa::Escrita, 64 * 1024, EDQUOT, "disco cheio"},
        {"sincronia", ArquivoNovo::Etapa::Sincronia, 0, EIO, "erro de entrada e saída"},
        {"fechamento", ArquivoNovo::Etapa::Fechamento, 0, ENOSPC, "disco cheio"},
        {"substituição", ArquivoNovo::Etapa::Substituicao, 0, EACCES, "permissão negada"},
    };
    const QString alvo = caminho("LOG_ERROS.XML");
    for (const auto &c : casos) {
        grava(alvo, "ANTIGO");
        ArquivoNovo::defineFalha([&](const QString &, ArquivoNovo::Etapa etapa, qint64 gravados) {
            return etapa == c.etapa && gravados >= c.aPartirDe ? c.erro : 0;
        });
        const QString erro = gravaArquivo(alvo, novo);
        EXPECT_TRUE(erro.contains(u(c.texto))) << c.caso << ": " << erro.toStdString();
        EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(alvo))) << c.caso;
        EXPECT_EQ(ler(alvo), QByteArray("ANTIGO")) << c.caso;
        EXPECT_EQ(conteudo(dir.path()), QStringList{u("LOG_ERROS.XML")}) << c.caso;
    }
    ArquivoNovo::defineFalha({});
    EXPECT_EQ(gravaArquivo(alvo, novo), QString());
    EXPECT_EQ(ler(alvo), novo);
}

// A real full disk in the middle of a file.
TEST_F(Gravacao, ARealFullDiskSaysSoAndKeepsTheOlderFile)
{
    test::DiscoPequeno disco;
    if (!disco.ok())
        GTEST_SKIP() << disco.motivo().toStdString();
    const QString alvo = disco.pasta() + u("Empenho.txt");
    grava(alvo, "ANTIGO\r\n");
    ASSERT_TRUE(disco.enche(16 * 1024));
    const QByteArray novo(200 * 1024, 'n');
    const QString erro = gravaArquivo(alvo, novo);
    EXPECT_TRUE(erro.startsWith(u("Erro ao gravar o arquivo ") + alvo + u(": disco cheio")))
        << erro.toStdString();
    EXPECT_EQ(ler(alvo), QByteArray("ANTIGO\r\n"));
    EXPECT_EQ(conteudo(disco.pasta()), (QStringList{u(".enchimento"), u("Empenho.txt")}));

    disco.esvazia();
    EXPECT_EQ(gravaArquivo(alvo, novo), QString());
    EXPECT_EQ(ler(alvo), novo);
}

// A link under the target's name is replaced by the new file; what it points
// to is never written, and a dangling link's target is never created.
TEST_F(Gravacao, ALinkIsReplacedNeverWrittenThrough)
{
    const QString vitima = caminho("vitima.txt");
    grava(vitima, "NAO MEXER");
    const QString alvo = caminho("erros.csv");
    ASSERT_TRUE(QFile::link(vitima, alvo));
    EXPECT_EQ(gravaArquivo(alvo, "NOVO"), QString());
    EXPECT_EQ(ler(vitima), QByteArray("NAO MEXER"));
    EXPECT_FALSE(QFileInfo(alvo).isSymLink());
    EXPECT_EQ(ler(alvo), QByteArray("NOVO"));

    const QString inexistente = caminho("nao-existe.txt");
    const QString pendente = caminho("relatorio.pdf");
    ASSERT_TRUE(QFile::link(inexistente, pendente));
    EXPECT_EQ(gravaArquivo(pendente, "PDF"), QString());
    EXPECT_FALSE(QFileInfo::exists(inexistente));
    EXPECT_FALSE(QFileInfo(pendente).isSymLink());
    EXPECT_EQ(ler(pendente), QByteArray("PDF"));
}

// The new file keeps the permissions of the one it replaces; a folder in the
// target's place or a missing folder is refused plainly.
TEST_F(Gravacao, PermissionsAreKeptAndImpossibleTargetsRefused)
{
    const QString alvo = caminho("KELM.INI");
    grava(alvo, "[KELM]\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0600), 0);
    EXPECT_EQ(gravaArquivo(alvo, "[KELM]\r\nAno=2013\r\n"), QString());
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(QDir(dir.path()).mkdir(u("pasta")));
    EXPECT_TRUE(gravaArquivo(caminho("pasta"), "x").contains(u("é uma pasta")));
    EXPECT_TRUE(gravaArquivo(caminho("nao/existe.pdf"), "x").contains(u("não existe")));
}

// Files that replace their targets together: a rename that fails puts back
// the ones already renamed, the older file or no file where there was none.
TEST_F(Gravacao, FilesInstalledTogetherAreAllOrNothing)
{
    const QStringList nomes = {u("A.XML"), u("B.XML"), u("C.XML"), u("D.XML")};
    grava(caminho("A.XML"), "A antigo");
    grava(caminho("C.XML"), "C antigo");
    grava(caminho("D.XML"), "D antigo"); // B has no older file

    const auto instala = [&](int falhaEm, bool *comoEra) {
        std::vector<std::unique_ptr<ArquivoNovo>> arquivos;
        std::vector<ArquivoNovo *> juntos;
        for (const QString &nome : nomes) {
            arquivos.push_back(std::make_unique<ArquivoNovo>());
            EXPECT_TRUE(arquivos.back()->abre(dir.filePath(nome)));
            arquivos.back()->write(nome.toLatin1() + " novo");
            juntos.push_back(arquivos.back().get());
        }
        ArquivoNovo::defineFalha(
            [falhaEm, nomes](const QString &destino, ArquivoNovo::Etapa etapa, qint64) {
                return etapa == ArquivoNovo::Etapa::Substituicao && falhaEm >= 0 &&
                               destino.endsWith(nomes[falhaEm])
                           ? EXDEV
                           : 0;
            });
        return instalaJuntos(juntos, comoEra);
    };
    const QStringList antes = {u("A antigo"), u("<ausente>"), u("C antigo"), u("D antigo")};
    const auto agora = [&] {
        QStringList r;
        for (const QString &nome : nomes)
            r << QString::fromLatin1(ler(dir.filePath(nome)));
        return r;
    };
    for (int falhaEm : {0, 2, 3}) {
        bool comoEra = false;
        const QString erro = instala(falhaEm, &comoEra);
        EXPECT_TRUE(erro.contains(nomes[falhaEm])) << erro.toStdString();
        EXPECT_TRUE(comoEra);
        EXPECT_EQ(agora(), antes) << "falha em " << falhaEm;
        EXPECT_EQ(conteudo(dir.path()), (QStringList{u("A.XML"), u("C.XML"), u("D.XML")}));
    }
    bool comoEra = false;
    EXPECT_EQ(instala(-1, &comoEra), QString());
    EXPECT_EQ(agora(),
              (QStringList{u("A.XML novo"), u("B.XML novo"), u("C.XML novo"), u("D.XML novo")}));
    EXPECT_EQ(conteudo(dir.path()), nomes);
}

} // namespace
