// The court's revenue and expenditure item lists ("Consultas") and the
// lookup they serve.
#include "RelacoesTeste.h"
#include "support/QtPrint.h"

#include "app/ProgramWindows.h"
#include "gui/OrdenaColuna.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/WindowRegistry.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/TFLReceita.h"
#include "relations/ItensTCE.h"
#include "util/report/ReportPainter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tcerj;

namespace {

class ItensTest : public test::RelacoesTeste {
protected:
    // Builds a fresh registry, registers the program windows and creates the window by id with no
    // parent, so the returned pointer owns it. qobject_cast yields null when the created object is
    // not a TFLReceita, which the tests check with ASSERT_NE before using it.
    std::unique_ptr<TFLReceita> consulta(const QString &id)
    {
        WindowRegistry registry;
        registerProgramWindows(registry);
        return std::unique_ptr<TFLReceita>(
            qobject_cast<TFLReceita *>(registry.create(id, nullptr)));
    }
    // Reads the CODIGO text of every row in the table's current order, so the result follows
    // whatever search filter and sort are active at the time.
    static QStringList codigos(const TFLReceita &w)
    {
        QStringList out;
        for (int i = 0; i < w.tabela()->rowCount(); ++i)
            out << w.tabela()->texto(i, QStringLiteral("CODIGO"));
        return out;
    }
    // Aims at the centre of column 1 of the given row. The single click first makes that cell
    // current, and the double click then lands on the same point.
    static void clicaDuasVezes(QTableView *grade, int linha)
    {
        const QRect celula = grade->visualRect(grade->model()->index(linha, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    }
};

} // namespace

// Opens both lists through the registry ids and checks the titles, the "LANÇ." column header, the
// row count of the 2013 exercise and the colour rules of the painter.
TEST_F(ItensTest, ConsultationsShowTheExercisesItemsAndPaintThoseWithoutPostings)
{
    const auto receitas = consulta(QStringLiteral("TFLReceita.Receita"));
    ASSERT_NE(receitas, nullptr);
    receitas->show();
    EXPECT_EQ(receitas->windowTitle(), QStringLiteral("SIGFIS - Especificação Receita"));
    EXPECT_EQ(receitas->titulo(), QStringLiteral("ITENS DE RECEITA TCE - RJ"));
    EXPECT_EQ(receitas->lista(), ListaItens::Receita);
    EXPECT_EQ(receitas->tabela()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("LANÇ."));
    EXPECT_EQ(codigos(*receitas).first(), QStringLiteral("10000000"));

    const auto despesas = consulta(QStringLiteral("TFLReceita.Despesa"));
    despesas->show();
    EXPECT_EQ(despesas->windowTitle(), QStringLiteral("SIGFIS - Especificação Despesa"));
    EXPECT_EQ(despesas->titulo(), QStringLiteral("ITENS DE DESPESA TCE - RJ"));
    // The 2013 items only; 33903900 also has a row of 2012.
    EXPECT_EQ(despesas->tabela()->rowCount(), 25);
    // The status text repeats the row count, here 25, followed by the fixed suffix.
    EXPECT_EQ(despesas->status()->currentMessage(), QStringLiteral("25 Registro Encontrados"));
    EXPECT_EQ(codigos(*despesas).count(QStringLiteral("33903900")), 1);

    // 30000000 takes no postings: teal; 31901100 does: the row colours.
    const QAbstractItemModel *m = despesas->tabela();
    PinturaGrade *p = despesas->pintura();
    // Rows are located by code in the default order, so the colour checks do not depend on fixed
    // row numbers.
    const int cabecalho = int(codigos(*despesas).indexOf(QStringLiteral("30000000")));
    const int analitico = int(codigos(*despesas).indexOf(QStringLiteral("31901100")));
    // A row that takes no postings is teal with white text when unselected. When selected, only
    // its text changes, to (247, 222, 156).
    EXPECT_EQ(p->cores(m->index(cabecalho, 0), false).fundo, QColor(0, 128, 128));
    EXPECT_EQ(p->cores(m->index(cabecalho, 0), false).texto, QColor(Qt::white));
    EXPECT_EQ(p->cores(m->index(cabecalho, 0), true).texto, QColor(247, 222, 156));
    EXPECT_EQ(p->cores(m->index(analitico, 0), true).fundo, QColor(247, 222, 156));
    // An unselected row that takes postings is zebra-striped by row parity. If analitico were 4
    // the background would be (239, 239, 230); if it were 5, (247, 247, 239).
    EXPECT_EQ(p->cores(m->index(analitico, 0), false).fundo,
              analitico % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239));
    // Neither opening nor painting raised any message.
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(ItensTest, SearchMatchesCodesAndDescriptionsWithinTheExercise)
{
    const auto w = consulta(QStringLiteral("TFLReceita.Despesa"));
    w->show();
    const struct {
        const char *texto;
        QStringList codigos;
    } casos[] = {
        {"3390390", {"33903900", "33903905"}},
        // Lower case still finds the upper-case description.
        {"diárias", {"33901400"}},
        {"aplicações diretas", {"31900000", "33900000", "44900000"}},
        // The description of the 2012 row says "(2012)": never shown in 2013.
        {"(2012)", {}},
        {"d'água", {}},
    };
    for (const auto &c : casos) {
        w->edtPesquisa()->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(codigos(*w), c.codigos) << c.texto;
        // The status follows the filtered count. For an empty result it reads "0 Registro
        // Encontrados".
        EXPECT_EQ(w->status()->currentMessage(),
                  QString::number(c.codigos.size()) + QStringLiteral(" Registro Encontrados"));
        w->edtPesquisa()->clear();
    }
    EXPECT_EQ(w->tabela()->rowCount(), 25);

    // Column titles sort: CÓDIGO descending, then ascending again.
    OrdenaColuna(w->grade(), 0);
    // The first call on the column sorts ascending, which matches the starting order, so only the
    // second call shows the descending order with the largest code first.
    OrdenaColuna(w->grade(), 0);
    EXPECT_EQ(codigos(*w).first(), QStringLiteral("46907100"));
    OrdenaColuna(w->grade(), 0);
    EXPECT_EQ(codigos(*w).first(), QStringLiteral("30000000"));
}

// The plain consultation ignores both a double click and Return and stays visible. Only a window
// with DEVOLVE set to "SIM" accepts a choice.
TEST_F(ItensTest, OnlyTheLookupClosesOnADoubleClick)
{
    const auto consultaDespesas = consulta(QStringLiteral("TFLReceita.Despesa"));
    consultaDespesas->show();
    clicaDuasVezes(consultaDespesas->grade(), 3);
    QTest::keyClick(consultaDespesas->grade(), Qt::Key_Return);
    EXPECT_TRUE(consultaDespesas->isVisible());

    // Built directly rather than through the registry. The list and the search text are set before
    // exec, so the window searches with that text as soon as it opens.
    TFLReceita pesquisa;
    pesquisa.setLista(ListaItens::Receita);
    pesquisa.DEVOLVE = QStringLiteral("SIM");
    pesquisa.edtPesquisa()->setText(QStringLiteral("1112"));
    quandoAberta<TFLReceita>([](TFLReceita *p) {
        // Searched at once with the opener's text.
        EXPECT_EQ(codigos(*p),
                  (QStringList{"11120000", "11120200", "11120431", "11120800", "11125000"}));
        clicaDuasVezes(p->grade(), 1);
    });
    EXPECT_EQ(pesquisa.exec(), QDialog::Accepted);
    EXPECT_EQ(pesquisa.codigoEscolhido(), QStringLiteral("11120200"));
}

TEST_F(ItensTest, ListingPrintsTheRowsShown)
{
    const auto w = consulta(QStringLiteral("TFLReceita.Receita"));
    w->show();
    w->edtPesquisa()->setText(QStringLiteral("imposto"));
    const QStringList mostrados = codigos(*w);
    ASSERT_FALSE(mostrados.isEmpty());

    // The report is built from the window, so it holds only the rows the "imposto" filter left. It
    // must fit on one page.
    const report::Document doc = report::layOut(w->relatorio());
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList textos = doc.pages[0].texts();
    EXPECT_EQ(textos.first(), QStringLiteral("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCE - RJ"));
    for (const char *t : {"CÓDIGO", "DESCRIÇÃO", "LANÇ."})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    for (const QString &codigo : mostrados)
        EXPECT_TRUE(textos.contains(codigo)) << codigo.toStdString();
    // A code outside the filtered rows must not appear in the printed texts.
    EXPECT_FALSE(textos.contains(QStringLiteral("17210102")));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("itens.pdf"));
    // The PDF goes into a temporary folder that is removed when pasta goes out of scope. The check
    // only asks for a non-empty file.
    EXPECT_TRUE(report::writePdf(doc, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // "Imprimir" previews it at page width.
    bool visto = false;
    // Rejecting the preview inside the callback ends its modal loop, so the button click returns
    // and visto can be checked.
    quandoAberta<VisualizadorRelatorio>([&visto](VisualizadorRelatorio *v) {
        visto = true;
        EXPECT_EQ(v->documento().pages.size(), 1u);
        v->reject();
    });
    w->btnImprimir()->click();
    EXPECT_TRUE(visto);
}

TEST_F(ItensTest, ToolWritesTheListingToAPdf)
{
    sessao.reset(); // the tool opens its own session
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("despesas.pdf"));
    // Runs the "itens" command with the given arguments plus the installation's --config folder
    // and returns its exit code. Both QTextStreams are flushed before their strings are read,
    // because they buffer, and *saida receives stdout followed by stderr, overwritten on each run.
    const auto roda = [&](const QStringList &args, QString *saida) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int codigo = cli::run(QStringList{QStringLiteral("itens")} + args +
                                        QStringList{QStringLiteral("--config"), inst.folder()},
                                    o, e);
        o.flush();
        e.flush();
        *saida = out + err;
        return codigo;
    };
    QString saida;
    EXPECT_EQ(roda({QStringLiteral("despesa"), QStringLiteral("--pdf"), pdf,
                    QStringLiteral("--pesquisa"), QStringLiteral("diárias")},
                   &saida),
              cli::Success)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("1 Registro Encontrados")));
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // A list name other than despesa or receita stops the tool.
    EXPECT_EQ(roda({QStringLiteral("patrimonio"), QStringLiteral("--pdf"), pdf}, &saida),
              cli::Stopped);
    // Leaving out --pdf also stops it, and the output names the required option.
    EXPECT_EQ(roda({QStringLiteral("receita")}, &saida), cli::Stopped);
    EXPECT_TRUE(saida.contains(QStringLiteral("--pdf ARQUIVO")));
}
