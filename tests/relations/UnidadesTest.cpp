// The budget units relationship window and its check of the carried-over
// commitments' units.
#include "RelacoesTeste.h"
#include "support/QtPrint.h"

#include "gui/VisualizadorRelatorio.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/TFSigfisUnidade.h"
#include "relations/UnidadesOrcamentarias.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tcerj;

namespace {

// Fixture adding helpers that read TABUNIDADE straight from the session's connection and find a
// unit's row in the window's editing table.
class UnidadesTest : public test::RelacoesTeste {
protected:
    // Each unit as "CODLO=CODAUDESP" in CODLO order; COALESCE keeps the concatenation from
    // becoming NULL, so a unit without a number reads "020301=-".
    QStringList codigos()
    {
        return coluna(QStringLiteral("SELECT CODLO || '=' || COALESCE(CODAUDESP, '-') FROM "
                                     "TABUNIDADE ORDER BY CODLO"));
    }
    // Scans the window's editing table row by row and returns the first row whose CODLO matches;
    // -1 when the unit is not listed.
    static int linhaDe(TFSigfisUnidade &w, const QString &codlo)
    {
        TabelaEdicao &t = w.unidades()->tabela();
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.texto(i, QStringLiteral("CODLO")) == codlo)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(UnidadesTest, ListsOnlyTheUnitsInUse)
{
    // A unit that nothing refers to, so the listing must leave it out.
    exec(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, CODAUDESP) VALUES "
                        "('0298', 'UNIDADE SEM USO', '02', '98', NULL)"));
    TFSigfisUnidade w;
    w.show();
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Relacionamento das Unidades Orçamentárias (KELM - SIGIFS)"));
    QStringList unidades;
    for (int i = 0; i < w.unidades()->tabela().rowCount(); ++i)
        unidades << w.unidades()->tabela().texto(i, QStringLiteral("CODLO"));
    // 0298 exists but has no allocation, commitment or amount payable.
    EXPECT_EQ(unidades, (QStringList{"0101", "0201", "0202", "020301", "0205"}));
    QAbstractItemModel *m = w.grade()->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código TCE"));
    // 020301 starts without a number, as codigos() shows in the rolled-back test.
    EXPECT_TRUE(w.unidades()->codigoVazio(linhaDe(w, QStringLiteral("020301"))));
    // Rows 0 and 1 of the same column get different backgrounds, and passing true instead of false
    // changes the background of the same cell.
    EXPECT_EQ(w.pintura()->cores(m->index(0, 1), false).fundo, QColor(218, 218, 197));
    EXPECT_EQ(w.pintura()->cores(m->index(1, 1), false).fundo, QColor(249, 249, 247));
    EXPECT_EQ(w.pintura()->cores(m->index(1, 1), true).fundo, QColor(255, 182, 108));
    // A free number: digits only.
    EXPECT_FALSE(
        w.unidades()->tabela().altera(0, QStringLiteral("CODAUDESP"), QStringLiteral("12A")));
    // Neither opening the window nor the refused "12A" recorded a message.
    EXPECT_TRUE(recorded.entries().empty());

    // A database without units in use says so and shows nothing.
    exec(QStringLiteral("UPDATE DESDIS SET EXTRA = 'S'"));
    exec(QStringLiteral("UPDATE DESPES SET CODLO_ANT = NULL"));
    // Opened on the session's connection for 2013 without the window, to see the empty case and
    // its message directly.
    UnidadesOrcamentarias vazia;
    EXPECT_TRUE(vazia.abre(sessao->conexao(), QStringLiteral("2013")));
    EXPECT_EQ(vazia.tabela().rowCount(), 0);
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral(
                  "Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!")});
}

TEST_F(UnidadesTest, TypedNumbersAreSavedAndWrittenAsTheUnitsCode)
{
    {
        TFSigfisUnidade w;
        w.show();
        const QModelIndex celula = w.grade()->model()->index(linhaDe(w, QStringLiteral("020301")),
                                                             UnidadesOrcamentarias::ColCodAudesp);
        w.grade()->setCurrentIndex(celula);
        w.grade()->edit(celula);
        // The editor opened on the cell is found through the view, so the typed text goes through
        // the grid's own editing path.
        auto *editor = qobject_cast<QLineEdit *>(w.grade()->indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("77"));
        // The second edit goes straight through the table, so OK must save edits made both ways.
        ASSERT_TRUE(w.unidades()->tabela().altera(linhaDe(w, QStringLiteral("0202")),
                                                  QStringLiteral("CODAUDESP"),
                                                  QStringLiteral("901")));
        // The editor on 020301 is still open here; the later check "020301=77" shows that OK saves
        // its text as well.
        w.btnOK()->click();
        EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
    }
    // Runs after the window's block has ended. It must also come before gerar(), which closes the
    // session that codigos() queries.
    EXPECT_EQ(codigos(),
              (QStringList{"0101=0101", "0201=0201", "0202=901", "020301=77", "0205=0205"}));

    const QString pasta = gerar(QStringLiteral("UNIDORCA.TXT,DOTACAO.TXT"));
    const QStringList unidades = registros(pasta, QStringLiteral("UnidOrca.txt"));
    ASSERT_EQ(unidades.size(), 2) << unidades.join(u'\n').toStdString();
    // The record starts with the year 2013, the UNIDADE 1701 from the parameter file written by
    // gerar(), then the typed 901.
    EXPECT_EQ(unidades.filter(QStringLiteral("SECRETARIA MUNICIPAL")).first().left(12),
              QStringLiteral("20131701 901"));
    // Allocation 113 of unit 020301 goes with the typed number instead of "0203".
    const QStringList dotacao = registros(pasta, QStringLiteral("Dotacao.txt"));
    ASSERT_EQ(dotacao.size(), 2);
    EXPECT_TRUE(dotacao.at(0).startsWith(QStringLiteral("170131901100  77")))
        << dotacao.at(0).toStdString();
}

TEST_F(UnidadesTest, RefusedSaveIsRolledBack)
{
    // The trigger refuses any update of unit 0205, so the save fails on one of the two pending
    // edits.
    exec(QStringLiteral("CREATE EXCEPTION E_UNIDADE 'unidade bloqueada'"));
    exec(QStringLiteral("CREATE TRIGGER T_UNIDADE FOR TABUNIDADE BEFORE UPDATE AS BEGIN "
                        "IF (NEW.CODLO = '0205') THEN EXCEPTION E_UNIDADE; END"));
    TFSigfisUnidade w;
    w.show();
    TabelaEdicao &t = w.unidades()->tabela();
    ASSERT_TRUE(t.altera(linhaDe(w, QStringLiteral("0101")), QStringLiteral("CODAUDESP"),
                         QStringLiteral("11")));
    ASSERT_TRUE(t.altera(linhaDe(w, QStringLiteral("0205")), QStringLiteral("CODAUDESP"),
                         QStringLiteral("55")));
    EXPECT_FALSE(w.btnOKClick());
    // 0101 still reads "0101" even though its own update was not refused: the whole save is rolled
    // back.
    EXPECT_EQ(codigos(),
              (QStringList{"0101=0101", "0201=0201", "0202=0202", "020301=-", "0205=0205"}));
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_TRUE(recorded.entries()[0].text.contains(QStringLiteral("unidade bloqueada")));
    // Both edits stay pending after the failure.
    EXPECT_EQ(t.alteracoesPendentes(), 2);
}

TEST_F(UnidadesTest, CarriedOverCommitmentOnAMissingUnitIsReported)
{
    // Commitment 1504 names unit 0299, which TABUNIDADE does not hold.
    const std::vector<report::Row> problemas =
        UnidadesOrcamentarias::problemasRestos(sessao->conexao(), QStringLiteral("2013"));
    ASSERT_EQ(problemas.size(), 1u);
    EXPECT_EQ(problemas[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("EMPENHO"));
    EXPECT_EQ(problemas[0].value(QStringLiteral("CHAVE")).toString(), QStringLiteral("1504"));
    EXPECT_EQ(problemas[0].value(QStringLiteral("VALOR")).toString(), QStringLiteral("0299"));

    const report::Document doc = report::layOut(UnidadesOrcamentarias::relatorioProblemas(
        problemas, QStringLiteral("2013"), UnidadesOrcamentarias::cliente(sessao->conexao())));
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList textos = doc.pages[0].texts();
    for (const char *t :
         {"RELAÇÃO DE PROBLEMAS ENCONTRADOS", "Exercício: 2013",
          "PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA", "Tipo:", "EMPENHO", "ID:", "1504",
          "CAMPO:", "0299", "CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL",
          "ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;

    // The button previews it; once the unit exists there is nothing to report.
    TFSigfisUnidade w;
    w.show();
    // Queued before the click because the preview is modal and the click does not return until the
    // preview is closed; reject() ends it.
    quandoAberta<VisualizadorRelatorio>([](VisualizadorRelatorio *v) {
        EXPECT_EQ(v->documento().pages.size(), 1u);
        v->reject();
    });
    // The click returns the number of problems found, here the single commitment.
    EXPECT_EQ(w.btnVerificarClick(), 1);
    // Once 0299 exists, the check finds nothing. The only recorded message is the one saying so,
    // so showing the preview earlier recorded none.
    exec(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO) VALUES ('0299', "
                        "'UNIDADE RECRIADA', '02', '99')"));
    EXPECT_EQ(w.btnVerificarClick(), 0);
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral(
                  "Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!")});
}
