// The fund-source relationship window and its lookup over the court's list.
#include "RelacoesTeste.h"
#include "support/QtPrint.h"

#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "gui/WindowRegistry.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/TFFonte.h"
#include "relations/FontesRecurso.h"
#include "relations/ItensTCE.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace tcerj;

namespace {

// Helpers find a fund source's row by its code text, and the cell holding the court's code.
class FontesTest : public test::RelacoesTeste {
protected:
    QStringList codigos()
    {
        // Lists "FONCODIGO=FONCODIGOTCE", with "-" for NULL. Blank codes come out as "03=" and
        // "04=".
        return coluna(QStringLiteral("SELECT FONCODIGO || '=' || COALESCE(FONCODIGOTCE, '-') "
                                     "FROM FONCODIGO ORDER BY FONCODIGO"));
    }
    static int linhaDe(TFFonte &w, const QString &fonte)
    {
        TabelaEdicao &t = w.fontes()->tabela();
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.texto(i, QStringLiteral("FONCODIGO")) == fonte)
                return i;
        return -1;
    }
    static QModelIndex celulaCodigo(TFFonte &w, int linha)
    {
        return w.grade()->model()->index(linha, RelacionamentoFontes::ColCodigoTce);
    }
};

} // namespace

TEST_F(FontesTest, CodesAreCheckedAgainstTheCourtsListAndPainted)
{
    TFFonte w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("(KELM - SIGFIS)"));
    QAbstractItemModel *m = w.grade()->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código do TCE"));
    EXPECT_TRUE(m->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // The fixture holds seven fund sources.
    EXPECT_EQ(w.fontes()->tabela().rowCount(), 7);

    const int comCodigo = linhaDe(w, QStringLiteral("05"));   // "05", in the list
    const int semCodigo = linhaDe(w, QStringLiteral("02"));   // NULL
    const int emBranco = linhaDe(w, QStringLiteral("04"));    // blanks
    const int foraDaLista = linhaDe(w, QStringLiteral("10")); // "110", not in the list
    // A code counts as missing when it is NULL, blank, or absent from the court's list.
    EXPECT_FALSE(w.fontes()->codigoFaltando(comCodigo));
    EXPECT_TRUE(w.fontes()->codigoFaltando(semCodigo));
    EXPECT_TRUE(w.fontes()->codigoFaltando(emBranco));
    EXPECT_TRUE(w.fontes()->codigoFaltando(foraDaLista));

    PinturaGrade *p = w.pintura();
    // A missing code is (255,128,128), or pure red when selected. A present code that is selected
    // is (255,182,108).
    EXPECT_EQ(p->cores(celulaCodigo(w, semCodigo), false).fundo, QColor(255, 128, 128));
    EXPECT_EQ(p->cores(celulaCodigo(w, semCodigo), true).fundo, QColor(Qt::red));
    EXPECT_EQ(p->cores(celulaCodigo(w, comCodigo), true).fundo, QColor(255, 182, 108));
    // The description column alternates by row, the same as the entity window.
    EXPECT_EQ(p->cores(m->index(0, 1), false).fundo, QColor(239, 239, 230));
    EXPECT_EQ(p->cores(m->index(1, 1), false).fundo, QColor(247, 247, 239));

    // The strip follows the current row.
    w.grade()->setCurrentIndex(celulaCodigo(w, comCodigo));
    // The description strip is refreshed explicitly here: 17 spaces followed by the list's
    // description, or empty text for a code not in the list.
    w.atualizaDescricao();
    EXPECT_EQ(w.lblDescricao()->text(),
              QString(17, u' ') + QStringLiteral("CONVÊNIOS COM A UNIÃO"));
    w.grade()->setCurrentIndex(celulaCodigo(w, foraDaLista));
    w.atualizaDescricao();
    EXPECT_EQ(w.lblDescricao()->text(), QString());

    // Only the digits are compared: "0.5" is found as "05"; five characters do not fit.
    ASSERT_TRUE(w.fontes()->defineCodigo(foraDaLista, QStringLiteral("0.5")));
    EXPECT_FALSE(w.fontes()->codigoFaltando(foraDaLista));
    // Five characters are refused, and the earlier value is kept.
    EXPECT_FALSE(w.fontes()->defineCodigo(foraDaLista, QStringLiteral("12345")));
    EXPECT_EQ(w.fontes()->tabela().texto(foraDaLista, QStringLiteral("FONCODIGOTCE")),
              QStringLiteral("0.5"));
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(FontesTest, TypedCodeIsSavedAndGoesIntoTheFundSourceFile)
{
    {
        TFFonte w;
        w.show();
        const int linha = linhaDe(w, QStringLiteral("02"));
        const QModelIndex celula = celulaCodigo(w, linha);
        w.grade()->setCurrentIndex(celula);
        w.grade()->edit(celula);
        auto *editor = qobject_cast<QLineEdit *>(w.grade()->indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("02"));
        // Clicked while the editor is open; the editor's text is saved.
        w.btnOK()->click(); // the editor is still open: its text counts
        EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
        EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Atenção"));
        EXPECT_EQ(w.fontes()->tabela().alteracoesPendentes(), 0);
        EXPECT_FALSE(w.fontes()->codigoFaltando(linha));

        // Cleared again it becomes NULL; "&Voltar" afterwards leaves the saved value.
        w.fontes()->defineCodigo(linhaDe(w, QStringLiteral("00")), QString());
        w.btnVoltar()->click();
    }
    EXPECT_EQ(codigos(),
              (QStringList{"00=100", "01=101", "02=02", "03=", "04=", "05=05", "10=110"}));

    const QStringList fonte =
        registros(gerar(QStringLiteral("FONTE.TXT")), QStringLiteral("Fonte.txt"));
    ASSERT_EQ(fonte.size(), 7);
    // Three records of seven, with source 02 and code 02 at the start of the record.
    EXPECT_EQ(fonte.at(2).mid(0, 12), QStringLiteral("1701  02  02"));
}

TEST_F(FontesTest, RefusedSaveIsRolledBack)
{
    exec(QStringLiteral("CREATE EXCEPTION E_FONTE 'fonte bloqueada'"));
    // Only source "10" is refused, so the update of "02" is undone with it.
    exec(QStringLiteral("CREATE TRIGGER T_FONTE FOR FONCODIGO BEFORE UPDATE AS BEGIN "
                        "IF (NEW.FONCODIGO = '10') THEN EXCEPTION E_FONTE; END"));
    TFFonte w;
    w.show();
    ASSERT_TRUE(w.fontes()->defineCodigo(linhaDe(w, QStringLiteral("02")), QStringLiteral("02")));
    ASSERT_TRUE(w.fontes()->defineCodigo(linhaDe(w, QStringLiteral("10")), QStringLiteral("10")));
    // After the failure "02" is still NULL in the database, while both edits remain pending for
    // another try.
    EXPECT_FALSE(w.btnOKClick());
    EXPECT_EQ(codigos(),
              (QStringList{"00=100", "01=101", "02=-", "03=", "04=", "05=05", "10=110"}));
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_TRUE(recorded.entries()[0].text.contains(QStringLiteral("fonte bloqueada")));
    EXPECT_EQ(w.fontes()->tabela().alteracoesPendentes(), 2);
}

TEST_F(FontesTest, F2ChoosesFromTheCourtsListAndVoltarChangesNothing)
{
    TFFonte w;
    w.show();
    const int linha = linhaDe(w, QStringLiteral("03"));
    w.grade()->setCurrentIndex(celulaCodigo(w, linha));

    // Queued before F2, which blocks while the court's list is open.
    quandoAberta<TFLFonte>([](TFLFonte *p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("SIGFIS - Fonte de Recurso"));
        // The twelve items of 2013; the item of 2012 stays out.
        EXPECT_EQ(p->status()->currentMessage(), QStringLiteral("12 Registro Encontrados"));
        EXPECT_EQ(p->tabela()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CÓDIGO"));
        p->btnVoltar()->click();
    });
    // Leaving the list with "&Voltar" changes nothing.
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_EQ(w.fontes()->tabela().alteracoesPendentes(), 0);

    quandoAberta<TFLFonte>([](TFLFonte *p) {
        // Row 3 of the list is code "03".
        p->grade()->setCurrentIndex(p->tabela()->index(3, 0)); // 03 ROYALTIES DO PETRÓLEO
        QTest::keyClick(p->grade(), Qt::Key_Return);
    });
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_EQ(w.fontes()->tabela().texto(linha, QStringLiteral("FONCODIGOTCE")),
              QStringLiteral("03"));
    EXPECT_EQ(w.lblDescricao()->text(),
              QString(17, u' ') + QStringLiteral("ROYALTIES DO PETRÓLEO"));

    // It opens again on the row's code, so Enter keeps it.
    quandoAberta<TFLFonte>([](TFLFonte *p) {
        // The list opens on the row's current code, so Enter returns the same code.
        EXPECT_EQ(p->codigoEscolhido(), QStringLiteral("03"));
        QTest::keyClick(p->grade(), Qt::Key_Return);
    });
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_EQ(w.fontes()->tabela().texto(linha, QStringLiteral("FONCODIGOTCE")),
              QStringLiteral("03"));
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(FontesTest, MissingListLeavesCodesUncheckedAndTheLookupEmpty)
{
    // Without the court's list, codes cannot be checked against it.
    ASSERT_TRUE(QFile::remove(inst.tabdefFolder() + QStringLiteral("FONTE_RECURSO_RJ_2013.XML")));
    TFFonte w;
    w.show();
    // "110" is no longer flagged, but a NULL code still is.
    EXPECT_FALSE(w.fontes()->codigoFaltando(linhaDe(w, QStringLiteral("10"))));
    EXPECT_TRUE(w.fontes()->codigoFaltando(linhaDe(w, QStringLiteral("02"))));
    EXPECT_TRUE(recorded.entries().empty());

    quandoAberta<TFLFonte>([](TFLFonte *p) {
        QCoreApplication::processEvents();
        EXPECT_EQ(p->tabela()->rowCount(), 0);
        EXPECT_EQ(p->status()->currentMessage(), QStringLiteral("0 Registro Encontrados"));
        // With an empty list, "&OK" returns nothing, and only the warning about the missing list
        // remains.
        p->btnOK()->click();
    });
    w.grade()->setCurrentIndex(celulaCodigo(w, 0));
    // Calls the F2 handler directly, the same path the key press takes.
    w.DBGrid1KeyDownF2();
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(recorded.entries()[0].text, mensagemListaAusente());
    EXPECT_EQ(w.fontes()->tabela().alteracoesPendentes(), 0);
}
