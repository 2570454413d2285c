#include "Execucao.h"

#include "util/Cp1252.h"

#include <QDir>
#include <QFile>

namespace tcerj::test {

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

void ExecucaoTest::SetUp()
{
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    sessao = std::make_unique<Tdm>();
    QString erro;
    ASSERT_TRUE(sessao->DataModuleCreate(&erro)) << erro.toStdString();
    ASSERT_TRUE(saida.isValid());

    entrada = entradaDaAmostra(saida.path() + QLatin1Char('/'));
    pastas.dados = inst.dataFolder();
    pastas.tabdef = inst.tabdefFolder();
    pastas.programa = inst.folder();
}

std::unique_ptr<sigfis::Geracao> ExecucaoTest::roda(const QStringList &arquivos,
                                                    const QString &exercicio)
{
    sigfis::EntradaGeracao e = entrada;
    e.escolhidos = QSet<QString>(arquivos.begin(), arquivos.end());
    auto g = std::make_unique<sigfis::Geracao>(sessao->Conexao(), e, pastas, exercicio);
    g->setHoje([] { return QDate(2013, 4, 10); });
    g->executa();
    return g;
}

QByteArray ExecucaoTest::bytes(const sigfis::Geracao &g, const QString &arquivo) const
{
    QFile f(g.CaminhoArquivos + arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ExecucaoTest::registros(const sigfis::Geracao &g, const QString &arquivo) const
{
    const QByteArray b = bytes(g, arquivo);
    if (b.isEmpty())
        return {};
    EXPECT_TRUE(b.endsWith("\r\n")) << arquivo.toStdString();
    QStringList linhas = fromCp1252(b).split(QStringLiteral("\r\n"));
    linhas.removeLast(); // after the last line end
    return linhas;
}

QString ExecucaoTest::registroCom(const QStringList &linhas, int posicao,
                                  const QString &valor) const
{
    for (const QString &l : linhas)
        if (campo(l, posicao, int(valor.size())) == valor)
            return l;
    return QString();
}

void ExecucaoTest::executa(const QString &sql)
{
    ASSERT_TRUE(sessao->ExecutaSQL(sql)) << sql.toStdString();
}

} // namespace tcerj::test
