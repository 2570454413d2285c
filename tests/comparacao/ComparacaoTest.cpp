#include "sigfis/Comparacao.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "support/ArquivosTeste.h"
#include "support/RunCli.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;
using test::grava;
using test::ler;
using test::runCli;

using test::copiaGolden;
using test::golden;

namespace {

// The records of a file, without their line ends.
QList<QByteArray> registros(const QString &arquivo)
{
    QList<QByteArray> linhas = ler(arquivo).split('\n');
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void gravaRegistros(const QString &arquivo, const QList<QByteArray> &linhas)
{
    grava(arquivo, linhas.join("\r\n") + "\r\n");
}

// The record with field `nome` of its layout set to `valor` by the field's rule.
QByteArray comCampo(QByteArray registro, const Layout &layout, const char *nome,
                    const QVariant &valor)
{
    const Campo *c = CampoDaChave(layout, QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    if (c)
        registro.replace(c->posicao - 1, c->largura, FormataCampo(*c, valor).toLatin1());
    return registro;
}

const ComparacaoArquivo *doArquivo(const Comparacao &c, const char *arquivo)
{
    for (const ComparacaoArquivo &a : c.arquivos())
        if (a.arquivo == QLatin1String(arquivo))
            return &a;
    return nullptr;
}

const Layout &LayoutPorNome(const char *nome)
{
    return Arquivos().busca(QString::fromLatin1(nome))->layout();
}

struct Pastas {
    QTemporaryDir dir;
    QString antes = dir.filePath(QStringLiteral("antes"));
    QString depois = dir.filePath(QStringLiteral("depois"));
};

} // namespace

// Every declared key names fields of its file's layout, once per file.
TEST(Comparacao, DeclaredKeysNameFieldsOfTheirLayouts)
{
    QSet<QString> vistos;
    for (const ChaveArquivo &chave : ChavesArquivos()) {
        EXPECT_FALSE(vistos.contains(chave.arquivo)) << chave.arquivo.toStdString();
        vistos.insert(chave.arquivo);
        const Layout *layout = nullptr;
        for (const Layout *l : TodosLayouts())
            if (l->arquivo == chave.arquivo)
                layout = l;
        ASSERT_NE(layout, nullptr) << chave.arquivo.toStdString();
        EXPECT_FALSE(chave.campos.isEmpty()) << chave.arquivo.toStdString();
        for (const QString &campo : chave.campos)
            EXPECT_NE(CampoDaChave(*layout, campo), nullptr)
                << chave.arquivo.toStdString() << ": " << campo.toStdString();
    }
    EXPECT_EQ(ChaveDoLayout(LayoutPorNome("EMPENHO.TXT")),
              QStringList({"UG", "CD_UNIDADEORCAMENTARIA", "NEMPG", "ANO"}));
}

// A copy of a month is the same month, however its lines end and whether
// the blanks the layout pads its last fields with were kept: another program
// may write LF only and cut the blanks at the end of a line.
TEST(Comparacao, IdenticalFoldersAndWhatTheCourtIgnores)
{
    Pastas p;
    copiaGolden(p.antes);
    copiaGolden(p.depois);
    {
        Comparacao c(p.antes, p.depois);
        ASSERT_TRUE(c.executa()) << c.erro().toStdString();
        EXPECT_TRUE(c.iguais());
        EXPECT_EQ(c.arquivos().size(), size_t(QDir(golden()).entryList(QDir::Files).size()));
        const ComparacaoArquivo *e = doArquivo(c, "EMPENHO.TXT");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->antes, 5);
        EXPECT_EQ(e->iguais, 5);
    }
    // EMPENHO.TXT with LF line ends and its records in another order;
    // FISCAL.TXT with the blanks at the end of its second line cut (that
    // record's CREA and CPF are blank, so the line ends with its name) and
    // blanks added past the end of the first.
    QList<QByteArray> linhas = registros(p.depois + QStringLiteral("/Empenho.txt"));
    std::reverse(linhas.begin(), linhas.end());
    grava(p.depois + QStringLiteral("/Empenho.txt"), linhas.join('\n'));
    linhas = registros(p.depois + QStringLiteral("/Fiscal.txt"));
    ASSERT_EQ(linhas.size(), 2);
    while (linhas[1].endsWith(' '))
        linhas[1].chop(1);
    linhas[0] += "    "; // and blanks past the record's end
    gravaRegistros(p.depois + QStringLiteral("/Fiscal.txt"), linhas);
    const test::CliResult r = runCli({QStringLiteral("comparar"), p.antes, p.depois});
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("nenhuma diferença"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
}

// A keyed file: a changed field, an added and a removed record, matched by
// key whatever the order of the records.
TEST(Comparacao, ChangedAddedAndRemovedRecordsOfAKeyedFile)
{
    Pastas p;
    copiaGolden(p.antes);
    copiaGolden(p.depois);
    const Layout &empenho = LayoutPorNome("EMPENHO.TXT");
    const QString arquivo = p.depois + QStringLiteral("/Empenho.txt");
    QList<QByteArray> linhas = registros(arquivo);
    ASSERT_EQ(linhas.size(), 5);
    const QByteArray removido = linhas.takeAt(1);     // was line 2
    linhas[2] = comCampo(linhas[2], empenho, "VADEM", // was line 4, now line 3
                         QStringLiteral("123456.78"));
    linhas.prepend(comCampo(linhas[0], empenho, "NEMPG", 987654)); // a new commitment
    gravaRegistros(arquivo, linhas);

    Comparacao c(p.antes, p.depois);
    ASSERT_TRUE(c.executa()) << c.erro().toStdString();
    EXPECT_FALSE(c.iguais());
    const ComparacaoArquivo *e = doArquivo(c, "EMPENHO.TXT");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->chave, QStringList({"UG", "CD_UNIDADEORCAMENTARIA", "NEMPG", "ANO"}));
    EXPECT_EQ(std::make_tuple(e->antes, e->depois, e->iguais, e->novos, e->removidos, e->alterados),
              std::make_tuple(5, 5, 3, 1, 1, 1));
    ASSERT_EQ(e->listaAlterados.size(), 1u);
    const RegistroAlterado &a = e->listaAlterados.front();
    EXPECT_EQ(a.linhaAntes, 4);
    EXPECT_EQ(a.linhaDepois, 4);
    ASSERT_EQ(a.campos.size(), 1u);
    EXPECT_EQ(a.campos[0].posicao, 90);
    EXPECT_EQ(a.campos[0].largura, 16);
    EXPECT_EQ(a.campos[0].campo, QStringLiteral("VADEM"));
    EXPECT_EQ(a.campos[0].depois, QStringLiteral("0000000012345678"));
    EXPECT_NE(a.campos[0].antes, a.campos[0].depois);
    ASSERT_EQ(e->listaNovos.size(), 1u);
    EXPECT_EQ(e->listaNovos[0].linha, 1);
    EXPECT_TRUE(e->listaNovos[0].chave.contains(QStringLiteral("|987654|")))
        << e->listaNovos[0].chave.toStdString();
    ASSERT_EQ(e->listaRemovidos.size(), 1u);
    EXPECT_EQ(e->listaRemovidos[0].linha, 2);
    EXPECT_EQ(e->listaRemovidos[0].registro, QString::fromLatin1(removido));
    // Nothing else differs.
    for (const ComparacaoArquivo &outro : c.arquivos()) {
        if (outro.arquivo != QLatin1String("EMPENHO.TXT")) {
            EXPECT_TRUE(outro.igual()) << outro.arquivo.toStdString();
        }
    }

    // The tool names the field, its positions and both values.
    const test::CliResult r = runCli({QStringLiteral("comparar"), p.antes, p.depois});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("  alterado: linha 4 → linha 4, chave ")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("    posição 90-105 (VADEM): \"%1\" → "
                                              "\"0000000012345678\"")
                                   .arg(a.campos[0].antes)))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("  novo: linha 1, chave ")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("  removido: linha 2, chave ")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("EMPENHO.TXT               5          5          "
                                              "3          1          1          1")))
        << r.out.toStdString();
}

// A file of one folder only: its records are all new, or all removed.
TEST(Comparacao, FilePresentOnOneSideOnly)
{
    Pastas p;
    copiaGolden(p.antes);
    copiaGolden(p.depois);
    ASSERT_TRUE(QFile::remove(p.depois + QStringLiteral("/Orgao.txt")));
    ASSERT_TRUE(QFile::remove(p.antes + QStringLiteral("/Fiscal.txt")));
    Comparacao c(p.antes, p.depois);
    ASSERT_TRUE(c.executa()) << c.erro().toStdString();
    const ComparacaoArquivo *orgao = doArquivo(c, "ORGAO.TXT");
    const ComparacaoArquivo *fiscal = doArquivo(c, "FISCAL.TXT");
    ASSERT_TRUE(orgao && fiscal);
    const qint64 orgaos = registros(golden() + QStringLiteral("/Orgao.txt")).size();
    const qint64 fiscais = registros(golden() + QStringLiteral("/Fiscal.txt")).size();
    EXPECT_EQ(std::make_tuple(orgao->antes, orgao->depois, orgao->removidos, orgao->novos),
              std::make_tuple(orgaos, qint64(0), orgaos, qint64(0)));
    EXPECT_TRUE(orgao->nomeDepois.isEmpty());
    EXPECT_EQ(std::make_tuple(fiscal->antes, fiscal->depois, fiscal->novos, fiscal->removidos),
              std::make_tuple(qint64(0), fiscais, fiscais, qint64(0)));
    EXPECT_TRUE(c.detalhes().contains(QStringLiteral("só na pasta ANTES")));
    EXPECT_TRUE(c.detalhes().contains(QStringLiteral("só na pasta DEPOIS")));
}

// A file without a natural key: identical records are matched first (a
// record twice on one side and once on the other leaves one), then the rest
// are paired by the longest run of equal fields from the start; records that
// share not even the first field are new and removed.
TEST(Comparacao, KeylessFileIsPairedByTheLongestCommonStart)
{
    Pastas p;
    copiaGolden(p.antes);
    copiaGolden(p.depois);
    const Layout &liq = LayoutPorNome("LIQEMP.TXT");
    ASSERT_TRUE(ChaveDoLayout(liq).isEmpty());
    const QByteArray base = registros(golden() + QStringLiteral("/LiqEmp.txt")).at(0);
    const auto registro = [&](int unidade, int empenho, const char *valor) {
        QByteArray r = comCampo(base, liq, "CD_UNIDADEORCAMENTARIA", unidade);
        r = comCampo(r, liq, "NEMPG", empenho);
        return comCampo(r, liq, "VADEM", QString::fromLatin1(valor));
    };
    const QByteArray a1 = registro(1, 10, "10.00");
    const QByteArray a2 = registro(1, 11, "100.00");
    const QByteArray a3 = registro(2, 12, "5.00");
    gravaRegistros(p.antes + QStringLiteral("/LiqEmp.txt"), {a1, a2, a1, a3});
    gravaRegistros(p.depois + QStringLiteral("/LiqEmp.txt"),
                   {registro(3, 13, "7.00"), registro(1, 11, "200.00"), a1});

    Comparacao c(p.antes, p.depois);
    ASSERT_TRUE(c.executa()) << c.erro().toStdString();
    const ComparacaoArquivo *l = doArquivo(c, "LIQEMP.TXT");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->semChave());
    EXPECT_TRUE(l->comoCasou().contains(QStringLiteral("maior prefixo comum")));
    EXPECT_EQ(std::make_tuple(l->antes, l->depois, l->iguais, l->novos, l->removidos, l->alterados),
              std::make_tuple(4, 3, 1, 1, 2, 1));
    ASSERT_EQ(l->listaAlterados.size(), 1u);
    EXPECT_EQ(l->listaAlterados[0].linhaAntes, 2);
    EXPECT_EQ(l->listaAlterados[0].linhaDepois, 2);
    ASSERT_EQ(l->listaAlterados[0].campos.size(), 1u);
    EXPECT_EQ(l->listaAlterados[0].campos[0].campo, QStringLiteral("VADEM"));
    ASSERT_EQ(l->listaNovos.size(), 1u);
    EXPECT_EQ(l->listaNovos[0].linha, 1);
    ASSERT_EQ(l->listaRemovidos.size(), 2u);
    EXPECT_EQ(l->listaRemovidos[0].linha, 3); // the second copy of a1
    EXPECT_EQ(l->listaRemovidos[1].linha, 4);
    EXPECT_TRUE(c.detalhes().contains(
        QStringLiteral("LIQEMP.TXT (sem chave: registros iguais casados primeiro")));
}

// Exit statuses and --json: 0 for the same month, 1 with differences, 2
// when a folder cannot be read; the JSON object carries the same counts and
// fields, or "erro".
TEST(Comparacao, CommandExitStatusJsonAndFileChoice)
{
    Pastas p;
    copiaGolden(p.antes);
    copiaGolden(p.depois);
    EXPECT_EQ(runCli({"comparar", p.antes, p.depois}).code, 0);

    QList<QByteArray> linhas = registros(p.depois + QStringLiteral("/Orgao.txt"));
    linhas[0] = comCampo(linhas[0], LayoutPorNome("ORGAO.TXT"), "NOME", QStringLiteral("NOVO"));
    gravaRegistros(p.depois + QStringLiteral("/Orgao.txt"), linhas);

    test::CliResult r = runCli({"comparar", "--json", p.antes, p.depois});
    EXPECT_EQ(r.code, 1);
    const QJsonObject raiz = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_FALSE(raiz.value("iguais").toBool(true));
    QJsonObject orgao;
    for (const QJsonValue &v : raiz.value("arquivos").toArray())
        if (v.toObject().value("arquivo").toString() == QLatin1String("ORGAO.TXT"))
            orgao = v.toObject();
    EXPECT_EQ(orgao.value("alterados").toInt(), 1);
    EXPECT_EQ(orgao.value("chave").toArray().size(), 2);
    const QJsonObject campo = orgao.value("registrosAlterados")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("campos")
                                  .toArray()
                                  .at(0)
                                  .toObject();
    EXPECT_EQ(campo.value("campo").toString(), QStringLiteral("NOME"));
    EXPECT_EQ(campo.value("posicao").toInt(), 13);
    EXPECT_EQ(campo.value("depois").toString(), QStringLiteral("NOVO"));

    // Only the files chosen: the change in ORGAO.TXT is not looked at.
    r = runCli({"comparar", p.antes, p.depois, "--arquivos=empenho.txt,LIQEMP.TXT"});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("2 arquivo(s) comparado(s)"))) << r.out.toStdString();

    // Folders that cannot be read, and a name that is no SIGFIS file.
    const QString vazia = p.dir.filePath(QStringLiteral("vazia"));
    QDir().mkpath(vazia);
    grava(vazia + QStringLiteral("/leia-me.txt"), "nada");
    const QString ausente = p.dir.filePath(QStringLiteral("ausente"));
    struct Caso {
        QStringList args;
        const char *mensagem;
    };
    const std::vector<Caso> casos{
        {{"comparar", ausente, p.depois}, "não existe"},
        {{"comparar", p.antes, vazia}, "não tem arquivos do SIGFIS"},
        {{"comparar", p.antes, p.depois, "--arquivos", "NADA.TXT"}, "Arquivo desconhecido"},
        {{"comparar", p.antes}, "Uso: sigfis comparar"},
    };
    for (const Caso &caso : casos) {
        r = runCli(caso.args);
        EXPECT_EQ(r.code, 2) << caso.mensagem;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(caso.mensagem))) << r.err.toStdString();
        r = runCli(QStringList(caso.args) << "--json");
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(QJsonDocument::fromJson(r.out.toUtf8()).object().value("erro").isString())
            << r.out.toStdString();
    }

    // A link under a file's name is not followed.
    ASSERT_TRUE(QFile::remove(p.depois + QStringLiteral("/Fiscal.txt")));
    ASSERT_TRUE(QFile::link(p.antes + QStringLiteral("/Fiscal.txt"),
                            p.depois + QStringLiteral("/Fiscal.txt")));
    r = runCli({"comparar", p.antes, p.depois});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não é um arquivo comum"))) << r.err.toStdString();
}
