// The entity relationship window and the entity lookups on a fixture database.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"

#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "config/Sessao.h"
#include "gui/WindowRegistry.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/Pesquisas.h"
#include "gui/relations/TFSIGFISEntidade.h"
#include "relations/Entidades.h"
#include "relations/TabelaConsulta.h"
#include "util/Messages.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Each test gets its own GUI application object, an installation built from the fixture database,
// an open session and a recorder that captures every message box instead of showing it. SetUp
// stops at the first step that fails.
class EntidadesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        // Clears any termination request left over from an earlier test, so the
        // terminacaoSolicitada() check in RefusedSaveIsRolledBackAndTranslated sees only what that
        // test caused.
        limpaTerminacao();
        QString error;
        // On failure abre fills the error text, which becomes the assertion message.
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
    }

    // Runs arrange-step SQL on the session's own connection. An ASSERT inside a void helper
    // returns only from the helper, so the test itself carries on after a failed statement.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        db::Query q(session.conexao());
        ASSERT_TRUE(q.exec(sql, values))
            << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    // EMPRESA=CODAUDESP of every entity, NULL as "-".
    QStringList codes()
    {
        // Builds one "EMPRESA=CODAUDESP" line per row, e.g. "2=1705". A NULL code prints as "2=-"
        // and an empty string as "2=", so the tests can tell a cleared code from one that was
        // never set.
        QStringList out;
        db::Query q(session.conexao());
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT EMPRESA, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA")));
        while (q.next())
            out << q.text(0) + u'=' + (q.isNull(1) ? QStringLiteral("-") : q.text(1));
        return out;
    }

    // Runs `step` on the modal window once it is open.
    template <typename W, typename F> static void whenOpen(F step)
    {
        // Queued with a zero delay, the step runs only once the modal window's own event loop is
        // spinning. The call that opens the window blocks until the step closes it, so whenOpen
        // must be called before that call.
        QTimer::singleShot(0, [step] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            // An ASSERT failing here returns from the lambda only; the window then stays open and
            // the test waits on it.
            ASSERT_NE(w, nullptr);
            step(w);
        });
    }

    static void doubleClickRow(QTableView *grid, int row)
    {
        // Column 1 is a read-only cell, so clicking it selects the row without opening an editor.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        // The single click makes the row current before the double-click accepts it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    test::TestInstallation
        inst; // basic.sql: 1 PREFEITURA MUNICIPAL '001', 2 FUNDO MUNICIPAL DE SAÚDE ''
    Sessao session;
    // ScopedMessages is declared after the recorder, so it is destroyed first and never points at
    // a destroyed sink.
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

TEST_F(EntidadesTest, TypedCodeIsSavedAndItsCellIsNoLongerRed)
{
    TFSIGFISEntidade w;
    w.show();
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Relacionamento das Entidades Contábeis (KELM - SIGFIS)"));
    QAbstractItemModel *model = w.grade()->model();
    // basic.sql holds exactly two entities.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Empresa"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Descrição da Unidade"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código SIGIFS"));
    EXPECT_TRUE(model->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
    // Only the code column accepts edits; the description is read-only.
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    const QModelIndex code2 = model->index(1, 2);
    // Rows alternate between two background colours: row 0 uses (239,239,230) and row 1 uses
    // (247,247,239). A selected cell turns (247,222,156).
    EXPECT_EQ(w.pintura()->corFundo(model->index(0, 1), false), QColor(239, 239, 230));
    EXPECT_EQ(w.pintura()->corFundo(model->index(1, 1), false), QColor(247, 247, 239));
    EXPECT_EQ(w.pintura()->corFundo(model->index(1, 1), true), QColor(247, 222, 156));
    // Entity 2 starts with an empty code, so its code cell is painted as missing.
    EXPECT_EQ(w.pintura()->corFundo(code2, false), QColor(255, 128, 128));

    // Typed into the cell's editor (letters are refused) and still open when "&OK" is pressed.
    w.grade()->setCurrentIndex(code2);
    w.grade()->edit(code2);
    auto *editor = qobject_cast<QLineEdit *>(w.grade()->indexWidget(code2));
    ASSERT_NE(editor, nullptr);
    // The letter is dropped as it is typed, so "17a05" is stored as "1705".
    QTest::keyClicks(editor, QStringLiteral("17a05"));
    // The editor is still open at this point; the check below shows that its text is written and
    // saved.
    w.btnOK()->click();

    EXPECT_EQ(codes(), (QStringList{QStringLiteral("1=001"), QStringLiteral("2=1705")}));
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Information);
    EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(recorded.entries()[0].text, QStringLiteral("Alteração Salva Com Sucesso!"));
    // Once saved, the code cell falls back to the row's ordinary colour.
    EXPECT_EQ(w.pintura()->corFundo(code2, false), QColor(247, 247, 239));
    EXPECT_EQ(w.tabela()->alteracoesPendentes(), 0);

    // Nothing pending: still a commit and the same message. A cleared code becomes NULL.
    recorded.clear();
    w.btnOK()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
    // An empty string is accepted and saved as NULL, which shows up as "1=-" below.
    ASSERT_TRUE(model->setData(model->index(0, 2), QString()));
    // Text containing quotes is refused outright, and the cell keeps its cleared value.
    EXPECT_FALSE(model->setData(model->index(0, 2), QStringLiteral("1' OR '1'='1")));
    w.btnOK()->click();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("1=-"), QStringLiteral("2=1705")}));
}

TEST_F(EntidadesTest, VoltarLeavesTheDatabaseUnchanged)
{
    TFSIGFISEntidade w;
    w.show();
    // Nothing typed: "&Voltar" closes without a question.
    w.btnVoltar()->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(recorded.entries().empty());
    // The empty code of entity 2 is still an empty string, not NULL, so nothing was written.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("1=001"), QStringLiteral("2=")}));
}

TEST_F(EntidadesTest, TypedCodesAreNotDroppedWithoutAsking)
{
    TFSIGFISEntidade w;
    w.show();
    // A code typed and not saved.
    ASSERT_TRUE(w.tabela()->setData(w.tabela()->index(1, RelacionamentoEntidades::ColCodAudesp),
                                    QStringLiteral("777")));
    // A single edited cell counts as one pending change.
    ASSERT_EQ(w.tabela()->alteracoesPendentes(), 1);

    // Esc, then "&Voltar": "Não" keeps the window and what was typed.
    const QStringList pergunta{QStringLiteral("Descartar as alterações?")};
    // Two "Não" answers are queued: one for the Esc question and one for the "&Voltar" question.
    recorded.setNextAnswers({false, false});
    // Esc in the grid leads to the same discard question as "&Voltar".
    QTest::keyClick(w.grade(), Qt::Key_Escape);
    EXPECT_EQ(recorded.texts(), pergunta);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Question);
    EXPECT_TRUE(w.isVisible());
    recorded.clear();
    w.btnVoltar()->click();
    EXPECT_EQ(recorded.texts(), pergunta);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(
        w.tabela()->data(w.tabela()->index(1, RelacionamentoEntidades::ColCodAudesp)).toString(),
        QStringLiteral("777"));

    // "Sim": the window closes and the database keeps what it held.
    recorded.clear();
    // With "Sim" the changes are dropped without being written, and the dialog ends as rejected.
    recorded.setNextAnswers({true});
    QTest::keyClick(w.grade(), Qt::Key_Escape);
    EXPECT_EQ(recorded.texts(), pergunta);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("1=001"), QStringLiteral("2=")}));
}

TEST_F(EntidadesTest, RefusedSaveIsRolledBackAndTranslated)
{
    // The exception text is shaped like a server foreign-key error, so the save goes through the
    // same translation as a real violation.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'violation of FOREIGN KEY constraint "
                        "\"FK_DESTINO_EMPRESA\" on table "
                        "\"DESTINO\"'"));
    // Only the update of entity 2 fails. The update of entity 1 can succeed first, and the check
    // below shows it is undone with the other.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
                        "IF (NEW.EMPRESA = 2) THEN EXCEPTION E_TESTE; END"));
    TFSIGFISEntidade w;
    w.show();
    RelacionamentoEntidades *t = w.tabela();
    ASSERT_TRUE(
        t->setData(t->index(0, RelacionamentoEntidades::ColCodAudesp), QStringLiteral("11")));
    ASSERT_TRUE(
        t->setData(t->index(1, RelacionamentoEntidades::ColCodAudesp), QStringLiteral("22")));
    // btnOKClick reports the failed save by returning false.
    EXPECT_FALSE(w.btnOKClick());

    // Both rows or neither: the first update is rolled back with the second.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("1=001"), QStringLiteral("2=")}));
    // The failure produces a single error box, not an error followed by the success message.
    ASSERT_EQ(recorded.entries().size(), 1u) << recorded.texts().join('|').toStdString();
    EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Erro"));
    EXPECT_TRUE(recorded.entries()[0].text.startsWith(
        QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                       "tentando alterar ou "
                       "excluir...\rA Operação será cancelada.\r\r Erro de chave "
                       "estrangeira:\nFK_DESTINO_EMPRESA\"")))
        << recorded.texts().join('|').toStdString();
    // The typed codes stay for another try.
    EXPECT_EQ(t->alteracoesPendentes(), 2);
    EXPECT_EQ(t->data(t->index(1, RelacionamentoEntidades::ColCodAudesp)).toString(),
              QStringLiteral("22"));
    // A refused save is reported but does not ask the program to terminate.
    EXPECT_FALSE(terminacaoSolicitada());
}

TEST_F(EntidadesTest, MenuButtonOpensTheRelationshipWindowModally)
{
    // The registry holds the program's windows, so the menu button can open the relationship
    // window through it.
    WindowRegistry registry;
    registerProgramWindows(registry);
    MainWindowOptions o;
    o.registry = &registry;
    // Startup routines are skipped and terminate does nothing, so building the main window has no
    // other effects.
    o.runStartup = false;
    o.terminate = [] {};
    TFrmPrincipalRJ main(o);
    main.show();
    bool seen = false;
    // Registered before the click, because the click blocks inside the modal window until the step
    // presses "&Voltar".
    whenOpen<TFSIGFISEntidade>([&seen](TFSIGFISEntidade *w) {
        seen = true;
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->tabela()->rowCount(), 2);
        w->btnVoltar()->click();
    });
    main.menuButton(QStringLiteral("btnEntidades"))->click();
    // seen confirms the step actually ran, rather than the window never opening.
    EXPECT_TRUE(seen);
}

TEST_F(EntidadesTest, EntityLookupReturnsTheChosenRow)
{
    // The lookup lists rows by name, so row 1 is entity 1 (PREFEITURA MUNICIPAL).
    whenOpen<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisa de Entidades"));
        EXPECT_EQ(w->tabela()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SIGFIS"));
        // Ordered by name: FUNDO..., PREFEITURA...
        ASSERT_EQ(w->tabela()->rowCount(), 2);
        EXPECT_EQ(w->tabela()->texto(0, QStringLiteral("NOME")),
                  QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
        doubleClickRow(w->grade(), 1);
    });
    // escolhe opens the lookup modally and returns the chosen row, or nothing when it is closed
    // without a choice.
    const auto chosen = TFrmPesquisaEmpresa::escolhe(nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->empresa, QStringLiteral("1"));
    EXPECT_EQ(chosen->nome, QStringLiteral("PREFEITURA MUNICIPAL"));
    // The authority's name and CPF come from the fixture row for entity 1.
    EXPECT_EQ(chosen->nomeAutorid, QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(chosen->cpfAutorid, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(chosen->codAudesp, QStringLiteral("001"));

    whenOpen<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa *w) { w->btnVoltar()->click(); });
    // Closing with "&Voltar" yields no value and shows no message.
    EXPECT_FALSE(TFrmPesquisaEmpresa::escolhe(nullptr).has_value());
    EXPECT_TRUE(recorded.entries().empty());
}

// Opened on the caller's current value, Enter keeps it instead of switching
// to the first row; a value not in the list opens on the first row.
TEST_F(EntidadesTest, LookupsOpenOnTheCurrentValue)
{
    exec(QStringLiteral(
        "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('01', 'ALMOXARIFADO CENTRAL', 2)"));
    exec(QStringLiteral(
        "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('02', 'POSTO DE SAÚDE DO CENTRO', 2)"));
    // Return may already accept the row. If the window is still open, "&OK" is pressed, so either
    // path ends the lookup. The lambda takes the JanelaPesquisa base type so it serves both
    // lookups.
    const auto enter = [](JanelaPesquisa *w) {
        QTest::keyClick(w->grade(), Qt::Key_Return);
        if (w->isVisible())
            w->btnOk()->click();
    };
    whenOpen<TFrmPesquisaEmpresa>(enter);
    // Opened on "1". Row 0 by name is entity 2, so getting "1" back shows the current value was
    // kept.
    const auto empresa = TFrmPesquisaEmpresa::escolhe(nullptr, QStringLiteral("1"));
    ASSERT_TRUE(empresa.has_value());
    EXPECT_EQ(empresa->empresa, QStringLiteral("1")); // not the first row by name (2)

    whenOpen<TFrmPesquisaDestino>(enter);
    // Destinations of entity 2, opened on code "02", which is the second row.
    const auto destino =
        TFrmPesquisaDestino::escolhe(nullptr, QStringLiteral("2"), QStringLiteral("02"));
    ASSERT_TRUE(destino.has_value());
    EXPECT_EQ(destino->cod, QStringLiteral("02"));

    whenOpen<TFrmPesquisaEmpresa>(enter);
    // "99" is not listed, so the lookup opens on row 0 by name, which is entity 2.
    const auto outra = TFrmPesquisaEmpresa::escolhe(nullptr, QStringLiteral("99"));
    ASSERT_TRUE(outra.has_value());
    EXPECT_EQ(outra->empresa, QStringLiteral("2"));
}

TEST_F(EntidadesTest, DestinationLookupReturnsTheChosenUnit)
{
    // Inserted out of code order to show that the lookup sorts by COD. The row of entity 3 checks
    // that only the requested entity's units are listed.
    exec(QStringLiteral(
        "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('02', 'ALMOXARIFADO CENTRAL', 2)"));
    exec(QStringLiteral(
        "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('01', 'POSTO DE SAÚDE DO CENTRO', 2)"));
    exec(QStringLiteral("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('01', 'GABINETE', 3)"));
    whenOpen<TFrmPesquisaDestino>([](TFrmPesquisaDestino *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisa de Destinos da Entidade"));
        ASSERT_EQ(w->tabela()->rowCount(), 2);
        EXPECT_EQ(w->tabela()->texto(0, QStringLiteral("COD")), QStringLiteral("01"));
        // Row 1 after sorting is "02", ALMOXARIFADO CENTRAL.
        w->grade()->selectRow(1);
        w->btnOk()->click();
    });
    const auto chosen = TFrmPesquisaDestino::escolhe(nullptr, QStringLiteral("2"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->cod, QStringLiteral("02"));
    EXPECT_EQ(chosen->desti, QStringLiteral("ALMOXARIFADO CENTRAL"));
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(EntidadesTest, DestinationLookupWarnsForAnEntityWithoutDestinations)
{
    const QString warning = QStringLiteral(
        "Entidade não contêm Unidade Destino cadastrada.\r\rVá até o Compras > 05.Cadastro "
        "Auxiliares > "
        "0504.Cadastro de Unidades e Setores e insira uma UNIDADE para esta Empresa!!");
    // A code that is not a number is never pasted into the query: it just has no destinations.
    for (const QString &entity : {QStringLiteral("1"), QStringLiteral("1' OR '1'='1")}) {
        recorded.clear();
        // Preset to show that, when escolhe returns nothing, the caller's previous choice is not
        // overwritten.
        std::optional<DestinoEscolhido> chosen =
            DestinoEscolhido{QStringLiteral("09"), QStringLiteral("ANTERIOR")};
        whenOpen<TFrmPesquisaDestino>([&](TFrmPesquisaDestino *w) {
            // The warning is raised after the window appears, so pending events are processed
            // before the window is inspected.
            QCoreApplication::processEvents(); // the warning follows the window on screen
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->tabela()->rowCount(), 0);
            // With no rows, "&OK" is disabled and "&Voltar" is the only way out.
            EXPECT_FALSE(w->btnOk()->isEnabled());
            w->btnVoltar()->click();
        });
        if (const auto r = TFrmPesquisaDestino::escolhe(nullptr, entity))
            chosen = r;
        EXPECT_EQ(chosen->cod, QStringLiteral("09")); // the caller's values stay
        // Exactly one warning for each code, including the quoted one, which simply matches no
        // destinations.
        ASSERT_EQ(recorded.entries().size(), 1u) << entity.toStdString();
        EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Warning);
        EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Atenção"));
        EXPECT_EQ(recorded.entries()[0].text, warning);
    }
}
