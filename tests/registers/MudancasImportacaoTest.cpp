// What an import of the court's lists changed: the codes added and removed
// per list, the relationships left pointing at codes that no longer exist,
// and the importer window that shows them and opens each relationship
// window filtered to those rows.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/LayoutCheck.h"
#include "support/ListasImportadas.h"
#include "support/TestSupport.h"

#include "app/ProgramStyle.h"
#include "config/Sessao.h"
#include "gui/registers/TfrmImportaXLS.h"
#include "gui/relations/FiltroLinhasGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/TFFonte.h"
#include "gui/relations/TFM9.h"
#include "gui/relations/TFPlanoContas.h"
#include "registers/ImportaPlanilha.h"
#include "registers/MudancasImportacao.h"
#include "relations/FontesRecurso.h"
#include "relations/PlanoContas.h"
#include "relations/ReceitaOrcamentaria.h"
#include "util/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace tcerj;

namespace {

// Tests that importing the court's workbook reports, per list, the codes added and removed and how
// many relationship rows now point at removed codes, and that TfrmImportaXLS shows this and opens
// each relationship window filtered to those rows. The fixture opens a session on a fixture
// installation, writes the pre-import lists and seeds relationships. Messages go to a recorder
// instead of dialogs. Window tests replace the file chooser with a hook returning workbook().
// Before each relationship button click, quandoAberta installs the check for the window it should
// open; after the click, todasAbertas confirms that every installed check ran.
QString workbook()
{
    return test::fixturesDir() + QStringLiteral("/workbooks/listas-tce.xlsx");
}

class MudancasImportacaoTest : public ::testing::Test {
protected:
    // The order matters: the GUI application must exist before any widget, the session must be
    // open before preparaRelacionamentos uses its connection, and the "before" lists must be
    // written before a test reads its baseline.
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
        // The invalid counts asserted below (2, 2 and 1) depend on what these two helpers write.
        test::gravaListasAntesDaImportacao(inst.tabdefFolder(), inst.dataFolder());
        test::preparaRelacionamentos(session.conexao());
    }

    // The window a button opened, as the test sees it before it closes.
    template <typename W, typename F> static void quandoAberta(TfrmImportaXLS &w, F passo)
    {
        // The flag is shared so that the lambda stored in the window and the static list both see
        // the same bool after this function returns.
        auto aberta = std::make_shared<bool>(false);
        // This replaces any earlier hook, so only the last quandoAberta before a click is checked.
        w.mostraRelacionamento = [aberta, passo](QDialog &janela) {
            *aberta = true;
            // If the opened dialog is not a W, the cast yields null. The ASSERT then returns only
            // from this lambda, so passo is skipped. The flag is already set, but the failure is
            // still recorded.
            auto *r = qobject_cast<W *>(&janela);
            ASSERT_NE(r, nullptr) << janela.metaObject()->className();
            EXPECT_TRUE(janela.isVisible());
            passo(r);
        };
        // abertas_ is static and outlives a single test; todasAbertas empties it.
        abertas_.push_back(aberta);
    }
    static bool todasAbertas()
    {
        // all_of over an empty list is true, so todasAbertas with no preceding quandoAberta passes
        // trivially.
        const bool r = std::all_of(abertas_.begin(), abertas_.end(),
                                   [](const std::shared_ptr<bool> &a) { return *a; });
        // Cleared so the next button starts with no leftover flags.
        abertas_.clear();
        return r;
    }
    static inline std::vector<std::shared_ptr<bool>> abertas_;

    // Collects the text at a column for each model row the view does not hide. The relationship
    // windows filter by hiding rows, so rowCount alone would include the filtered-out rows.
    static QStringList linhasVisiveis(QTableView *grade, int coluna)
    {
        QStringList r;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
            if (!grade->isRowHidden(linha))
                r << grade->model()->index(linha, coluna).data().toString();
        }
        return r;
    }

    // Member order matters for destruction: scoped is destroyed before recorded, so the sink it
    // installed never outlives the recorder.
    test::TestInstallation inst{test::arquivosAmostra()};
    Sessao session;
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

TEST_F(MudancasImportacaoTest, CodesAddedAndRemovedAndRelationshipsLeftWithoutTheirCode)
{
    // Read from the same folders the import overwrites, so this snapshot must be taken before
    // importaPlanilha.
    const CodigosListas antes = leCodigosListas(inst.tabdefFolder(), inst.dataFolder());
    ASSERT_TRUE(importaPlanilha(workbook(), inst.tabdefFolder(), inst.dataFolder()).ok);
    const CodigosListas depois = leCodigosListas(inst.tabdefFolder(), inst.dataFolder());

    // The same year string goes to comparaListas and contaRelacionamentos; the relationship counts
    // are taken for that year.
    MudancasImportacao m = comparaListas(antes, depois, QStringLiteral("2013"));
    QString erro;
    ASSERT_TRUE(
        contaRelacionamentos(m, session.conexao(), QStringLiteral("2013"), antes, depois, &erro))
        << erro.toStdString();
    // The whole summary text is compared line by line with what the support library expects.
    EXPECT_EQ(m.linhas(), test::resumoDaImportacao());
    EXPECT_EQ(m.invalidos(RelacionamentoImportado::PlanoContas), 2);
    EXPECT_EQ(m.invalidos(RelacionamentoImportado::FontesRecurso), 2);
    EXPECT_EQ(m.invalidos(RelacionamentoImportado::ReceitaOrcamentaria), 1);

    // A long list of codes is cut, saying how many more; a list that was
    // not there is counted as not found.
    CodigosListas semFonte = antes;
    // Only the copy loses its fund-source list. It is passed as the "after" snapshot to
    // contaRelacionamentos, while comparaListas still saw the real one.
    semFonte.listas[size_t(ListaImportada::Fonte)] = {};
    MudancasImportacao curta = comparaListas(antes, depois, QStringLiteral("2013"));
    ASSERT_TRUE(
        contaRelacionamentos(curta, session.conexao(), QStringLiteral("2013"), antes, semFonte));
    // With argument 1, the expected line shows one code and counts the remaining three as "e mais
    // 3".
    const QStringList linhas = curta.linhas(1);
    EXPECT_TRUE(linhas.contains(QStringLiteral("  incluídos: 1.0.0.0.0.00.00 e mais 3")))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("  Fontes de Recursos: lista não encontrada")));
    // With no list to check against, no fund-source row is counted as invalid.
    EXPECT_EQ(curta.invalidos(RelacionamentoImportado::FontesRecurso), 0);
}

// The window: the bar reaches 100 % through the sheets, the changes show
// under it, and each button opens its relationship window with only the rows
// whose code no longer exists; codes mended there count no more.
TEST_F(MudancasImportacaoTest, ImporterWindowShowsTheChangesAndOpensTheBrokenRelationships)
{
    TfrmImportaXLS w;
    // The file dialog is replaced by a hook, so btnProcurar picks the fixture workbook with no
    // user input.
    w.escolheArquivo = [](QWidget *, const QString &) { return workbook(); };
    w.show();
    // The changes group stays hidden until an import has run.
    EXPECT_FALSE(w.grpAlteracoes()->isVisible());
    QList<int> barra;
    // Records every value the progress bar takes, so the assertions below can check that it rose
    // in steps and never fell.
    QObject::connect(w.barra(), &QProgressBar::valueChanged, [&](int v) { barra << v; });
    QTest::mouseClick(w.btnProcurar(), Qt::LeftButton);
    QTest::mouseClick(w.btnGerar(), Qt::LeftButton);
    // Exactly one message is expected: the success notice. Any warning raised during the import
    // would appear here too.
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(w.barra()->value(), 100);
    EXPECT_GE(barra.size(), 5) << "the bar moved in steps";
    EXPECT_TRUE(std::is_sorted(barra.begin(), barra.end()));

    EXPECT_TRUE(w.grpAlteracoes()->isVisible());
    // The text box shows the same summary lines that MudancasImportacao::linhas returned in the
    // first test, joined by newlines.
    EXPECT_EQ(w.txtAlteracoes()->toPlainText(), test::resumoDaImportacao().join(u'\n'));
    QPushButton *plano = w.btnRelacionamento(RelacionamentoImportado::PlanoContas);
    QPushButton *fontes = w.btnRelacionamento(RelacionamentoImportado::FontesRecurso);
    QPushButton *receitas = w.btnRelacionamento(RelacionamentoImportado::ReceitaOrcamentaria);
    // Each button's caption carries that relationship's invalid count in parentheses.
    EXPECT_EQ(plano->text(), QStringLiteral("Plano de Contas (2)"));
    EXPECT_EQ(fontes->text(), QStringLiteral("Fontes de Recursos (2)"));
    EXPECT_EQ(receitas->text(), QStringLiteral("Receitas Orçamentárias (1)"));
    const QStringList problemas = test::problemasDeLayout(&w);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();

    // Fund sources: the two rows whose code the list lacks; one is mended
    // and saved there. The count from before the import stays what it was.
    quandoAberta<TFFonte>(w, [](TFFonte *f) {
        EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" - somente códigos inexistentes")));
        EXPECT_EQ(linhasVisiveis(f->grade(), RelacionamentoFontes::ColCodigoTce),
                  (QStringList{QStringLiteral("03"), QStringLiteral("77")}));
        EXPECT_EQ(f->filtroLinhas()->linhasMostradas(), 2);
        // The current row must be the "03" row, as the next check requires. Mending it to "07" and
        // saving should leave one invalid row.
        const int linha = f->grade()->linhaAtual();
        EXPECT_EQ(f->fontes()->tabela().texto(linha, QStringLiteral("FONCODIGOTCE")),
                  QStringLiteral("03"));
        EXPECT_TRUE(f->fontes()->defineCodigo(linha, QStringLiteral("07")));
        EXPECT_TRUE(f->btnOKClick());
    });
    QTest::mouseClick(fontes, Qt::LeftButton);
    EXPECT_TRUE(todasAbertas());
    // After the window closes, the caption is recounted: 2 becomes 1.
    EXPECT_EQ(fontes->text(), QStringLiteral("Fontes de Recursos (1)"));
    // The figure in parentheses is the count from before the import, which the mend does not
    // change.
    EXPECT_TRUE(w.txtAlteracoes()->toPlainText().contains(
        QStringLiteral("  Fontes de Recursos: 1 (antes da importação: 1)")))
        << w.txtAlteracoes()->toPlainText().toStdString();

    // Chart: the window opens with "Mostrar Somente Contas Inválidas".
    quandoAberta<TFPlanoContas>(w, [](TFPlanoContas *p) {
        // The chart window opens with only invalid accounts, so every table row is one of the two
        // broken codes.
        EXPECT_TRUE(p->chkInvalidas()->isChecked());
        QStringList codigos;
        for (int r = 0; r < p->tabela()->rowCount(); ++r)
            codigos << p->tabela()->codigoTce(r);
        EXPECT_EQ(codigos, (QStringList{QStringLiteral("1.1.1.1.1.19.00"),
                                        QStringLiteral("9.9.9.9.9.99.99")}));
    });
    QTest::mouseClick(plano, Qt::LeftButton);
    EXPECT_TRUE(todasAbertas());

    // Revenue items: the one allocation whose item was removed.
    quandoAberta<TFM9>(w, [](TFM9 *r) {
        EXPECT_EQ(linhasVisiveis(r->grade(), ReceitaOrcamentaria::ColCodTce),
                  QStringList{QStringLiteral("11130500")});
        EXPECT_EQ(r->status()->currentMessage(), QStringLiteral("1 Registro Encontrados..."));
    });
    QTest::mouseClick(receitas, Qt::LeftButton);
    EXPECT_TRUE(todasAbertas());
    // No revenue row was mended, so the count stays at 1.
    EXPECT_EQ(receitas->text(), QStringLiteral("Receitas Orçamentárias (1)"));
}

// Nothing broken: the buttons stay disabled.
TEST_F(MudancasImportacaoTest, NoBrokenRelationshipLeavesTheButtonsDisabled)
{
    // Clearing the TCE code columns of the three relationship tables leaves no row pointing at a
    // removed code. A null code is not counted as broken.
    for (const char *sql :
         {"UPDATE CONPLA_TCE SET CODIGO_TCE = NULL", "UPDATE FONCODIGO SET FONCODIGOTCE = NULL",
          "UPDATE RECDIS SET COD_TCE = NULL"}) {
        db::Query q(session.conexao());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql)));
    }
    TfrmImportaXLS w;
    w.escolheArquivo = [](QWidget *, const QString &) { return workbook(); };
    w.show();
    QTest::mouseClick(w.btnProcurar(), Qt::LeftButton);
    // btnGerarClick is called directly and reports success as a bool, so no click or message check
    // is needed.
    ASSERT_TRUE(w.btnGerarClick());
    // Walks every relationship kind by index, up to numeroRelacionamentosImportados.
    for (int i = 0; i < numeroRelacionamentosImportados; ++i) {
        QPushButton *b = w.btnRelacionamento(RelacionamentoImportado(i));
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(b->text().endsWith(QStringLiteral(" (0)"))) << b->text().toStdString();
    }
}

// The importer after an import, for the documentation: run by
// scripts/screenshots (TCERJ_SCREENSHOTS names the folder that receives
// importa-xls-alteracoes.png), never by the test suite.
TEST_F(MudancasImportacaoTest, DISABLED_ScreenshotAfterAnImport)
{
    // Without the folder variable the test fails at once and writes nothing.
    const QString destino = qEnvironmentVariable("TCERJ_SCREENSHOTS");
    ASSERT_FALSE(destino.isEmpty());
    // The program's own style is applied so the image matches the running program.
    applyProgramStyle(*qApp);
    TfrmImportaXLS w;
    w.escolheArquivo = [](QWidget *, const QString &) { return workbook(); };
    w.show();
    QTest::mouseClick(w.btnProcurar(), Qt::LeftButton);
    ASSERT_TRUE(w.btnGerarClick());
    // A few passes of the event loop let pending layout and paint events run before the window is
    // grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString arquivo = QDir(destino).filePath(QStringLiteral("importa-xls-alteracoes.png"));
    EXPECT_TRUE(w.grab().save(arquivo, "PNG"));
    // The saved path goes to standard output for the calling script.
    std::printf("%s\n", qPrintable(arquivo));
}
