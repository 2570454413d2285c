// The chart relationship window, the TCE chart lookup and the TCE chart
// register on screen (offscreen), opened from the main menu.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"

#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "config/Sessao.h"
#include "gui/WindowRegistry.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/TFLTCE.h"
#include "gui/relations/TFPlanoContas.h"
#include "gui/relations/TFrmCadastroManualTCE.h"
#include "relations/PlanoContas.h"
#include "relations/PlanoContasTce.h"
#include "util/Messages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Turns a UTF-8 literal into a QString so that accented expected texts compare correctly.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Each test gets an installation built from three SQL fixtures, an open session and a message
// recorder. Members initialise in declaration order, so scoped is built after recorded and
// destroyed before it.
class PlanoContasJanelaTest : public ::testing::Test {
protected:
    // The GUI application must exist before any widget is made, and the installation must be
    // usable before the session opens on it.
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
        // Drops any message raised while opening the session, so tests see only their own
        // messages.
        recorded.clear();
    }

    // Runs `step` on the modal window once it is open (the window may show
    // its wait window, and so run the event loop, before it is modal).
    template <typename W, typename F> static void whenOpen(F step)
    {
        // Polls every 10 ms because the window may run the event loop before it becomes modal. The
        // timer has no parent and deletes itself once it stops.
        auto *timer = new QTimer;
        // The counter sits in a shared_ptr because the lambda is stored by copy but must count
        // across calls.
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, tries, step] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            // After 500 ticks, roughly 5 seconds, polling stops even with no window, and the
            // ASSERT below records the failure instead of the callback running.
            if (!w && ++*tries < 500)
                return;
            timer->stop();
            timer->deleteLater();
            ASSERT_NE(w, nullptr);
            step(w);
        });
        timer->start(10);
    }

    // Finds the row whose balco equals the given code. When none matches it records a test failure
    // and returns -1.
    static int linha(const RelacionamentoPlanoContas &p, const QString &balco)
    {
        for (int r = 0; r < p.rowCount(); ++r) {
            if (p.balco(r) == balco)
                return r;
        }
        ADD_FAILURE() << "no row " << balco.toStdString();
        return -1;
    }

    test::TestInstallation inst{
        {u("sample-2013.sql"), u("sample-2013-execucao.sql"), u("sample-2013-plano.sql")}};
    Sessao session;
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

TEST_F(PlanoContasJanelaTest, CellsStripAndF2)
{
    TFPlanoContas w;
    w.show();
    QApplication::processEvents();
    // The window title and the count label, which ends in three dots, are read right after the
    // first event processing.
    EXPECT_EQ(w.windowTitle(), u("(KELM - SIGFIS)"));
    EXPECT_EQ(w.lblContagem()->text(), u("14 Registro Encontrados..."));
    RelacionamentoPlanoContas *t = w.tabela();
    EXPECT_EQ(t->headerData(1, Qt::Horizontal).toString(), u("TCE - SIGFIS"));
    EXPECT_EQ(t->headerData(2, Qt::Horizontal).toString(), u("DESCRIÇÃO"));

    const auto cores = [&](const char *balco, int coluna, bool selecionada = false) {
        const GradeZebrada::Cores c =
            w.pintura()->cores(t->index(linha(*t, u(balco)), coluna), selecionada);
        return std::make_pair(c.fundo, c.texto);
    };
    const int codigo = RelacionamentoPlanoContas::ColCodigoTce;
    const QColor preto(Qt::black);
    // A synthetic row is teal with (247, 222, 156) text, and selecting it changes nothing.
    EXPECT_EQ(cores("110000000", 0), std::make_pair(QColor(0, 128, 128), QColor(247, 222, 156)));
    EXPECT_EQ(cores("110000000", codigo, true),
              std::make_pair(QColor(0, 128, 128), QColor(247, 222, 156)));
    // Other analytic rows are coloured by their own state: orange, red, or pink when selected,
    // each with black text.
    EXPECT_EQ(cores("112110100", codigo), std::make_pair(QColor(255, 128, 0), preto));
    EXPECT_EQ(cores("399990100", codigo), std::make_pair(QColor(255, 0, 0), preto));
    EXPECT_EQ(cores("112910100", codigo, true), std::make_pair(QColor(255, 128, 128), preto));
    // Rows 3 and 4 (111110100, 111111900): odd and even, the selected one highlighted.
    EXPECT_EQ(cores("111110100", codigo), std::make_pair(QColor(239, 239, 230), preto));
    EXPECT_EQ(cores("111111900", 2), std::make_pair(QColor(247, 247, 239), preto));
    EXPECT_EQ(cores("111111900", 2, true), std::make_pair(QColor(247, 222, 156), preto));

    // The strip follows the current row.
    w.grade()->setCurrentIndex(t->index(linha(*t, u("111110100")), codigo));
    // The strip shows 17 spaces, then the dotted TCE code and the description of the current row.
    EXPECT_EQ(w.lblFaixa()->text(), QString(17, u' ') + u("1.1.1.1.1.01.00  CAIXA"));

    // F2 on a synthetic row opens nothing; a double click says why it cannot be edited.
    w.grade()->setCurrentIndex(t->index(linha(*t, u("110000000")), codigo));
    // F2 on a synthetic row neither opens the lookup nor raises a message. The double click
    // afterwards raises exactly the synthetic-account warning.
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_TRUE(recorded.entries().empty());
    const QRect celula = w.grade()->visualRect(w.grade()->currentIndex());
    QTest::mouseClick(w.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(w.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(recorded.texts(), QStringList{avisoContaSintetica()});

    // F2 on an analytic row: the lookup, titled with the account; a synthetic
    // account is refused there, an analytic one taken.
    recorded.clear();
    const int analitica = linha(*t, u("112110100"));
    w.grade()->setCurrentIndex(t->index(analitica, codigo));
    bool visto = false;
    // Registered before F2 because the lookup runs modally and blocks. The lookup title names the
    // selected account and the count covers all 40 codes.
    whenOpen<TFLTCE>([&](TFLTCE *l) {
        visto = true;
        EXPECT_EQ(l->windowTitle(), u("SIGFIS - Elenco de Contas TCE - RJ"));
        EXPECT_EQ(l->lblTitulo()->text(), u("112110100 - CRÉDITOS TRIBUTÁRIOS A RECEBER"));
        EXPECT_EQ(l->lblContagem()->text(), u("40 Registro Encontrados"));
        QTest::keyClicks(l->edtPesquisa(), u("1.1.2"));
        // Digits and dots pass the upper-case conversion unchanged, and the search narrows the
        // list to three rows.
        EXPECT_EQ(l->edtPesquisa()->text(), u("1.1.2"));
        ASSERT_EQ(l->tabela()->rowCount(), 3);
        // 1.1.2.0.0.00.00, synthetic: teal with white text.
        const GradeZebrada::Cores c = l->pintura()->cores(l->tabela()->index(0, 0), false);
        EXPECT_EQ(c.fundo, QColor(0, 128, 128));
        EXPECT_EQ(c.texto, QColor(Qt::white));
        QTest::keyClick(l->edtPesquisa(), Qt::Key_Return);
        EXPECT_TRUE(l->isVisible());
        l->grade()->setCurrentIndex(l->tabela()->index(1, 0));
        QTest::keyClick(l->grade(), Qt::Key_Return);
    });
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_TRUE(visto);
    EXPECT_EQ(recorded.texts(), QStringList{avisoContaSintetica()});
    // The chosen code is written into the row's TCE column and also shown in the strip.
    EXPECT_EQ(t->codigoTce(analitica), u("1.1.2.1.1.01.00"));
    EXPECT_EQ(w.lblFaixa()->text(),
              QString(17, u' ') + u("1.1.2.1.1.01.00  CRÉDITOS TRIBUTÁRIOS A RECEBER - IPTU"));

    // A check box asks whether to save first; the view follows the boxes.
    recorded.clear();
    // Answers No to the save question, so the view changes without saving.
    recorded.setNextAnswers({false});
    w.chkSemRelacionamento()->click();
    EXPECT_EQ(recorded.texts(),
              QStringList{u("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?")});
    // Only the 3 rows without a relationship remain, and the search 2131 narrows them to 1.
    EXPECT_EQ(w.lblContagem()->text(), u("3 Registro Encontrados..."));
    QTest::keyClicks(w.edtPesquisa(), u("2131"));
    EXPECT_EQ(w.lblContagem()->text(), u("1 Registro Encontrados..."));
    w.btnFechar()->click();
    // Closing with Fechar rejects the dialog.
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(PlanoContasJanelaTest, MenuButtonsOpenBothWindows)
{
    WindowRegistry registry;
    registerProgramWindows(registry);
    MainWindowOptions o;
    o.registry = &registry;
    o.runStartup = false;
    o.terminate = [] {};
    TFrmPrincipalRJ main(o);
    main.show();

    bool visto = false;
    // The chart window is modal, so it is inspected through whenOpen. Its callback must close it
    // so the click below can return.
    whenOpen<TFPlanoContas>([&](TFPlanoContas *w) {
        visto = true;
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->tabela()->rowCount(), 14);
        w->btnFechar()->click();
    });
    main.menuButton(u("btnPlanoContas"))->click();
    EXPECT_TRUE(visto);

    // "Códigos do TCE": a maximised child window; a column title sorts.
    main.menuButton(u("btnPlanoTCE"))->click();
    auto *area = main.findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->currentSubWindow(), nullptr);
    auto *cadastro = qobject_cast<TFrmCadastroManualTCE *>(area->currentSubWindow()->widget());
    ASSERT_NE(cadastro, nullptr);
    EXPECT_TRUE(area->currentSubWindow()->isMaximized());
    EXPECT_EQ(cadastro->windowTitle(), u("Cadastro Manual de Códigos do TCE-RJ"));
    ASSERT_EQ(cadastro->tabela()->rowCount(), 42);
    EXPECT_EQ(cadastro->lblLinhaAtual()->text(), u(" Nº da Linha Atual: 000001"));
    QHeaderView *header = cadastro->grade()->horizontalHeader();
    const auto primeiraSeq = [&] {
        return cadastro->tabela()
            ->data(cadastro->tabela()->index(0, CadastroPlanoTce::ColSeq))
            .toString();
    };
    QStringList ordens;
    // Clicks 10 px inside the Seq header section three times. The sequence 1, 42, 1 shows
    // ascending, then descending, then ascending again.
    for (int vez = 0; vez < 3; ++vez) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(CadastroPlanoTce::ColSeq) + 10,
                                 header->height() / 2));
        ordens << primeiraSeq();
    }
    EXPECT_EQ(ordens, (QStringList{u("1"), u("42"), u("1")}));

    // "Inserir" opens an empty row for typing where the grid is.
    cadastro->grade()->setCurrentIndex(cadastro->tabela()->index(5, 1));
    // The new row is inserted at the current row, 5, which stays current. The label shows the row
    // plus one in six digits, 000006.
    cadastro->btnInserir()->click();
    EXPECT_EQ(cadastro->tabela()->rowCount(), 43);
    EXPECT_EQ(cadastro->grade()->currentIndex().row(), 5);
    EXPECT_EQ(cadastro->lblLinhaAtual()->text(), u(" Nº da Linha Atual: 000006"));
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();
}
