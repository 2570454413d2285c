#include "gui/OrdenaColuna.h"

#include <QHeaderView>
#include <QPoint>
#include <QTableView>
#include <QVariant>

namespace tcerj {

Qt::SortOrder nextSortOrder(int currentColumn, Qt::SortOrder currentOrder, int clickedColumn)
{
    if (currentColumn == clickedColumn && currentOrder == Qt::AscendingOrder)
        return Qt::DescendingOrder;
    return Qt::AscendingOrder;
}

namespace {

// The column and order this function last applied to a view. The header's
// indicator cannot tell: on a real click the header reverses its indicator
// itself before it reports the click.
const char *const ordemAplicada = "tcerjOrdemAplicada";

} // namespace

void OrdenaColuna(QTableView *view, int column)
{
    if (!view || !view->model() || column < 0)
        return;
    QHeaderView *header = view->horizontalHeader();
    int current = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    Qt::SortOrder currentOrder = header->sortIndicatorOrder();
    if (const QVariant aplicada = view->property(ordemAplicada); aplicada.isValid()) {
        const QPoint p = aplicada.toPoint();
        current = p.x();
        currentOrder = Qt::SortOrder(p.y());
    }
    const Qt::SortOrder order = nextSortOrder(current, currentOrder, column);
    view->setProperty(ordemAplicada, QPoint(column, int(order)));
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
