// The reconciliation window's rows, its link between a regularisation and
// the item it settles, and the wipe of both tables, on what a generation of
// March stored.
#include "support/Execucao.h"
#include "support/GuiTestSupport.h"

#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "config/IniFile.h"
#include "gui/WindowRegistry.h"
#include "gui/relations/TFrmConcilia.h"
#include "relations/Conciliacoes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>

using namespace tcerj;

namespace {

// Tests ConciliacoesBancarias and TFrmConcilia on a database built from five SQL scripts, after
// SetUp runs roda with CONCILIA.TXT and REGULARIZA.TXT. The tests check the month's rows, the
// filter linking a regularisation to the item it settles, the single-transaction wipe of
// CONCILIACAO_RJ and REGULARIZACAO_RJ, and the window opened directly and from the main window's
// menu. u turns UTF-8 literals into QString. conta counts a table's rows. coluna collects one
// column's text from a query table.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

class ConciliacoesTest : public test::ExecucaoTest {
protected:
    ConciliacoesTest()
        : ExecucaoTest({u("sample-2013.sql"), u("sample-2013-execucao.sql"),
                        u("sample-2013-restos.sql"), u("sample-2013-anexos.sql"),
                        u("sample-2013-conciliacao.sql")})
    {}

    void SetUp() override
    {
        // The base fixture's set-up runs first, since roda and conta work on its session.
        ExecucaoTest::SetUp();
        roda({u("CONCILIA.TXT"), u("REGULARIZA.TXT")});
        // Cleared so each test sees only the messages it causes.
        recorded.clear();
    }

    int conta(const char *tabela)
    {
        db::Query q(sessao->conexao());
        // The table name is concatenated into the SQL, so only fixed names from the tests should
        // be passed here.
        EXPECT_TRUE(q.first(u("SELECT COUNT(*) FROM ") + u(tabela)))
            << q.errorString().toStdString();
        return q.value(0).toInt();
    }

    static QStringList coluna(const TabelaConsulta &t, int c)
    {
        QStringList r;
        for (int i = 0; i < t.rowCount(); ++i)
            r << t.data(t.index(i, c)).toString();
        return r;
    }
};

} // namespace

TEST_F(ConciliacoesTest, RowsOfTheMonthAndEntity)
{
    ConciliacoesBancarias c;
    // todas loads every entity. Column 0 holds each item's sequential number, listed in the
    // commented order.
    ASSERT_TRUE(c.carrega(sessao->conexao(), 2013, 3, ConciliacoesBancarias::todas));
    // Ordered by entity, account, date, bank date, number.
    EXPECT_EQ(coluna(c.itensDoMes(), 0),
              (QStringList{u("8"), u("9"), u("13"), u("10"), u("14"), u("15"), u("11"), u("16"),
                           u("17"), u("12")}));
    EXPECT_EQ(c.itensDoMes().data(c.itensDoMes().index(0, 2)).toString(), u("20/03/2013"));
    // Dates and amounts come back as display text in Brazilian format.
    EXPECT_EQ(c.itensDoMes().data(c.itensDoMes().index(0, 11)).toString(), u("1.250,00"));
    EXPECT_EQ(c.itensDoMes().headerData(11, Qt::Horizontal).toString(), u("Valor\nConciliação"));
    // itens holds all 17 stored items, while itensDoMes holds March's 10.
    EXPECT_EQ(c.itens().rowCount(), 17);
    EXPECT_EQ(coluna(c.regularizacoes(), 0),
              (QStringList{u("2"), u("3"), u("4"), u("5"), u("6"), u("7")}));
    EXPECT_EQ(coluna(c.regularizacoes(), 7).first(), u("18/02/2013"));

    // Entity "2" has nothing in March, February holds 6 items of entity 1, and month 0 matches
    // none.
    ASSERT_TRUE(c.carrega(sessao->conexao(), 2013, 3, u("2")));
    EXPECT_EQ(c.itensDoMes().rowCount(), 0);
    EXPECT_EQ(c.regularizacoes().rowCount(), 0);
    ASSERT_TRUE(c.carrega(sessao->conexao(), 2013, 2, u("1")));
    EXPECT_EQ(c.itensDoMes().rowCount(), 6);
    EXPECT_EQ(c.regularizacoes().rowCount(), 0);
    ASSERT_TRUE(c.carrega(sessao->conexao(), 2013, 0, u("1")));
    EXPECT_EQ(c.itensDoMes().rowCount(), 0);
}

TEST_F(ConciliacoesTest, RegularisationShowsTheItemItSettles)
{
    ConciliacoesBancarias c;
    ASSERT_TRUE(c.carrega(sessao->conexao(), 2013, 3, ConciliacoesBancarias::todas));
    FiltroVinculo filtro;
    filtro.setSourceModel(&c.itens());
    // Row 4's regularisation settles the item with sequential 6 of the returned entity.
    const auto [sequencial, empresa] = c.itemDa(4);
    EXPECT_EQ(sequencial, u("6"));
    filtro.vincula(sequencial, empresa);
    ASSERT_EQ(filtro.rowCount(), 1);
    EXPECT_EQ(filtro.data(filtro.index(0, 10)).toString(), u("TARIFA DE TED"));
    // A regularisation without item leaves the grid as it was.
    filtro.vincula(QString(), u("1"));
    EXPECT_EQ(filtro.rowCount(), 1);
    filtro.desvincula();
    EXPECT_EQ(filtro.rowCount(), 17);
}

TEST_F(ConciliacoesTest, WipeAsksFirstAndEmptiesBothTablesTogether)
{
    // With the answer no, nothing is deleted and only the question is recorded.
    recorded.setNextAnswers({false});
    EXPECT_FALSE(ConciliacoesBancarias::limpaSequencial(sessao->conexao()));
    EXPECT_EQ(recorded.texts(), QStringList{ConciliacoesBancarias::perguntaLimpar});
    EXPECT_EQ(conta("CONCILIACAO_RJ"), 17);

    // A delete the database refuses empties neither table.
    executa(u("CREATE EXCEPTION RECUSADO 'exclusão recusada'"));
    executa(u("CREATE TRIGGER RECUSA FOR REGULARIZACAO_RJ BEFORE DELETE AS BEGIN EXCEPTION "
              "RECUSADO; END"));
    recorded.clear();
    recorded.setNextAnswers({true});
    EXPECT_FALSE(ConciliacoesBancarias::limpaSequencial(sessao->conexao()));
    EXPECT_EQ(conta("CONCILIACAO_RJ"), 17);
    // The refused delete on REGULARIZACAO_RJ also keeps CONCILIACAO_RJ's rows, so both deletes
    // commit or fail together.
    EXPECT_EQ(conta("REGULARIZACAO_RJ"), 8);
    // Two messages are recorded: the question, then the error carrying the trigger's text.
    ASSERT_EQ(recorded.entries().size(), 2u);
    EXPECT_TRUE(recorded.entries()[1].text.contains(u("exclusão recusada")));

    executa(u("DROP TRIGGER RECUSA"));
    recorded.clear();
    recorded.setNextAnswers({true});
    EXPECT_TRUE(ConciliacoesBancarias::limpaSequencial(sessao->conexao()));
    EXPECT_EQ(recorded.texts().last(), ConciliacoesBancarias::mensagemLimpo);
    EXPECT_EQ(conta("CONCILIACAO_RJ"), 0);
    EXPECT_EQ(conta("REGULARIZACAO_RJ"), 0);
}

TEST_F(ConciliacoesTest, WindowOpensOnTheRememberedMonth)
{
    test::guiApplication();
    IniFile::write(inst.dataFolder() + u("TCERJPARAM.INI"), u("PCERJ"), u("COMBOMES"), u("2"));
    EXPECT_EQ(ConciliacoesBancarias::mesLembrado(inst.dataFolder()), 3);
    TFrmConcilia w;
    w.show();
    EXPECT_EQ(w.cboMes()->currentText(), u("03 - Março"));
    EXPECT_EQ(w.cboEntidade()->currentText(), u("TODOS"));
    EXPECT_EQ(w.paginas()->currentIndex(), 0);
    EXPECT_EQ(w.gradeConciliacao()->model()->rowCount(), 10);
    EXPECT_EQ(w.gradeVinculada()->model()->rowCount(), 17);

    // Choosing a regularisation shows its item below.
    QTableView *reg = w.gradeRegularizacao();
    // Selecting regularisation row 1 filters the linked grid to the one item it settles.
    reg->setCurrentIndex(reg->model()->index(1, 0));
    ASSERT_EQ(w.gradeVinculada()->model()->rowCount(), 1);
    EXPECT_EQ(w.gradeVinculada()->model()->index(0, 0).data().toString(), u("3"));

    // Confirming with nothing changed gives an untitled warning and saves nothing.
    w.btnConfirmarClick();
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Warning);
    EXPECT_EQ(recorded.entries()[0].text, u("Nenhum registro a ser salvo!"));
    EXPECT_EQ(recorded.entries()[0].title, QString());

    // Changing the month reloads the month's grid and drops the link, so the linked grid shows all
    // 17 items again.
    w.cboMes()->setCurrentIndex(1);
    EXPECT_EQ(w.gradeConciliacao()->model()->rowCount(), 6);
    EXPECT_EQ(w.gradeVinculada()->model()->rowCount(), 17);
}

TEST_F(ConciliacoesTest, MenuOpensTheWindowInsideTheMainWindow)
{
    test::guiApplication();
    WindowRegistry registry;
    registerProgramWindows(registry);
    MainWindowOptions o;
    o.registry = &registry;
    o.runStartup = false;
    // runStartup is off and terminate does nothing, so building the main window runs no startup
    // steps and cannot end the process.
    o.terminate = [] {};
    TFrmPrincipalRJ main(o);
    main.show();
    QAbstractButton *botao = main.menuButton(u("btnConciliacao"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), u("Conciliação e Regularização"));
    botao->click();
    auto *w = main.findChild<TFrmConcilia *>();
    ASSERT_NE(w, nullptr);
    // The menu opens the window inside an MDI subwindow, not as a top-level window.
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(w->parentWidget()), nullptr);
    EXPECT_EQ(w->windowTitle(), u("Conciliações Bancárias e Regularizações"));
    EXPECT_EQ(w->rodape()->text(), ConciliacoesBancarias::textoRodape);
}
