// The send dates of the expenditure allocations ("Acertar Envio Dotação Orçam.").
#include "RelacoesTeste.h"
#include "support/QtPrint.h"

#include "gui/relations/GradeRelacao.h"
#include "gui/relations/TfrmDateDesdis.h"
#include "relations/FichasDespesa.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tcerj;

namespace {

// Helpers locate an allocation's row and its date cell by value, so the tests do not depend on the
// grid's row order.
class FichasDespesaTest : public test::RelacoesTeste {
protected:
    QStringList datas()
    {
        // Lists the six budgetary allocations as "FICHA=yyyy-MM-dd", with "-" for a NULL date.
        // Extra-budgetary rows are left out.
        return coluna(QStringLiteral("SELECT FICHA || '=' || COALESCE(CAST(DT_INSERIR AS "
                                     "VARCHAR(10)), '-') FROM DESDIS WHERE EXTRA = 'N' AND "
                                     "FICHA IN (101, 102, 103, 112, 113, 114) ORDER BY FICHA"));
    }
    // Returns -1 when the allocation is not in the grid.
    static int linhaDe(TfrmDateDesdis &w, int ficha)
    {
        TabelaEdicao &t = w.fichas()->tabela();
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.valor(i, QStringLiteral("FICHA")).toInt() == ficha)
                return i;
        return -1;
    }
    static QModelIndex celulaData(TfrmDateDesdis &w, int linha)
    {
        // Column 1 of the grid is DT_INSERIR.
        return w.grade()->model()->index(linha, 1);
    }
    // The fixture state: allocations 102 and 112 have no send date.
    const QStringList originais{"101=2013-01-02", "102=-",          "103=2013-02-15",
                                "112=-",          "113=2013-03-31", "114=2013-04-01"};
};

} // namespace

TEST_F(FichasDespesaTest, ListsTheBudgetaryAllocationsAndPaintsThoseWithoutDate)
{
    TfrmDateDesdis w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fichas de Despesa"));
    QAbstractItemModel *m = w.grade()->model();
    // Eleven columns, headed by the field names.
    ASSERT_EQ(m->columnCount(), 11);
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"FICHA", "DT_INSERIR", "EMPRESA", "CATEC", "CODLO", "PROJATIV",
                                    "FONCODIGO", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "ORGAO"}));
    // Only the date column is editable.
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    // Extra-budgetary records (the carried-over commitments) are not listed.
    EXPECT_EQ(linhaDe(w, 901), -1);
    const int semData = linhaDe(w, 112);
    ASSERT_GE(semData, 0);
    // The grid shows dates as dd/MM/yyyy, while the database holds 2013-03-31.
    EXPECT_EQ(m->index(linhaDe(w, 113), 1).data().toString(), QStringLiteral("31/03/2013"));
    EXPECT_EQ(m->index(linhaDe(w, 113), 10).data().toString(), QStringLiteral("0203"));

    PinturaGrade *p = w.pintura();
    // An undated cell is (255,128,128), or (255,182,108) when selected. Dated cells alternate by
    // row parity.
    EXPECT_EQ(p->cores(celulaData(w, semData), false).fundo, QColor(255, 128, 128));
    EXPECT_EQ(p->cores(celulaData(w, semData), true).fundo, QColor(255, 182, 108));
    EXPECT_EQ(p->cores(celulaData(w, linhaDe(w, 101)), false).fundo,
              (linhaDe(w, 101) % 2 == 0 ? QColor(218, 218, 197) : QColor(249, 249, 247)));
}

TEST_F(FichasDespesaTest, TypedDateIsSavedAndMovesTheAllocationToThatMonthsFile)
{
    {
        TfrmDateDesdis w;
        w.show();
        const QModelIndex celula = celulaData(w, linhaDe(w, 112));
        w.grade()->setCurrentIndex(celula);
        w.grade()->edit(celula);
        auto *editor = qobject_cast<QLineEdit *>(w.grade()->indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        // Selecting all first makes the typed date replace the cell's text instead of adding to
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("15/03/2013"));
        // Saved with the editor still open, so the editor's text must count.
        w.btnSalvar()->click();
        EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
        EXPECT_EQ(w.fichas()->tabela().alteracoesPendentes(), 0);
    }
    QStringList esperado = originais;
    // Index 3 of originais is allocation 112.
    esperado[3] = QStringLiteral("112=2013-03-15");
    EXPECT_EQ(datas(), esperado);

    // March now also sends the 50 000.00 of allocation 112 (unit 0202, 33903900).
    const QStringList dotacao =
        registros(gerar(QStringLiteral("DOTACAO.TXT")), QStringLiteral("Dotacao.txt"));
    ASSERT_EQ(dotacao.size(), 3) << dotacao.join(u'\n').toStdString();
    EXPECT_EQ(dotacao.filter(QStringLiteral("1701339039000202")).size(), 1);
    // 000000005000000 carries two implied decimals: 5000000 becomes 50 000.00.
    EXPECT_TRUE(dotacao.filter(QStringLiteral("1701339039000202"))
                    .first()
                    .contains(QStringLiteral("000000005000000")));
}

TEST_F(FichasDespesaTest, DateThatIsNoDateIsRefusedWithAMessage)
{
    TfrmDateDesdis w;
    w.show();
    const int linha = linhaDe(w, 101);
    // February 31, month 13 and an ISO-formatted date are each refused.
    for (const QString &texto : {QStringLiteral("31/02/2013"), QStringLiteral("15/13/2013"),
                                 QStringLiteral("2013-03-01")}) {
        recorded.clear();
        EXPECT_FALSE(w.fichas()->digitaData(linha, texto)) << texto.toStdString();
        ASSERT_EQ(recorded.entries().size(), 1u);
        EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Warning);
        EXPECT_EQ(recorded.entries()[0].text, FichasDespesa::mensagemDataInvalida(texto));
        EXPECT_TRUE(recorded.entries()[0].text.startsWith(QStringLiteral("Data Inválida!")));
    }
    // After the refusals the cell still shows the stored date, and nothing is pending.
    EXPECT_EQ(w.fichas()->tabela().texto(linha, QStringLiteral("DT_INSERIR")),
              QStringLiteral("02/01/2013"));
    EXPECT_EQ(w.fichas()->tabela().alteracoesPendentes(), 0);
    // An emptied cell is no date: the allocation goes with January again.
    EXPECT_TRUE(w.fichas()->digitaData(linha, QStringLiteral("  /  /    ")));
    EXPECT_TRUE(w.fichas()->semData(linha));
}

TEST_F(FichasDespesaTest, AlterarTodasChecksTheDateAndAsksFirst)
{
    TfrmDateDesdis w;
    w.show();
    // The window must be active for the focus check below to hold.
    QApplication::setActiveWindow(&w);

    // Empty date box: a warning, the focus on the box, nothing changed.
    w.btnAlterarTodas()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Data Inválida!")});
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Warning);
    EXPECT_TRUE(w.edtData()->hasFocus());
    EXPECT_EQ(w.fichas()->tabela().alteracoesPendentes(), 0);

    recorded.clear();
    // The eight digits stand for 30/02/2013, a day February does not have.
    QTest::keyClicks(w.edtData(), QStringLiteral("30022013"));
    w.btnAlterarTodas()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Data Inválida!")});

    // Asked first; "Não" changes nothing.
    recorded.clear();
    w.edtData()->setText(QStringLiteral("01/05/2013"));
    recorded.setNextAnswers({false});
    // "Não" makes the call return false without touching any row.
    EXPECT_FALSE(w.btnAlterarTodasClick());
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Question);
    EXPECT_EQ(w.fichas()->tabela().alteracoesPendentes(), 0);

    // "Sim": every row in the grid, nothing in the database until "&Salvar";
    // "&Voltar" drops it once the user lets it go.
    recorded.setNextAnswers({true});
    EXPECT_TRUE(w.btnAlterarTodasClick());
    // "Sim" changes every row in the grid, and each one counts as pending.
    EXPECT_EQ(w.fichas()->tabela().alteracoesPendentes(), w.fichas()->tabela().rowCount());
    recorded.clear();
    recorded.setNextAnswers({true});
    // "&Voltar" asks first, and the queued "Sim" drops every pending date.
    w.btnVoltar()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Descartar as alterações?")});
    EXPECT_EQ(datas(), originais);
    EXPECT_EQ(w.fichas()->tabela().alteracoesPendentes(), 0);
}

TEST_F(FichasDespesaTest, AllAtOnceIsOneTransaction)
{
    exec(QStringLiteral("CREATE EXCEPTION E_FICHA 'ficha bloqueada'"));
    // Only allocation 114 is refused. Others may already be updated in the same transaction when
    // it fails.
    exec(QStringLiteral("CREATE TRIGGER T_FICHA FOR DESDIS BEFORE UPDATE AS BEGIN "
                        "IF (NEW.FICHA = 114) THEN EXCEPTION E_FICHA; END"));
    TfrmDateDesdis w;
    w.show();
    w.edtData()->setText(QStringLiteral("01/05/2013"));
    recorded.setNextAnswers({true});
    ASSERT_TRUE(w.btnAlterarTodasClick());
    recorded.clear();
    // The dates stay pending after the failure, so the retry below needs no new input.
    EXPECT_FALSE(w.btnSalvarClick());
    // The allocations saved before the refused one are rolled back with it.
    EXPECT_EQ(datas(), originais);
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_TRUE(recorded.entries()[0].text.contains(QStringLiteral("ficha bloqueada")));

    // Once the trigger is gone, the same pending dates save in full.
    exec(QStringLiteral("DROP TRIGGER T_FICHA"));
    recorded.clear();
    EXPECT_TRUE(w.btnSalvarClick());
    EXPECT_EQ(datas(), (QStringList{"101=2013-05-01", "102=2013-05-01", "103=2013-05-01",
                                    "112=2013-05-01", "113=2013-05-01", "114=2013-05-01"}));
}
