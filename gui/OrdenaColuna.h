#pragma once

#include <Qt>

class QTableView;

namespace tcerj {

// The order a column title click produces: the column the view is ordered by
// is reversed; any other column is ordered ascending.
// `currentColumn` is -1 when the view is not ordered by a column yet.
Qt::SortOrder nextSortOrder(int currentColumn, Qt::SortOrder currentOrder, int clickedColumn);

// Sorts the view on a column title click and goes to the first row. The
// current order is the one this function last applied to the view; before
// the first call, the header's sort indicator (set it when the rows arrive
// already ordered, so the first click reverses them).
void OrdenaColuna(QTableView *view, int column);

} // namespace tcerj
