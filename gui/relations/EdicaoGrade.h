#pragma once

#include <QTableView>

#include <functional>
#include <utility>

class QAbstractItemModel;
class QSqlDatabase;

namespace tcerj {

class GradeRelacao;
class PinturaGrade;

// A grid whose open cell editor can be confirmed from a button ("post").
class GradeEditavel : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Confirms the value in an open cell editor, as a button press does
    // before saving.
    void confirmaEdicao();
};

// The grid of a relationship window over `tabela`: "DBGrid1", the title of
// the editable column standing out, painted by `pinta`, single cells
// selected, ordered by a click on a column title. The proxy of the titles
// belongs to `janela`; the grid is made in `pai` (the window when null).
std::pair<GradeRelacao *, PinturaGrade *>
novaGradeRelacao(QAbstractItemModel *tabela, int colunaEditavel,
                 const std::function<PinturaGrade *(QTableView *)> &pinta, QWidget *janela,
                 QWidget *pai = nullptr);

// The cell of `coluna` in the first row becomes current; nothing when the
// grid is empty.
void vaiParaPrimeiraLinha(QTableView *grade, int coluna);

// Opening a window's rows: `abre` runs on the open connection; a connection
// that does not open, or an `abre` that fails, is told as a database error
// (TrataErroBanco) and gives false.
bool abreNaConexao(const std::function<bool(const QSqlDatabase &, QString *erro)> &abre);

// A button of an editing window: the cell being typed is confirmed first,
// then `acao` runs on the open connection and gives the result; a connection
// that does not open is told as a database error and `acao` does not run.
bool confirmaEExecuta(GradeEditavel *grade, const std::function<bool(const QSqlDatabase &)> &acao);

} // namespace tcerj
