#include "gui/OrdenaColuna.h"

#include <QHeaderView>
#include <QTableView>

namespace tcerj {

Qt::SortOrder nextSortOrder(int currentColumn, Qt::SortOrder currentOrder, int clickedColumn)
{
    if (currentColumn == clickedColumn && currentOrder == Qt::AscendingOrder)
        return Qt::DescendingOrder;
    return Qt::AscendingOrder;
}

void OrdenaColuna(QTableView *view, int column)
{
    if (!view || !view->model() || column < 0)
        return;
    QHeaderView *header = view->horizontalHeader();
    const int current = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    const Qt::SortOrder order = nextSortOrder(current, header->sortIndicatorOrder(), column);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    view->model()->sort(column, order);
    const QModelIndex first = view->model()->index(0, column);
    if (first.isValid()) {
        view->setCurrentIndex(first);
        view->scrollToTop();
    }
}

} // namespace tcerj
