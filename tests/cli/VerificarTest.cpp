#include "cli/SigfisCli.h"
#include "config/Sessao.h"
#include "sigfis/Geracao.h"
#include "sigfis/Verificacao.h"
#include "support/ArquivosTeste.h"
#include "support/Execucao.h"
#include "support/FixtureDatabase.h"
#include "support/RunCli.h"
#include "support/TestSupport.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace tcerj;
using namespace tcerj::sigfis;

using test::copiaGolden;
using test::golden;

namespace {

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// Puts `bytes` at `posicao` (from 1) of record `linha` (from 1) of a file.
void altera(const QString &arquivo, int linha, int posicao, const QByteArray &bytes)
{
    QList<QByteArray> linhas = le(arquivo).split('\n');
    linhas[linha - 1].replace(posicao - 1, bytes.size(), bytes);
    grava(arquivo, linhas.join('\n'));
}

using Chave = std::tuple<QString, int, int, int>; // file, line, position, kind

std::set<Chave> chaves(const std::vector<Achado> &achados)
{
    std::set<Chave> s;
    for (const Achado &a : achados)
        s.insert({a.arquivo, a.linha, a.posicao, int(a.tipo)});
    return s;
}

using test::runCli;

} // namespace

// A month this program writes from data without faults passes the check: the
// sample with its deliberate faults mended, its months from January to March
// written side by side as the accountant keeps them, gives no finding for
// March, with the court's lists of the installation.
TEST(Verificacao, AMonthWrittenFromDataWithoutFaultsGivesNone)
{
    test::TestInstallation inst{test::arquivosAmostra()
                                << QStringLiteral("sample-2013-sem-falhas.sql")};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    Sessao sessao;
    ASSERT_TRUE(sessao.abre());
    EntradaGeracao entrada = test::entradaDaAmostra(inst.folder());
    entrada.dataMandato = QStringLiteral("01/01/2013");
    const PastasGeracao pastas{inst.dataFolder(), inst.tabdefFolder(), inst.folder()};
    QString marco;
    for (int mes = 1; mes <= 3; ++mes) {
        entrada.mes = mes;
        Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
        g.executa();
        ASSERT_TRUE(g.erroFatal().isEmpty()) << g.erroFatal().toStdString();
        marco = g.caminhoArquivos();
    }
    Verificacao v(marco, 3, 2013);
    v.setTabelas(inst.tabdefFolder());
    ASSERT_TRUE(v.executa()) << v.erro().toStdString();
    EXPECT_TRUE(v.aviso().isEmpty()) << v.aviso().toStdString();
    EXPECT_GT(v.arquivosLidos(), 40);
    for (const Achado &a : v.achados())
        ADD_FAILURE() << a.texto().toStdString();
}

// The files this program writes keep every record in its layout: the golden
// month has no finding about the form of a record. What remains are the
// faults the sample keeps on purpose: invalid CNPJs, payments of commitments
// the court never received, and two local expenditure items the court's list
// lacks, which ESPDESP writes as they are.
TEST(Verificacao, GoldenMonthRecordsKeepTheirLayouts)
{
    Verificacao v(golden(), 3);
    v.setTabelas(test::fixturesDir() + QStringLiteral("/tabdef"));
    ASSERT_TRUE(v.executa()) << v.erro().toStdString();
    EXPECT_GT(v.arquivosLidos(), 40);
    for (const Achado &a : v.achados()) {
        EXPECT_TRUE(a.tipo == Achado::Documento || a.tipo == Achado::Referencia ||
                    (a.tipo == Achado::Codigo && a.arquivo == QLatin1String("EspDesp.txt")))
            << a.texto().toStdString();
        // The items of a dispensation refer to DISPENSA, not to LICITACA.
        EXPECT_NE(a.valor, QStringLiteral("005/2013")) << a.texto().toStdString();
    }
}

// One fault of each kind, put into a copy of the golden month, gives exactly
// those findings over the ones the golden month already has.
TEST(Verificacao, OneFaultOfEachKindGivesExactlyThoseFindings)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + QStringLiteral("/MENSAL-03-2013");
    copiaGolden(pasta);
    const QString tabelas = test::fixturesDir() + QStringLiteral("/tabdef");
    Verificacao antes(pasta, 3);
    antes.setTabelas(tabelas);
    ASSERT_TRUE(antes.executa());
    const std::set<Chave> base = chaves(antes.achados());

    const auto p = [&](const char *a) { return pasta + u'/' + QString::fromLatin1(a); };
    grava(p("Orgao.txt"), le(p("Orgao.txt")).replace(0, 0, "1")); // one position too many
    {
        QByteArray d = le(p("UnidOrca.txt")); // the first line ends in LF alone
        grava(p("UnidOrca.txt"), d.replace(d.indexOf("\r\n"), 2, "\n"));
    }
    altera(p("Empenho.txt"), 1, 110, "\x81");              // undefined in Windows-1252
    altera(p("Empenho.txt"), 2, 90, "0000000000012A45");   // VADEM
    altera(p("Empenho.txt"), 2, 442, "52998224724   ");    // CPF, last digit wrong
    altera(p("LiqEmp.txt"), 2, 19, "31022013");            // DATAE
    altera(p("Retencao.txt"), 1, 9, "      9999");         // no such commitment
    altera(p("MovConta.txt"), 1, 9, "999999999");          // no such account
    altera(p("Empenho.txt"), 3, 362, "15022013");          // made in February
    altera(p("Empenho.txt"), 2, 82, "33903098");           // not in the court's list
    altera(p("Licitaca.txt"), 1, 463, " 3");               // no modality 3
    altera(p("Dispensa.TXT"), 1, 329, "24XXVIII        "); // article 24 ends at XXVII
    altera(p("Dispensa.TXT"), 1, 381, "7");                // only 5 and 6

    Verificacao v(pasta, 3);
    v.setTabelas(tabelas);
    ASSERT_TRUE(v.executa()) << v.erro().toStdString();
    std::set<Chave> novos;
    for (const Chave &c : chaves(v.achados()))
        if (!base.count(c))
            novos.insert(c);
    const std::set<Chave> esperados{
        {QStringLiteral("Orgao.txt"), 1, 0, Achado::Comprimento},
        {QStringLiteral("UnidOrca.txt"), 1, 0, Achado::FimDeLinha},
        {QStringLiteral("Empenho.txt"), 1, 106, Achado::Caractere},
        {QStringLiteral("Empenho.txt"), 2, 90, Achado::Numerico},
        {QStringLiteral("Empenho.txt"), 2, 442, Achado::Documento},
        {QStringLiteral("LiqEmp.txt"), 2, 19, Achado::DataInvalida},
        {QStringLiteral("Retencao.txt"), 1, 9, Achado::Referencia},
        {QStringLiteral("MovConta.txt"), 1, 9, Achado::Referencia},
        {QStringLiteral("Empenho.txt"), 3, 362, Achado::ForaDoMes},
        {QStringLiteral("Empenho.txt"), 2, 82, Achado::Codigo},
        {QStringLiteral("Licitaca.txt"), 1, 463, Achado::Codigo},
        {QStringLiteral("Dispensa.TXT"), 1, 329, Achado::Codigo},
        {QStringLiteral("Dispensa.TXT"), 1, 381, Achado::Codigo},
    };
    EXPECT_EQ(novos, esperados);
    for (const Achado &a : v.achados())
        if (a.arquivo == QLatin1String("LiqEmp.txt") && a.linha == 2) {
            EXPECT_EQ(a.campo, QStringLiteral("DATAE"));
            EXPECT_EQ(a.valor, QStringLiteral("31022013"));
            EXPECT_EQ(a.texto(), QStringLiteral("LiqEmp.txt linha 2, posição 19-26 (DATAE): data "
                                                "inválida \"31022013\"; esperado: data ddmmaaaa "
                                                "válida ou espaços"));
        } else if (a.arquivo == QLatin1String("Empenho.txt") && a.linha == 3 && a.posicao == 362) {
            EXPECT_EQ(a.texto(), QStringLiteral("Empenho.txt linha 3, posição 362-369 (DATAE): "
                                                "data fora do mês \"15022013\"; esperado: data "
                                                "de 03/2013"));
        }
}

// A commitment made in an earlier month of the exercise is found in that
// month's folder beside this one.
TEST(Verificacao, CommitmentsOfEarlierMonthsComeFromTheSiblingFolders)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + QStringLiteral("/MENSAL (03 - Março)");
    copiaGolden(pasta);
    const auto faltaO90 = [&] {
        Verificacao v(pasta, 3);
        EXPECT_TRUE(v.executa());
        for (const Achado &a : v.achados())
            if (a.tipo == Achado::Referencia && a.valor == QLatin1String("90|2013"))
                return true;
        return false;
    };
    ASSERT_TRUE(faltaO90());
    QByteArray empenho = le(pasta + QStringLiteral("/Empenho.txt")).split('\n').first();
    empenho.replace(8, 10, "        90");
    QDir().mkpath(tmp.path() + QStringLiteral("/MENSAL (02 - Fevereiro)"));
    grava(tmp.path() + QStringLiteral("/MENSAL (02 - Fevereiro)/EMPENHO.TXT"), empenho);
    EXPECT_FALSE(faltaO90());
}

TEST(Verificacao, CommandExitStatusAndJson)
{
    QTemporaryDir tmp;
    // A clean folder: exit 0.
    ASSERT_TRUE(QFile::copy(golden() + QStringLiteral("/Orgao.txt"),
                            tmp.path() + QStringLiteral("/ORGAO.TXT")));
    const test::CliResult limpo = runCli(
        {QStringLiteral("verificar"), tmp.path(), QStringLiteral("--mes"), QStringLiteral("03")});
    EXPECT_EQ(limpo.code, cli::Success) << limpo.out.toStdString();
    EXPECT_TRUE(limpo.out.contains(QStringLiteral("nenhum problema encontrado")));

    // Findings: exit 1, and the JSON names file, line and field.
    altera(tmp.path() + QStringLiteral("/ORGAO.TXT"), 2, 1, "12X4");
    const test::CliResult achou =
        runCli({QStringLiteral("verificar"), tmp.path(), QStringLiteral("--json")});
    EXPECT_EQ(achou.code, cli::DataErrors);
    const QJsonArray achados = QJsonDocument::fromJson(achou.out.toUtf8())
                                   .object()
                                   .value(QStringLiteral("achados"))
                                   .toArray();
    ASSERT_EQ(achados.size(), 1) << achou.out.toStdString();
    const QJsonObject a = achados.first().toObject();
    EXPECT_EQ(a.value(QStringLiteral("arquivo")).toString(), QStringLiteral("ORGAO.TXT"));
    EXPECT_EQ(a.value(QStringLiteral("linha")).toInt(), 2);
    EXPECT_EQ(a.value(QStringLiteral("posicao")).toInt(), 1);
    EXPECT_EQ(a.value(QStringLiteral("valor")).toString(), QStringLiteral("12X4"));

    // The court's list of expenditure items cannot be read: the rest is
    // checked and the user is told what was not.
    QTemporaryDir semTabelas;
    const test::CliResult semLista = runCli(
        {QStringLiteral("verificar"), tmp.path(), QStringLiteral("--tabelas"), semTabelas.path()});
    EXPECT_EQ(semLista.code, cli::DataErrors);
    EXPECT_TRUE(semLista.err.startsWith(
        QStringLiteral("Aviso: Naturezas de despesa não conferidas: ESP_DESPESA_RJ_2013.XML")))
        << semLista.err.toStdString();
    const test::CliResult comLista =
        runCli({QStringLiteral("verificar"), tmp.path(), QStringLiteral("--tabelas"),
                test::fixturesDir() + QStringLiteral("/tabdef")});
    EXPECT_TRUE(comLista.err.isEmpty()) << comLista.err.toStdString();

    // Cannot read: exit 2.
    EXPECT_EQ(runCli({QStringLiteral("verificar"), tmp.path() + QStringLiteral("/nada")}).code,
              cli::Stopped);
    QTemporaryDir vazia;
    EXPECT_EQ(runCli({QStringLiteral("verificar"), vazia.path()}).code, cli::Stopped);
    EXPECT_EQ(runCli({QStringLiteral("verificar"), tmp.path(), QStringLiteral("--mes"),
                      QStringLiteral("13")})
                  .code,
              cli::Stopped);
}

// Binary garbage and absurd lines cost the check neither memory nor time:
// a line is never held past its limit, and each kind of finding of a file is
// listed up to its limit and then summed up in one line.
TEST(Verificacao, GarbageGivesBoundedFindings)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + QStringLiteral("/MENSAL-03-2013");
    QDir().mkpath(pasta);
    // 4 MB with no line end at all; 200 000 short lines of control bytes.
    grava(pasta + QStringLiteral("/Empenho.txt"), QByteArray(4 * 1024 * 1024, '\x01'));
    QByteArray linhas;
    for (int i = 0; i < 200'000; ++i)
        linhas += "\x02\x7F\n";
    grava(pasta + QStringLiteral("/LiqEmp.txt"), linhas);

    Verificacao v(pasta);
    ASSERT_TRUE(v.executa()) << v.erro().toStdString();
    std::map<std::pair<QString, int>, int> listados;
    std::map<std::pair<QString, int>, qint64> resumidos;
    for (const Achado &a : v.achados()) {
        if (a.omitidos > 0)
            resumidos[{a.arquivo, int(a.tipo)}] += a.omitidos;
        else
            ++listados[{a.arquivo, int(a.tipo)}];
    }
    for (const auto &[chave, n] : listados)
        EXPECT_LE(n, Verificacao::limiteAchados) << chave.first.toStdString();
    // The long line: one finding of its length, whole.
    const auto comprimento =
        std::find_if(v.achados().begin(), v.achados().end(), [](const Achado &a) {
            return a.arquivo == QLatin1String("Empenho.txt") && a.tipo == Achado::Comprimento;
        });
    ASSERT_NE(comprimento, v.achados().end());
    EXPECT_EQ(comprimento->valor, QString::number(4 * 1024 * 1024));
    // 400 000 bad bytes, 200 000 lines ended by LF alone and of the wrong length.
    const std::pair<QString, int> caracteres{QStringLiteral("LiqEmp.txt"), Achado::Caractere};
    EXPECT_EQ(listados[caracteres] + resumidos[caracteres], 400'000);
    const std::pair<QString, int> fins{QStringLiteral("LiqEmp.txt"), Achado::FimDeLinha};
    EXPECT_EQ(resumidos[fins], 200'000 - Verificacao::limiteAchados);
    EXPECT_EQ(v.totalAchados(), 400'000 + 200'000 + 200'000 + 1);
    const auto resumo = std::find_if(v.achados().begin(), v.achados().end(),
                                     [](const Achado &a) { return a.omitidos > 0; });
    ASSERT_NE(resumo, v.achados().end());
    EXPECT_TRUE(resumo->texto().contains(QStringLiteral("não listado")))
        << resumo->texto().toStdString();
    EXPECT_LT(v.achados().size(), 1000u);

    const test::CliResult r =
        runCli({QStringLiteral("verificar"), pasta, QStringLiteral("--json")});
    EXPECT_EQ(r.code, cli::DataErrors);
    EXPECT_TRUE(QJsonDocument::fromJson(r.out.toUtf8()).isObject());
}

// A program reading --json always gets an object: with "erro" when the check
// could not be done.
TEST(Verificacao, JsonEvenWhenTheCheckCannotBeDone)
{
    QTemporaryDir vazia;
    const QStringList casos[] = {
        {QStringLiteral("verificar"), vazia.path() + QStringLiteral("/nada"),
         QStringLiteral("--json")},
        {QStringLiteral("verificar"), vazia.path(), QStringLiteral("--json")},
        {QStringLiteral("verificar"), vazia.path(), QStringLiteral("--json"),
         QStringLiteral("--mes"), QStringLiteral("13")},
        {QStringLiteral("verificar"), QStringLiteral("--json")},
        {QStringLiteral("verificar"), vazia.path(), QStringLiteral("--json"),
         QStringLiteral("--nada")},
    };
    for (const QStringList &args : casos) {
        const test::CliResult r = runCli(args);
        EXPECT_EQ(r.code, cli::Stopped) << args.join(u' ').toStdString();
        const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8());
        ASSERT_TRUE(d.isObject()) << args.join(u' ').toStdString() << ": " << r.out.toStdString();
        EXPECT_FALSE(d.object().value(QStringLiteral("erro")).toString().isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}
