/*
 * Tests of the generation window's lists and views: double-clicking a generated file, the SQL tab
 * of developer mode, the error grid's filters, sorting and memo, the status model's colours and
 * alignment, and opening the window from the main menu. Most cases run a full generation with
 * preenche() and gera() first, then look rows up in modeloStatus() with linhaDe(). Editors started
 * and files opened are read from programas and abertosNoPadrao, messages from msgs. The last test
 * builds the main window with its own WindowRegistry and checks the MDI child it opens.
 */
#include "support/GenWinSupport.h"
#include "support/TextoFixo.h"

#include "app/TFrmPrincipalRJ.h"
#include "gui/WindowRegistry.h"
#include "gui/sigfis/ModeloErros.h"
#include "gui/sigfis/ModeloStatus.h"
#include "gui/sigfis/RegistroSigfis.h"
#include "sigfis/ApoioGeracao.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::GenWinTest;
using tcerj::test::u;

namespace {

// Selects column 1 of the row as the current index, then emits doubleClicked with that same index
// instead of simulating the mouse.
void duploClique(QTreeView *lista, int row)
{
    const QModelIndex i = lista->model()->index(row, 1);
    lista->setCurrentIndex(i);
    emit lista->doubleClicked(i);
}

// Returns the row whose file name equals arquivo exactly, or -1 when there is none.
int linhaDe(const ModeloStatus &m, const QString &arquivo)
{
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.linha(i).arquivo == arquivo)
            return i;
    return -1;
}

// Builds one error row for the error model; the solution text defaults to "corrigir".
LinhaErro erro(const char *status, int seq, const char *tipo, const char *id, const QString &texto,
               const QString &solucao = QStringLiteral("corrigir"))
{
    LinhaErro e;
    e.status = QString::fromLatin1(status);
    e.seq = seq;
    e.tipo = QString::fromLatin1(tipo);
    e.id = QString::fromLatin1(id);
    e.erro = texto;
    e.solucao = solucao;
    return e;
}

// Display texts of one column, read from top to bottom in the model as given, so on a proxy they
// follow the current filter and sort.
QStringList coluna(const QAbstractItemModel *m, int col)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, col).data().toString();
    return r;
}

} // namespace

TEST_F(GenWinTest, DoubleClickOpensAGeneratedFileInTheConfiguredEditor)
{
    auto &w = janela();
    preenche(w);
    // A successful run is needed so that the status list holds the generated files.
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    msgs.clear();
    const ModeloStatus &m = *w.modeloStatus();
    const int orgao = linhaDe(m, QStringLiteral("Orgao.txt"));
    const int docdiver = linhaDe(m, QStringLiteral("DocDiver.txt"));
    ASSERT_GE(orgao, 0);
    ASSERT_GE(docdiver, 0);

    // No editor chosen: the desktop's default application opens the file;
    // only when there is none is the user sent to the menu.
    duploClique(w.lstArqs, orgao);
    EXPECT_TRUE(msgs.entries().empty());
    // abertosNoPadrao records each file handed to the default application.
    EXPECT_EQ(abertosNoPadrao, QStringList{mensal() + QStringLiteral("Orgao.txt")});
    EXPECT_TRUE(programas.isEmpty());
    // Makes opening with the default application fail, so the no-editor message appears.
    abrePadraoFunciona = false;
    duploClique(w.lstArqs, orgao);
    EXPECT_EQ(msgs.texts(), QStringList{MensagemSemEditor()});
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Information);
    EXPECT_TRUE(programas.isEmpty());

    // A row without data does nothing, whatever the editor.
    msgs.clear();
    // DocDiver.txt has no data, so its row raises no message and opens nothing.
    duploClique(w.lstArqs, docdiver);
    EXPECT_TRUE(msgs.entries().empty());

    // An editor that is not there, or a file that is no program: the user
    // is told why.
    for (const QString &editor :
         {inst->folder() + QStringLiteral("sumiu.exe"), mensal() + QStringLiteral("Orgao.txt")}) {
        msgs.clear();
        // The editor path is taken from the installation's ZIVOV/BLOCO_NOTAS key.
        inst->setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"), editor);
        duploClique(w.lstArqs, orgao);
        // The message shows both paths with native separators.
        EXPECT_EQ(msgs.texts(),
                  QStringList{u("Não foi possível abrir \"") +
                              QDir::toNativeSeparators(mensal() + QStringLiteral("Orgao.txt")) +
                              u("\": o editor \"") + QDir::toNativeSeparators(editor) +
                              u("\" não existe ou não é um programa. Corrija-o em "
                                "\"Utilitários\", \"Caminho do Editor de Textos\".")});
        EXPECT_TRUE(programas.isEmpty());
    }
    msgs.clear();

    // The editor starts with the file's full name as its one argument.
    const QString editor = inst->folder() + QStringLiteral("Editor de Textos.exe");
    {
        QFile programa(editor);
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
        // An empty file with owner execute permission is enough to count as a program here.
        programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);
    }
    inst->setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"), editor);
    duploClique(w.lstArqs, orgao);
    ASSERT_EQ(programas.size(), 1);
    // The program first, then the full path of the file as the only argument.
    EXPECT_EQ(programas[0], (QStringList{editor, mensal() + QStringLiteral("Orgao.txt")}));
    EXPECT_TRUE(msgs.entries().empty());
}

TEST_F(GenWinTest, DeveloperModeShowsTheSqlOfTheFiles)
{
    {
        auto &w = janela();
        EXPECT_FALSE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabSQL)));
    }
    // Creating an empty tce_debug.config in the installation folder turns on developer mode for
    // windows opened afterwards.
    QFile(inst->folder() + QStringLiteral("tce_debug.config")).open(QIODevice::WriteOnly);
    auto &w = janela();
    EXPECT_TRUE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabSQL)));
    preenche(w);
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    // The SQL memo gets one banner line per file; on failure the first 400 characters are printed.
    EXPECT_TRUE(w.Memo1->toPlainText().contains(
        QStringLiteral("--############ ORGAO.TXT (01. Orçamento/Órgão) ############")))
        << w.Memo1->toPlainText().left(400).toStdString();
    w.Memo1->setFocus();
    QTest::keyClick(w.Memo1, Qt::Key_A, Qt::ControlModifier);
    // characterCount() counts the document's final paragraph separator, hence the minus one when
    // Ctrl+A selects everything.
    EXPECT_EQ(w.Memo1->textCursor().selectedText().size(),
              w.Memo1->document()->characterCount() - 1);

    // The data module's flag alone opens it too.
    QFile::remove(inst->folder() + QStringLiteral("tce_debug.config"));
    // abreDesenv shows the SQL tab even without the config file.
    OpcoesGeraArquivoTXT o;
    o.abreDesenv = true;
    auto &d = janela(o);
    EXPECT_TRUE(d.PageGeral->isTabVisible(d.PageGeral->indexOf(d.TabSQL)));
}

TEST_F(GenWinTest, ErrorFiltersSortingAndCellMemo)
{
    auto &w = janela();
    // 240 'x' plus 16 characters gives 256, longer than the 250 the solution column keeps.
    const QString longa = QString(240, QLatin1Char('x')) + QStringLiteral("0123456789ABCDEF");
    w.modeloErros()->define({erro("E", 10, "Orgao.txt", "02", QStringLiteral("b")),
                             erro("E", 2, "Orgao.txt", "01", QStringLiteral("a")),
                             erro("A", 5, "Empenho.txt", "7", QStringLiteral("c")),
                             erro("E", 1, "Empenho.txt", "8", QStringLiteral("d"), longa)});
    w.ComboXML->addItems({QStringLiteral("Orgao.txt"), QStringLiteral("Empenho.txt")});
    const QAbstractItemModel *g = w.DBGridLog->model();
    // The default filter shows all four rows.
    EXPECT_EQ(w.ComboFiltroErro->currentText(), QStringLiteral("Erros e Advertências"));
    EXPECT_EQ(g->rowCount(), 4);

    struct Caso {
        int status;
        const char *arquivo;
        int linhas;
    };
    for (const Caso &c :
         {Caso{0, "TODOS", 3}, Caso{1, "TODOS", 1}, Caso{3, "TODOS", 4}, Caso{0, "Orgao.txt", 2},
          Caso{1, "Orgao.txt", 0}, Caso{1, "Empenho.txt", 1}, Caso{2, "Empenho.txt", 2},
          Caso{2, "TODOS", 4}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(c.status)
                         .arg(QString::fromLatin1(c.arquivo))
                         .toStdString());
        w.ComboFiltroErro->setCurrentIndex(c.status);
        w.ComboXML->setCurrentText(QString::fromLatin1(c.arquivo));
        EXPECT_EQ(g->rowCount(), c.linhas);
    }

    // Column titles sort, a second click reverses; SEQ as a number.
    QHeaderView *h = w.DBGridLog->horizontalHeader();
    emit h->sectionClicked(ModeloErros::Seq);
    // Sorted as numbers, SEQ gives 1, 2, 5, 10; sorted as text it would give 1, 10, 2, 5.
    EXPECT_EQ(coluna(g, ModeloErros::Seq), (QStringList{"1", "2", "5", "10"}));
    emit h->sectionClicked(ModeloErros::Seq);
    EXPECT_EQ(coluna(g, ModeloErros::Seq), (QStringList{"10", "5", "2", "1"}));
    emit h->sectionClicked(ModeloErros::Id);
    EXPECT_EQ(coluna(g, ModeloErros::Id), (QStringList{"01", "02", "7", "8"}));
    // The header's sort indicator follows the last clicked column.
    EXPECT_EQ(h->sortIndicatorSection(), int(ModeloErros::Id));
    // The filter keeps the order.
    w.ComboFiltroErro->setCurrentIndex(0);
    // Filter 0 drops the "A" row with ID 7 and keeps the ID order of the rest.
    EXPECT_EQ(coluna(g, ModeloErros::Id), (QStringList{"01", "02", "8"}));

    // The memo shows the whole text of the clicked cell; the solution column
    // holds its first 250 characters.
    const QModelIndex solucao = g->index(2, ModeloErros::Corrigir);
    EXPECT_EQ(solucao.data().toString(), longa.left(250));
    QTest::mouseClick(w.DBGridLog->viewport(), Qt::LeftButton, {},
                      w.DBGridLog->visualRect(solucao).center());
    // The memo gets the cell's text, which is already cut to 250 characters.
    EXPECT_EQ(w.Memo3->toPlainText(), longa.left(250));
    const QModelIndex texto = g->index(0, ModeloErros::Erro);
    QTest::mouseClick(w.DBGridLog->viewport(), Qt::LeftButton, {},
                      w.DBGridLog->visualRect(texto).center());
    EXPECT_EQ(w.Memo3->toPlainText(), QStringLiteral("a"));
    // Moving with the keys follows the current cell.
    w.DBGridLog->setFocus();
    // Down moves from ID 01 to ID 02, whose error text is "b".
    QTest::keyClick(w.DBGridLog, Qt::Key_Down);
    EXPECT_EQ(w.Memo3->toPlainText(), QStringLiteral("b"));
}

TEST(GenWinModels, RowsWithErrorsArePaintedLightRed)
{
    // The models need a GUI application even without the fixture.
    test::guiApplication();
    ModeloStatus m;
    LinhaStatus ok;
    ok.arquivo = QStringLiteral("Orgao.txt");
    ok.status = StatusGerado;
    ok.concluida = true;
    ok.registros = 3;
    ok.data = QDate(2013, 4, 10);
    ok.tamanho = QStringLiteral("0,27 Kb");
    LinhaStatus ruim = ok;
    ruim.arquivo = QStringLiteral("Empenho.txt");
    ruim.status = StatusComErros;
    ruim.textoStatus = QStringLiteral("3 REGISTROS COM ERROS!");
    // A default LinhaStatus stands for a file not yet finished.
    LinhaStatus correndo;
    correndo.arquivo = QStringLiteral("LiqEmp.txt");
    m.define({ok, ruim, correndo});

    EXPECT_FALSE(m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
    // Only the error row gets the light red background; the other rows give no colour.
    EXPECT_EQ(m.data(m.index(1, ModeloStatus::Status), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 230, 230));
    EXPECT_EQ(m.data(m.index(1, ModeloStatus::Status)).toString(),
              QStringLiteral("3 REGISTROS COM ERROS!"));
    EXPECT_FALSE(m.data(m.index(2, 0), Qt::BackgroundRole).isValid());
    // A row not concluded shows no record count.
    EXPECT_TRUE(m.data(m.index(2, ModeloStatus::Registros)).toString().isEmpty());
    // Dates are shown as day/month/year.
    EXPECT_EQ(m.data(m.index(0, ModeloStatus::Data)).toString(), QStringLiteral("10/04/2013"));
    // The last column has an empty title.
    const QStringList titulos{"Arquivo", "Tipo de Arquivo", "Registros", "Data",
                              "Tamanho", "Status",          ""};
    for (int c = 0; c < ModeloStatus::NumColunas; ++c)
        EXPECT_EQ(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titulos[c]);
    EXPECT_EQ(m.data(m.index(0, ModeloStatus::Tamanho), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.data(m.index(0, ModeloStatus::Registros), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignCenter));
}

TEST_F(GenWinTest, TheMenuOpensTheWindowAsAMaximisedChild)
{
    WindowRegistry registro;
    registerSigfisWindows(registro);
    MainWindowOptions opcoes;
    // Skips the startup step so the main window can be built in the test.
    opcoes.runStartup = false;
    opcoes.registry = &registro;
    TFrmPrincipalRJ principal(opcoes);
    principal.show();
    principal.menuButton(QStringLiteral("btnGerar"))->click();
    // Lets the click's events run so the child exists before it is read.
    QApplication::processEvents();
    QMdiSubWindow *sub = principal.mdiArea()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    auto *janela = qobject_cast<TfrmGeraArquivoTXT *>(sub->widget());
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(janela->lblTitulo->text(), QStringLiteral("S I G F I S  -  2013"));

    // "Fechar" closes the child and remembers the boxes.
    janela->edNome->setText(QStringLiteral("FULANO"));
    janela->BitParar->click();
    QApplication::processEvents();
    // The closed child is removed with deferred deletion, so those events must be delivered before
    // the sub-window list can be empty.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal.mdiArea()->subWindowList().isEmpty());
    // Closing the child saved the typed name to the parameter file.
    EXPECT_EQ(LeParametros(inst->dataFolder() + QStringLiteral("TCERJPARAM.INI")).nome,
              QStringLiteral("FULANO"));
}
