/*
 * Holds helpers shared by relationship windows: confirming a grid's open cell editor, building the
 * grid with its header proxy and painter, moving to the first row, and running database work on
 * the open connection. Connection and opening failures are reported through TrataErroBanco.
 */
#include "gui/relations/EdicaoGrade.h"

#include "config/Sessao.h"
#include "gui/OrdenaColuna.h"
#include "gui/relations/GradeRelacao.h"
#include "relations/Entidades.h"

#include <QHeaderView>
#include <QSqlDatabase>

namespace tcerj {

void GradeEditavel::confirmaEdicao()
{
    // Nothing happens without an open editor. commitData writes the editor's text into the model
    // before closeEditor discards the editor, so the typed value is not lost.
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

std::pair<GradeRelacao *, PinturaGrade *>
novaGradeRelacao(QAbstractItemModel *tabela, int colunaEditavel,
                 const std::function<PinturaGrade *(QTableView *)> &pinta, QWidget *janela,
                 QWidget *pai)
{
    auto *titulos = new TitulosEditaveis(janela);
    titulos->setSourceModel(tabela);
    titulos->destaca(colunaEditavel);
    auto *grade = new GradeRelacao(pai ? pai : janela);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setModel(titulos);
    // pinta runs after setModel, on the grid that already shows the proxy; the painter it installs
    // replaces the grid's delegate.
    PinturaGrade *pintura = pinta(grade);
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                     [grade](int coluna) { OrdenaColuna(grade, coluna); });
    return {grade, pintura};
}

void vaiParaPrimeiraLinha(QTableView *grade, int coluna)
{
    if (grade->model()->rowCount() > 0)
        grade->setCurrentIndex(grade->model()->index(0, coluna));
}

bool abreNaConexao(const std::function<bool(const QSqlDatabase &, QString *erro)> &abre)
{
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    // abre runs only when the connection opened without error. Both kinds of failure end in the
    // same TrataErroBanco report.
    if (erro.isEmpty() && abre(conexao, &erro))
        return true;
    TrataErroBanco(erro);
    return false;
}

bool confirmaEExecuta(GradeEditavel *grade, const std::function<bool(const QSqlDatabase &)> &acao)
{
    // The typed value is confirmed before anything else, so the action sees it. A failing acao is
    // not reported here, only returned.
    grade->confirmaEdicao();
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return false;
    }
    return acao(conexao);
}

} // namespace tcerj
