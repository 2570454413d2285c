// A run on several connections, and the check of the folder made while the
// files are written: what the run reports is what one connection and a check
// at the end give.
#include "config/Sessao.h"
#include "sigfis/Geracao.h"
#include "sigfis/Verificacao.h"
#include "support/ArquivosTeste.h"
#include "support/Execucao.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The findings of a check as the run writes them in its error log.
QStringList comoNoLog(const std::vector<Achado> &achados)
{
    QStringList r;
    for (const Achado &a : achados)
        r << (a.omitidos > 0 ? a.arquivo : u("%1 linha %2").arg(a.arquivo).arg(a.linha)) +
                 u(" | ") + a.texto() + u(" | Esperado: ") + a.esperado;
    return r;
}

QStringList comoNoLog(const std::vector<LinhaErro> &erros)
{
    QStringList r;
    for (const LinhaErro &e : erros)
        if (e.tipo == tipoVerificacao)
            r << e.id + u(" | ") + e.erro + u(" | ") + e.solucao;
    return r;
}

// Puts `bytes` at `posicao` (from 1) of record `linha` (from 1) of a file.
void altera(const QString &arquivo, int linha, int posicao, const QByteArray &bytes)
{
    QList<QByteArray> linhas = test::ler(arquivo).split('\n');
    linhas[linha - 1].replace(posicao - 1, bytes.size(), bytes);
    test::grava(arquivo, linhas.join('\n'));
}

} // namespace

// Files handed over while others are still to come are read ahead; the rest
// at the end. Findings (their summary lines past the limit included), their
// order, the totals and the references between files are those of a check
// of the whole folder at once.
TEST(VerificacaoAntecipada, FindsWhatACheckAtTheEndFinds)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + u("/MENSAL-03-2013");
    test::copiaGolden(pasta);
    const auto p = [&](const char *a) { return pasta + u'/' + QString::fromLatin1(a); };
    altera(p("Empenho.txt"), 2, 442, "52998224724   "); // CPF, last digit wrong
    altera(p("Retencao.txt"), 1, 9, "      9999");      // no such commitment
    altera(p("MovConta.txt"), 1, 9, "999999999");       // no such account
    QByteArray lixo;
    for (int i = 0; i < 3 * Verificacao::limiteAchados; ++i)
        lixo += "\x02\n";
    test::grava(p("LiqEmp.txt"), lixo); // past the limit: summary lines
    const QString tabelas = test::fixturesDir() + u("/tabdef");

    Verificacao noFim(pasta, 3);
    noFim.setTabelas(tabelas);
    ASSERT_TRUE(noFim.executa()) << noFim.erro().toStdString();
    ASSERT_GT(noFim.totalAchados(), qint64(noFim.achados().size()));

    Verificacao antecipada(pasta, 3);
    antecipada.setTabelas(tabelas);
    antecipada.iniciaAntecipada();
    // Files of either side of a reference, one past the limit, a name that
    // is no SIGFIS file and one that is not in the folder.
    for (const char *a : {"Retencao.txt", "LiqEmp.txt", "Empenho.txt", "CONTACONT.TXT",
                          "LEIAME.TXT", "Bilhete.txt"})
        antecipada.arquivoPronto(QString::fromLatin1(a));
    ASSERT_TRUE(antecipada.executa()) << antecipada.erro().toStdString();

    EXPECT_EQ(comoNoLog(antecipada.achados()), comoNoLog(noFim.achados()));
    EXPECT_EQ(antecipada.totalAchados(), noFim.totalAchados());
    EXPECT_EQ(antecipada.arquivosLidos(), noFim.arquivosLidos());
    EXPECT_EQ(antecipada.aviso(), noFim.aviso());
}

// A run of the sample's month on one connection and on two: the check of the
// folder made while the files are written gives the error log exactly the
// rows a check of the folder after the run gives, and the two runs give the
// same status rows, error log and files.
TEST(GeracaoParalela, TwoConnectionsAndTheCheckAlongTheRun)
{
    test::TestInstallation inst{test::arquivosAmostra()};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    Sessao sessao;
    ASSERT_TRUE(sessao.abre());
    EntradaGeracao entrada = test::entradaDaAmostra(inst.folder() + u("saida/"));
    QDir().mkpath(entrada.pasta);
    const PastasGeracao pastas{inst.dataFolder(), inst.tabdefFolder(), inst.folder()};

    struct Execucao {
        Geracao::Resultado resultado;
        std::vector<LinhaStatus> status;
        std::vector<LinhaErro> erros;
        QString resumo;
        std::map<QString, QByteArray> arquivos;
    };
    const auto roda = [&](int paralelo) {
        Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
        g.setVerificaAoFim(true);
        g.setParalelo(paralelo);
        Execucao r{g.executa(), g.linhasStatus(), g.erros(), g.resumoVerificacao(), {}};
        EXPECT_TRUE(g.erroFatal().isEmpty()) << g.erroFatal().toStdString();

        Verificacao depois(g.caminhoArquivos(), 3, 2013);
        depois.setTabelas(pastas.tabdef);
        EXPECT_TRUE(depois.executa()) << depois.erro().toStdString();
        EXPECT_FALSE(depois.achados().empty());
        EXPECT_EQ(comoNoLog(r.erros), comoNoLog(depois.achados())) << "paralelo " << paralelo;

        const QDir mensal(g.caminhoArquivos());
        for (const QString &a : test::conteudo(mensal.path()))
            r.arquivos[a] = test::ler(mensal.filePath(a));
        EXPECT_TRUE(QDir(mensal).removeRecursively());
        return r;
    };
    const Execucao um = roda(1);
    const Execucao dois = roda(2);
    EXPECT_EQ(dois.resultado, um.resultado);
    EXPECT_EQ(dois.resumo, um.resumo);
    ASSERT_EQ(dois.status.size(), um.status.size());
    for (std::size_t i = 0; i < um.status.size(); ++i) {
        EXPECT_EQ(dois.status[i].arquivo, um.status[i].arquivo) << i;
        EXPECT_EQ(dois.status[i].status, um.status[i].status) << i;
        EXPECT_EQ(dois.status[i].registros, um.status[i].registros) << i;
        EXPECT_EQ(dois.status[i].textoStatus, um.status[i].textoStatus) << i;
    }
    ASSERT_EQ(dois.erros.size(), um.erros.size());
    for (std::size_t i = 0; i < um.erros.size(); ++i) {
        EXPECT_EQ(dois.erros[i].tipo, um.erros[i].tipo) << i;
        EXPECT_EQ(dois.erros[i].id, um.erros[i].id) << i;
        EXPECT_EQ(dois.erros[i].erro, um.erros[i].erro) << i;
    }
    EXPECT_EQ(dois.arquivos, um.arquivos);
}

namespace {

// The sample installation with a run's inputs, for the runs below.
class GeracaoParalelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        ASSERT_TRUE(sessao.abre());
        entrada = test::entradaDaAmostra(inst.folder() + u("saida/"));
        QDir().mkpath(entrada.pasta);
    }
    QString mensal() const { return PastaMensal(entrada.pasta, entrada.mes); }

    test::TestInstallation inst{{QStringLiteral("sample-2013.sql")}};
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    Sessao sessao;
    EntradaGeracao entrada;
    PastasGeracao pastas{inst.dataFolder(), inst.tabdefFolder(), inst.folder()};
};

} // namespace

// A database error in a file made on a worker connection ends the run as on
// one connection: the files before it are made, the run fails with the
// engine's text, told once, and the older file of the failed one stays.
TEST_F(GeracaoParalelaTest, ADatabaseErrorOnAWorkerEndsTheRun)
{
    QDir().mkpath(mensal());
    test::grava(mensal() + u("UnidOrca.txt"), "o arquivo do mes anterior\r\n");
    ASSERT_TRUE(sessao.executa(u("DROP TABLE TABUNIDADE")));
    entrada.escolhidos = QSet<QString>{u("ORGAO.TXT"), u("UNIDORCA.TXT")};
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.setParalelo(2);
    EXPECT_EQ(g.executa(), Geracao::Resultado::Falha);
    EXPECT_TRUE(g.erroFatal().contains(u("TABUNIDADE"))) << g.erroFatal().toStdString();
    int erros = 0;
    for (const auto &m : mensagens.entries())
        erros += m.kind == MessageSink::Kind::Error;
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(test::ler(mensal() + u("UnidOrca.txt")), QByteArray("o arquivo do mes anterior\r\n"));
    EXPECT_EQ(test::conteudo(mensal()), (QStringList{u("Orgao.txt"), u("UnidOrca.txt")}));
    ASSERT_EQ(g.linhasStatus().size(), 2u);
    EXPECT_EQ(g.linhasStatus()[0].status, StatusGerado);
}

// "Cancelar" during a run on two connections: the run ends cancelled, says
// so once, and each file it lists was either completed or left as it was.
TEST_F(GeracaoParalelaTest, CancelStopsEveryConnection)
{
    struct Cancela : ObservadorGeracao {
        Geracao *g = nullptr;
        QStringList mensagens;
        void arquivoConcluido(const LinhaStatus &) override
        {
            if (g)
                g->cancela();
        }
        void mensagem(MessageSink::Kind, const QString &t) override { mensagens << t; }
    } observador;
    Geracao todos(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    todos.setObservador(&observador);
    ASSERT_EQ(todos.executa(), Geracao::Resultado::Sucesso);
    const std::size_t linhasSemCancelar = todos.linhasStatus().size();

    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.setParalelo(2);
    observador.g = &g;
    observador.mensagens.clear();
    g.setObservador(&observador);
    EXPECT_EQ(g.executa(), Geracao::Resultado::Cancelada);
    EXPECT_EQ(observador.mensagens, QStringList{u("Operação Cancelada!!")});
    ASSERT_FALSE(g.linhasStatus().empty());
    EXPECT_LT(g.linhasStatus().size(), linhasSemCancelar);
    EXPECT_EQ(g.linhasStatus()[0].status, StatusGerado);
    for (const LinhaStatus &l : g.linhasStatus())
        EXPECT_TRUE(l.concluida || l.status == StatusSemDados) << l.arquivo.toStdString();
    EXPECT_TRUE(test::conteudo(mensal()).filter(u(".parcial")).isEmpty());
}
