#pragma once

#include <QObject>

#include <functional>

class QTableView;

namespace tcerj {

// Shows only the rows of a grid that `mostra` keeps (by the model's row),
// again whenever the model is reloaded or reordered; the current cell goes
// to the first row shown, in column `coluna`. Owned by the grid.
class FiltroLinhasGrade : public QObject {
    Q_OBJECT
public:
    FiltroLinhasGrade(QTableView *grade, std::function<bool(int linha)> mostra, int coluna);

    void aplica();
    int linhasMostradas() const;

private:
    QTableView *grade_;
    std::function<bool(int)> mostra_;
    int coluna_;
};

} // namespace tcerj
