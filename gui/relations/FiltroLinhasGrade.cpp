/*
 * Hides the grid rows that a predicate rejects and reapplies the filter whenever the model is
 * reset or relaid out, moving the current cell to the first visible row.
 */
#include "gui/relations/FiltroLinhasGrade.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace tcerj {

FiltroLinhasGrade::FiltroLinhasGrade(QTableView *grade, std::function<bool(int)> mostra, int coluna)
    : QObject(grade), grade_(grade), mostra_(std::move(mostra)), coluna_(coluna)
{
    // Only the model the grid holds now is connected; a model set later is not followed.
    QAbstractItemModel *modelo = grade_->model();
    connect(modelo, &QAbstractItemModel::modelReset, this, &FiltroLinhasGrade::aplica);
    connect(modelo, &QAbstractItemModel::layoutChanged, this, &FiltroLinhasGrade::aplica);
}

void FiltroLinhasGrade::aplica()
{
    const QAbstractItemModel *modelo = grade_->model();
    int primeira = -1;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        // mostra_ receives the model's row number, which is also the view row here.
        const bool mostra = mostra_(linha);
        grade_->setRowHidden(linha, !mostra);
        if (mostra && primeira < 0)
            primeira = linha;
    }
    // When every row is hidden, the current index is cleared.
    if (primeira >= 0)
        grade_->setCurrentIndex(modelo->index(primeira, coluna_));
    else
        grade_->setCurrentIndex(QModelIndex());
}

int FiltroLinhasGrade::linhasMostradas() const
{
    int n = 0;
    // Counts the rows not hidden, whether aplica hid them or something else did.
    for (int linha = 0; linha < grade_->model()->rowCount(); ++linha)
        n += grade_->isRowHidden(linha) ? 0 : 1;
    return n;
}

} // namespace tcerj
