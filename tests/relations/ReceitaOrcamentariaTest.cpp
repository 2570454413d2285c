// The budget revenue relationship window (TCE revenue item of each revenue
// allocation).
#include "RelacoesTeste.h"
#include "support/QtPrint.h"

#include "gui/relations/GradeRelacao.h"
#include "gui/relations/TFLReceita.h"
#include "gui/relations/TFM9.h"
#include "relations/ReceitaOrcamentaria.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace tcerj;

namespace {

// Builds on test::RelacoesTeste, whose exec, coluna, gerar, registros and quandoAberta helpers and
// recorded messages the tests use.
class ReceitaOrcamentariaTest : public test::RelacoesTeste {
protected:
    // Row of an allocation in the window's table, or -1 when the current filter does not list it.
    static int linhaDe(TFM9 &w, int ficha)
    {
        TabelaEdicao &t = w.receitas()->tabela();
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.valor(i, QStringLiteral("FICHA")).toInt() == ficha)
                return i;
        return -1;
    }
    // FICHA of each listed row, in table order.
    static QStringList fichas(TFM9 &w)
    {
        QStringList out;
        for (int i = 0; i < w.receitas()->tabela().rowCount(); ++i)
            out << w.receitas()->tabela().texto(i, QStringLiteral("FICHA"));
        return out;
    }
    // Selects the last entity whose text starts with the prefix. Prefixes end in " - ", so "1 - "
    // does not match "12 - ". With no match, the current selection stays.
    static void escolheEntidade(TFM9 &w, const QString &inicio)
    {
        for (int i = 0; i < w.cbEntidade()->count(); ++i)
            if (w.cbEntidade()->itemText(i).startsWith(inicio))
                w.cbEntidade()->setCurrentIndex(i);
    }
    // EXP_TCE of the non-extra allocations up to 12, with "-" for NULL. These are the marks
    // marcaTodos writes.
    QStringList marcas()
    {
        return coluna(QStringLiteral("SELECT FICHA || '=' || COALESCE(EXP_TCE, '-') FROM RECDIS "
                                     "WHERE EXTRA = 'N' AND FICHA <= 12 ORDER BY FICHA"));
    }
};

} // namespace

TEST_F(ReceitaOrcamentariaTest, CodesAreCheckedAgainstTheRevenueList)
{
    TFM9 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("   Relacionamento da Receita Orçamentária"));
    // Allocation 12 is not listed; the later test notes its item is not in RECTAB.
    EXPECT_EQ(fichas(w), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "11"}));
    EXPECT_EQ(w.status()->currentMessage(), QStringLiteral("10 Registro Encontrados..."));
    QStringList entidades;
    for (int i = 0; i < w.cbEntidade()->count(); ++i)
        entidades << w.cbEntidade()->itemText(i);
    // "<CONSOLIDADO>" comes first, then the entities in the order shown, not by number.
    EXPECT_EQ(entidades,
              (QStringList{"<CONSOLIDADO>", "2 - CÂMARA MUNICIPAL DE SANTA AURORA DA SERRA",
                           "3 - FUNDO MUNICIPAL DE SAÚDE",
                           "1 - PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"}));

    ReceitaOrcamentaria *r = w.receitas();
    // A code is missing when it is NULL, blank, or not in the revenue list.
    EXPECT_FALSE(r->codigoFaltando(linhaDe(w, 2)));
    EXPECT_TRUE(r->codigoFaltando(linhaDe(w, 4))); // 11129900: not in the list
    EXPECT_TRUE(r->codigoFaltando(linhaDe(w, 6))); // NULL
    EXPECT_TRUE(r->codigoFaltando(linhaDe(w, 7))); // blanks
    const QModelIndex celula =
        w.grade()->model()->index(linhaDe(w, 4), ReceitaOrcamentaria::ColCodTce);
    // A missing code paints its cell light red, or red when selected. A selected cell of another
    // column keeps the grid's own colour.
    EXPECT_EQ(w.pintura()->cores(celula, false).fundo, QColor(255, 128, 128));
    EXPECT_EQ(w.pintura()->cores(celula, true).fundo, QColor(Qt::red));
    EXPECT_EQ(w.pintura()->cores(celula.siblingAtColumn(1), true).fundo, QColor(247, 222, 156));

    w.grade()->setCurrentIndex(w.grade()->model()->index(linhaDe(w, 2), 0));
    // atualizaDescricao reads the current row. The strip is 17 spaces, the code, two spaces and
    // the TCE description.
    w.atualizaDescricao();
    EXPECT_EQ(
        w.lblDescricao()->text(),
        QString(17, u' ') + QStringLiteral("11120200  ") +
            QString::fromUtf8("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA – IPTU"));
    EXPECT_TRUE(recorded.entries().empty());
}

TEST_F(ReceitaOrcamentariaTest, EntityFilterListsOnlyThatEntity)
{
    // A new entity with a single allocation, 40, used to check that the filter lists only that
    // entity.
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CONSÓRCIO "
                        "INTERMUNICIPAL')"));
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, COD_TCE, CODRE, BALCO, EXP_TCE, "
                        "EXTRA) VALUES (40, 12, '13250000', '1325', '411', 'N', 'N')"));
    TFM9 w;
    w.show();
    // Applying with no entity chosen only warns.
    w.btnAplicar()->click(); // nothing chosen
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Selecione uma Entidade ...")});
    EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("ATENÇÃO"));

    escolheEntidade(w, QStringLiteral("12 - "));
    ASSERT_TRUE(w.btnAplicarClick());
    EXPECT_EQ(fichas(w), QStringList{"40"});
    escolheEntidade(w, QStringLiteral("2 - "));
    ASSERT_TRUE(w.btnAplicarClick());
    EXPECT_EQ(fichas(w), QStringList{"11"});
    EXPECT_EQ(w.status()->currentMessage(), QStringLiteral("1 Registro Encontrados..."));
    escolheEntidade(w, QStringLiteral("<CONSOLIDADO>"));
    ASSERT_TRUE(w.btnAplicarClick());
    // Consolidated lists every entity again: the original ten plus 40.
    EXPECT_EQ(fichas(w).size(), 11);

    // Marking after a filter changes and saves only the rows listed (allocation
    // 12, whose item is not in RECTAB, is not listed at all).
    escolheEntidade(w, QStringLiteral("1 - "));
    ASSERT_TRUE(w.btnAplicarClick());
    recorded.clear();
    // marcaTodos saves at once, and only the listed rows of entity 1 change. Allocation 11 of
    // entity 2 and the unlisted 12 keep N.
    EXPECT_TRUE(w.marcaTodos(true));
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
    EXPECT_EQ(marcas(), (QStringList{"1=S", "2=S", "3=S", "4=S", "5=S", "6=S", "7=S", "8=S", "9=S",
                                     "11=N", "12=N"}));
}

TEST_F(ReceitaOrcamentariaTest, F2LooksUpTheRevenueListFromTheRowsCode)
{
    TFM9 w;
    w.show();
    const int linha = linhaDe(w, 4); // 1112.99.00 IMPOSTO EXTINTO
    w.grade()->setCurrentIndex(w.grade()->model()->index(linha, 0));

    // The handler runs when F2 opens the lookup. Leaving with Voltar returns without changing the
    // row's code.
    quandoAberta<TFLReceita>([](TFLReceita *p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("SIGFIS - Especificação Receita"));
        EXPECT_EQ(p->titulo(), QStringLiteral("1112.99.00  -  IMPOSTO EXTINTO"));
        // The search starts from the first four digits of the row's code.
        EXPECT_EQ(p->edtPesquisa()->text(), QStringLiteral("1112"));
        EXPECT_EQ(p->DEVOLVE, QStringLiteral("SIM"));
        EXPECT_EQ(p->tabela()->rowCount(), 5);
        p->btnVoltar()->click();
    });
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_EQ(w.receitas()->tabela().texto(linha, QStringLiteral("COD_TCE")),
              QStringLiteral("11129900"));

    quandoAberta<TFLReceita>([](TFLReceita *p) {
        // Return on row 4 of the lookup writes 11125000 into the row. That is one pending change,
        // not yet saved.
        p->grade()->setCurrentIndex(p->tabela()->index(4, 0)); // 11125000
        QTest::keyClick(p->grade(), Qt::Key_Return);
    });
    QTest::keyClick(w.grade(), Qt::Key_F2);
    EXPECT_EQ(w.receitas()->tabela().texto(linha, QStringLiteral("COD_TCE")),
              QStringLiteral("11125000"));
    EXPECT_FALSE(w.receitas()->codigoFaltando(linha));
    EXPECT_EQ(w.receitas()->tabela().alteracoesPendentes(), 1);
}

TEST_F(ReceitaOrcamentariaTest, SavedCodeGoesIntoTheItemAndForecastFiles)
{
    {
        TFM9 w;
        w.show();
        // Allocation 6 has a NULL code; typing into its editor and clicking save writes it to
        // RECDIS.
        const QModelIndex celula =
            w.grade()->model()->index(linhaDe(w, 6), ReceitaOrcamentaria::ColCodTce);
        w.grade()->setCurrentIndex(celula);
        w.grade()->edit(celula);
        auto *editor = qobject_cast<QLineEdit *>(w.grade()->indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("11210000"));
        w.btnSalvar()->click();
        EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
        EXPECT_EQ(recorded.entries()[0].title, QStringLiteral("Atenção"));
    }
    EXPECT_EQ(coluna(QStringLiteral("SELECT COD_TCE FROM RECDIS WHERE FICHA = 6")),
              QStringList{"11210000"});

    // Generates both files from the saved data.
    const QString pasta = gerar(QStringLiteral("ESPREC.TXT,PREVREC.TXT"));
    const QStringList itens = registros(pasta, QStringLiteral("EspRec.txt"));
    const QStringList taxa = itens.filter(QStringLiteral("TAXA DE LICENCA"));
    ASSERT_EQ(taxa.size(), 1) << itens.join(u'\n').toStdString();
    // The item's record carries the TCE code at offset 62, eight characters long.
    EXPECT_EQ(taxa.first().mid(62, 8), QStringLiteral("11210000"));
    // Its forecast of 1 500.00 joins the code's other two items (3 000.00 and -3 000.00).
    EXPECT_TRUE(registros(pasta, QStringLiteral("PrevRec.txt"))
                    .contains(QStringLiteral("20131701112100000000000000150000")));
}

TEST_F(ReceitaOrcamentariaTest, MissingRevenueListIsSaidAndCodesStayUnchecked)
{
    // With the revenue list gone, the window says so once. Only empty codes then count as missing,
    // and no description is found.
    ASSERT_TRUE(QFile::remove(inst.tabdefFolder() + QStringLiteral("ESP_RECEITA_RJ_2013.XML")));
    TFM9 w;
    w.show();
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral("Tabdef está desatualizado! Atualize o Modulo "
                                         "\"Definição das Tabelas\"!\rO seguinte erro ocorreu: "
                                         "Arquivo XML não Encontrado")});
    EXPECT_FALSE(w.receitas()->codigoFaltando(linhaDe(w, 4)));
    EXPECT_TRUE(w.receitas()->codigoFaltando(linhaDe(w, 6)));
    EXPECT_EQ(w.receitas()->descricaoTce(linhaDe(w, 2)), QString());
}
