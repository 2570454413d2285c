/*
 * Fixture for tests that run the file generators against the sample municipality and read back
 * what they wrote. SetUp() checks the installation, opens a session, points entrada at the
 * temporary output folder and pastas at the installation's folders, so it must run before roda().
 * A test then adjusts entrada with the escolhe* helpers, calls roda() for the files it wants, and
 * reads the output through bytes() and registros(), picking records and fields with registroCom(),
 * campo() and the espera* checks.
 */
#include "Execucao.h"

#include "util/Cp1252.h"

#include <QDir>
#include <QFile>

namespace tcerj::test {

// Fixed values of the sample's March 2013 run; `pasta` is taken as given, so callers pass it with
// its trailing '/'.
sigfis::EntradaGeracao entradaDaAmostra(const QString &pasta)
{
    sigfis::EntradaGeracao entrada;
    entrada.mes = 3;
    entrada.empresa = QStringLiteral("1");
    entrada.nomeEmpresa = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA");
    entrada.unidadeGestora = QStringLiteral("1701");
    entrada.nome = QStringLiteral("ANTONIO CARLOS DE OLIVEIRA");
    entrada.cpf = QStringLiteral("52998224725");
    entrada.pasta = pasta;
    return entrada;
}

// The two base files always come first; `outros` are appended as they are, without removing
// duplicates.
QStringList ExecucaoTest::amostraCom(const QStringList &outros)
{
    return QStringList{QStringLiteral("sample-2013.sql"),
                       QStringLiteral("sample-2013-execucao.sql")} +
           outros;
}

void ExecucaoTest::SetUp()
{
    // A fatal failure here stops SetUp, and gtest then skips the test body.
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    sessao = std::make_unique<Sessao>();
    QString erro;
    ASSERT_TRUE(sessao->abre(&erro)) << erro.toStdString();
    ASSERT_TRUE(saida.isValid());

    entrada = entradaDaAmostra(saida.path() + QLatin1Char('/'));
    pastas.dados = inst.dataFolder();
    pastas.tabdef = inst.tabdefFolder();
    pastas.programa = inst.folder();
}

std::unique_ptr<sigfis::Geracao> ExecucaoTest::roda(const QStringList &arquivos,
                                                    const QString &exercicio)
{
    // Works on a copy so the chosen files of one run do not stay in `entrada` for a later roda()
    // in the same test.
    sigfis::EntradaGeracao e = entrada;
    e.escolhidos = QSet<QString>(arquivos.begin(), arquivos.end());
    auto g = std::make_unique<sigfis::Geracao>(sessao->conexao(), e, pastas, exercicio);
    // A fixed today's date keeps the output independent of the day the test runs.
    g->setHoje([] { return QDate(2013, 4, 10); });
    g->executa();
    return g;
}

QByteArray ExecucaoTest::bytes(const sigfis::Geracao &g, const QString &arquivo) const
{
    QFile f(g.caminhoArquivos() + arquivo);
    // A missing file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ExecucaoTest::registros(const sigfis::Geracao &g, const QString &arquivo) const
{
    const QByteArray b = bytes(g, arquivo);
    if (b.isEmpty())
        return {};
    // Every record must end in CRLF; splitting "A\r\nB\r\n" gives "A", "B" and an empty tail,
    // which the next lines drop.
    EXPECT_TRUE(b.endsWith("\r\n")) << arquivo.toStdString();
    QStringList linhas = fromCp1252(b).split(QStringLiteral("\r\n"));
    linhas.removeLast(); // after the last line end
    return linhas;
}

QString ExecucaoTest::registroCom(const QStringList &linhas, int posicao,
                                  const QString &valor) const
{
    // The compared width is the length of `valor`, e.g. "101" at position 5 checks characters 5 to
    // 7; a record too short for the field never matches.
    for (const QString &l : linhas)
        if (campo(l, posicao, int(valor.size())) == valor)
            return l;
    return QString();
}

QStringList ExecucaoTest::registrosCom(const QStringList &linhas, int posicao,
                                       const QString &valor) const
{
    QStringList r;
    for (const QString &l : linhas)
        if (campo(l, posicao, int(valor.size())) == valor)
            r << l;
    return r;
}

void ExecucaoTest::escolheCamara()
{
    // Only the fields that differ from the Prefeitura change; nomeEmpresa stays as it was.
    entrada.empresa = QStringLiteral("2");
    entrada.destino = QStringLiteral("01");
    entrada.unidadeGestora = QStringLiteral("1702");
}

void ExecucaoTest::escolhePrefeitura()
{
    entrada.empresa = QStringLiteral("1");
    entrada.destino.clear();
    entrada.unidadeGestora = QStringLiteral("1701");
}

void ExecucaoTest::escolheFundoDeSaude(const QString &destino)
{
    // The management unit is left as the previous choice set it.
    entrada.empresa = QStringLiteral("3");
    entrada.nomeEmpresa = u("FUNDO MUNICIPAL DE SAÚDE");
    entrada.destino = destino;
}

void ExecucaoTest::esperaSemDados(const sigfis::Geracao &g, const QStringList &arquivos) const
{
    for (const QString &arquivo : arquivos) {
        EXPECT_EQ(statusDe(g, arquivo), sigfis::StatusSemDados) << arquivo.toStdString();
        // Both the status and the absence of the file are checked, so an empty file left behind
        // fails even with the right status.
        EXPECT_FALSE(QFile::exists(g.caminhoArquivos() + arquivo)) << arquivo.toStdString();
    }
}

void ExecucaoTest::esperaArquivosIguais(const sigfis::Geracao &esperada, const sigfis::Geracao &g,
                                        const QStringList &arquivos) const
{
    for (const QString &arquivo : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        const QByteArray esperado = bytes(esperada, arquivo);
        // Without this check, a file missing from both runs would pass, since both reads would be
        // empty and equal.
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(bytes(g, arquivo), esperado);
    }
}

void esperaCampos(const QString &registro, const std::vector<CampoEsperado> &campos)
{
    for (const CampoEsperado &c : campos)
        EXPECT_EQ(campo(registro, c.posicao, c.largura), c.valor)
            << "field at " << c.posicao << " (" << c.largura << ")";
}

std::map<QString, QString> porEmpenhoEData(const QStringList &linhas, int posEmpenho, int posData)
{
    std::map<QString, QString> r;
    for (const QString &l : linhas)
        r[campo(l, posEmpenho, 10).trimmed() + QLatin1Char(' ') + campo(l, posData, 8)] = l;
    return r;
}

void esperaErros(const std::vector<sigfis::LinhaErro> &erros, const QString &solucao,
                 const std::vector<std::tuple<int, QString, QString>> &esperados)
{
    // Fatal on a count mismatch, so the loop below never indexes past either list.
    ASSERT_EQ(erros.size(), esperados.size());
    for (std::size_t i = 0; i < erros.size(); ++i) {
        EXPECT_EQ(erros[i].seq, std::get<0>(esperados[i]));
        EXPECT_EQ(erros[i].id, std::get<1>(esperados[i]));
        EXPECT_EQ(erros[i].erro, std::get<2>(esperados[i]));
        EXPECT_EQ(erros[i].solucao, solucao);
    }
}

void ExecucaoTest::executa(const QString &sql)
{
    ASSERT_TRUE(sessao->executa(sql)) << sql.toStdString();
}

} // namespace tcerj::test
