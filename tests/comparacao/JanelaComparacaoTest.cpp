// The comparison window and "Comparar com…" of the generator window.

#include "gui/sigfis/JanelaComparacao.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Entrada.h"
#include "sigfis/Layout.h"
#include "support/ArquivosTeste.h"
#include "support/GenWinSupport.h"
#include "support/GuiTestSupport.h"
#include "support/LayoutCheck.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;

using test::copiaGolden;
using test::golden;

namespace {

// The amount of the fourth commitment of `pasta` set to 1.234,56; ORGAO.TXT
// removed.
void alteraMes(const QString &pasta)
{
    // The file is split on '\n', so any '\r' stays with its line, and join('\n') restores every
    // byte that is not replaced. linhas[3] is the fourth record, and the file must hold at least
    // four lines.
    const Layout &empenho = Arquivos().busca(QStringLiteral("EMPENHO.TXT"))->layout();
    const QString arquivo = pasta + QStringLiteral("/Empenho.txt");
    QList<QByteArray> linhas = test::ler(arquivo).split('\n');
    const Campo *vadem = CampoDaChave(empenho, QStringLiteral("VADEM"));
    // Inside a void helper, a failed ASSERT returns only from alteraMes. The calling test keeps
    // running, and its later checks then fail instead.
    ASSERT_NE(vadem, nullptr);
    // VADEM spans positions 90 to 105, which is 16 bytes, so the replacement starts at offset 89.
    // The window test expects the amount 1234.56 to appear there as 0000000000123456.
    linhas[3].replace(vadem->posicao - 1, vadem->largura,
                      FormataCampo(*vadem, QStringLiteral("1234.56")).toLatin1());
    test::grava(arquivo, linhas.join('\n'));
    // Deleting Orgao.txt makes every ORGAO.TXT record appear as removed in the comparison.
    ASSERT_TRUE(QFile::remove(pasta + QStringLiteral("/Orgao.txt")));
}

// Returns the first row whose column 0 text matches `arquivo`, or -1 when no row does. Column 0 of
// every row must hold an item.
int linhaDoArquivo(const QTableWidget &grade, const char *arquivo)
{
    for (int r = 0; r < grade.rowCount(); ++r)
        if (grade.item(r, 0)->text() == QLatin1String(arquivo))
            return r;
    return -1;
}

} // namespace

// The table of files, the differences of the file chosen and the changed
// record field by field, the changed field highlighted; the whole of it
// printed through the report engine; all of it within the smallest screen.
TEST(JanelaComparacao, ShowsFilesRecordsAndHighlightedFields)
{
    test::guiApplication();
    QTemporaryDir dir;
    const QString antes = dir.filePath(QStringLiteral("antes"));
    const QString depois = dir.filePath(QStringLiteral("depois"));
    copiaGolden(antes);
    copiaGolden(depois);
    // Both folders start as the same golden copy, and only `depois` is altered, so every
    // difference comes from alteraMes.
    alteraMes(depois);
    Comparacao comparacao(antes, depois);
    ASSERT_TRUE(comparacao.executa()) << comparacao.erro().toStdString();

    JanelaComparacao janela(comparacao);
    std::optional<report::Document> impresso;
    // The report viewer is replaced, so printing stores the document in `impresso` instead of
    // opening a window.
    janela.visualizaRelatorio = [&](const report::Document &d, QWidget *) { impresso = d; };
    // The window is sized to the smallest working area, which is the size the layout check below
    // judges it at.
    janela.resize(test::areaUtil());
    janela.show();
    // Processing events lets the window fill its grids and lay itself out before anything is read.
    QApplication::processEvents();
    EXPECT_EQ(janela.objectName(), QStringLiteral("TFComparacao"));
    EXPECT_TRUE(janela.lblResumo->text().contains(comparacao.conclusao()));

    QTableWidget &arquivos = *janela.gradeArquivos;
    ASSERT_EQ(arquivos.rowCount(), int(comparacao.arquivos().size()));
    // The first file that differs comes up first: ORGAO.TXT, all removed.
    const int orgao = linhaDoArquivo(arquivos, "ORGAO.TXT");
    // The selection starts on the first file that differs.
    EXPECT_EQ(arquivos.currentRow(), orgao);
    EXPECT_EQ(janela.gradeRegistros->item(0, 0)->text(), QStringLiteral("removido"));
    EXPECT_TRUE(janela.gradeCampos->item(0, 3)->text().isEmpty()); // nothing after

    const int empenho = linhaDoArquivo(arquivos, "EMPENHO.TXT");
    ASSERT_GE(empenho, 0);
    // Column 6 of EMPENHO.TXT reads 1, matching the single record that alteraMes changed.
    EXPECT_EQ(arquivos.item(empenho, 6)->text(), QStringLiteral("1"));
    EXPECT_EQ(arquivos.item(empenho, 0)->background().color(), JanelaComparacao::corAlterado());
    const int fiscal = linhaDoArquivo(arquivos, "FISCAL.TXT");
    // FISCAL.TXT is left unchanged, so its row must not take the altered colour.
    EXPECT_NE(arquivos.item(fiscal, 0)->background().color(), JanelaComparacao::corAlterado());
    // Selecting EMPENHO.TXT reloads the records grid. It must hold exactly one row, of kind
    // "alterado", with column 2 reading 4, the fourth line changed by alteraMes.
    arquivos.setCurrentCell(empenho, 0);
    ASSERT_EQ(janela.gradeRegistros->rowCount(), 1);
    EXPECT_EQ(janela.gradeRegistros->item(0, 0)->text(), QStringLiteral("alterado"));
    EXPECT_EQ(janela.gradeRegistros->item(0, 2)->text(), QStringLiteral("4"));

    // The record field by field: VADEM alone highlighted, before and after.
    QTableWidget &campos = *janela.gradeCampos;
    const Layout &layout = Arquivos().busca(QStringLiteral("EMPENHO.TXT"))->layout();
    // The field grid shows one row for each field of the layout, not only the fields that changed.
    ASSERT_EQ(campos.rowCount(), int(layout.campos.size()));
    int destacados = 0;
    // Every highlighted row is counted and checked. Only VADEM may be highlighted, and its column
    // 3 must hold the new value as 16 digits with no decimal point, different from the value in
    // column 2.
    for (int r = 0; r < campos.rowCount(); ++r) {
        if (campos.item(r, 0)->background().color() != JanelaComparacao::corAlterado())
            continue;
        ++destacados;
        EXPECT_EQ(campos.item(r, 0)->text(), QStringLiteral("90-105"));
        EXPECT_EQ(campos.item(r, 1)->text(), QStringLiteral("VADEM"));
        EXPECT_EQ(campos.item(r, 3)->text(), QStringLiteral("0000000000123456"));
        EXPECT_NE(campos.item(r, 2)->text(), campos.item(r, 3)->text());
    }
    EXPECT_EQ(destacados, 1);

    // problemasDeLayout inspects the window at the size set above, and the list must be empty.
    const QStringList problemas = test::problemasDeLayout(&janela);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();

    // The click reaches the replaced viewer before it returns, so `impresso` is already set when
    // it is checked.
    janela.btnImprimir->click();
    ASSERT_TRUE(impresso.has_value());
    ASSERT_FALSE(impresso->pages.empty());
    // The first report row's TEXTO must name the position and field of the change and the file it
    // belongs to.
    const QString texto = janela.relatorio().rows.front().value(QStringLiteral("TEXTO")).toString();
    EXPECT_TRUE(texto.contains(QStringLiteral("posição 90-105 (VADEM)"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPENHO.TXT"))) << texto.toStdString();
    // The page heading is checked on the rendered first page, not in the report data.
    EXPECT_TRUE(impresso->pages.front().texts().join(u' ').contains(
        QStringLiteral("COMPARAÇÃO DOS ARQUIVOS DO SIGFIS")));
}

// "Comparar com…" on the status tab: the folder chosen against the month the
// boxes name; without that month's folder, the user is told and nothing is
// asked.
class CompararComTest : public test::GenWinTest {};

TEST_F(CompararComTest, ComparesTheMonthWithTheCopyChosen)
{
    std::optional<Comparacao> mostrada;
    OpcoesGeraArquivoTXT opcoes;
    // Showing the comparison is replaced, so each shown Comparacao is copied into `mostrada`.
    opcoes.mostraComparacao = [&](const Comparacao &c, QWidget *) { mostrada = c; };
    TfrmGeraArquivoTXT &w = janela(opcoes);
    preenche(w);

    // The first click comes before the month folder exists. It must show nothing, request no
    // folder, and leave the "gere os arquivos antes" message.
    w.btnComparar->click();
    EXPECT_FALSE(mostrada.has_value());
    EXPECT_TRUE(pastasPedidas.isEmpty());
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_TRUE(msgs.texts().last().contains(QStringLiteral("gere os arquivos antes")))
        << msgs.texts().join(u'|').toStdString();

    // The month folder is created from the golden files and then altered, while `enviada` is an
    // unaltered golden copy, so the two must differ.
    copiaGolden(mensal());
    alteraMes(mensal());
    const QString enviada = saida.path() + QStringLiteral("/enviada");
    copiaGolden(enviada);
    // The chosen folder is set before the second click. Afterwards pastasPedidas holds one entry,
    // because the first click requested none.
    pastaEscolhida = enviada;
    w.btnComparar->click();
    ASSERT_TRUE(mostrada.has_value()) << msgs.texts().join(u'|').toStdString();
    // The chosen copy becomes `antes` and the month folder becomes `depois`. cleanPath evens out
    // trailing separators before the paths are compared.
    EXPECT_EQ(QDir::cleanPath(mostrada->antes()), QDir::cleanPath(enviada));
    EXPECT_EQ(QDir::cleanPath(mostrada->depois()), QDir::cleanPath(mensal()));
    EXPECT_FALSE(mostrada->iguais());
    EXPECT_EQ(pastasPedidas.size(), 1);
}
