#pragma once

#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeZebrada.h"

#include <QColor>
#include <QIdentityProxyModel>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tcerj {

// A grid of the relationship and item-list windows. F2 does not open the
// cell editor: it asks the window for its lookup (f2Pressionada). Enter and
// key releases are reported too (the lookups and the description strips).
class GradeRelacao : public GradeEditavel {
    Q_OBJECT
public:
    explicit GradeRelacao(QWidget *parent = nullptr);

    // Index of the grid's current cell mapped to the source model's row; -1 when none.
    int linhaAtual() const;

signals:
    void f2Pressionada();
    void enterPressionado();
    void teclaSolta();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

// Colours of a grid: alternating rows (the first row is odd), the selection,
// and cells the window marks (a missing code, an item without postings).
class PinturaGrade : public PinturaCelulas {
    Q_OBJECT
public:
    PinturaGrade(QColor impar, QColor par, QColor selecao, QObject *parent = nullptr);

    // A cell the window paints itself; nothing keeps the row colours.
    using Destaque = std::function<std::optional<Cores>(const QModelIndex &, bool selecionada)>;
    void setDestaque(Destaque destaque) { destaque_ = std::move(destaque); }
    // Called instead of the model's setData for the edited text; false
    // keeps the cell as it was.
    void setGravaTexto(std::function<bool(const QModelIndex &, const QString &)> grava)
    {
        grava_ = std::move(grava);
    }

    Cores cores(const QModelIndex &index, bool selecionada) const override;

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QColor impar_, par_, selecao_;
    Destaque destaque_;
    std::function<bool(const QModelIndex &, const QString &)> grava_;
};

// The grid colours of the windows: RGB 239,239,230 / 247,247,239 with the
// selection in RGB 247,222,156, or RGB 218,218,197 / 249,249,247 with the
// selection in RGB 255,182,108.
PinturaGrade *pinturaClara(QTableView *grade, QColor selecao = QColor(247, 222, 156));
PinturaGrade *pinturaBege(QTableView *grade);
inline const QColor corCodigoFaltando{255, 128, 128};

// The title of the grid's editable columns stands out: bold, underlined, white.
class TitulosEditaveis : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    void destaca(int coluna) { colunas_.push_back(coluna); }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<int> colunas_;
};

// A button of the windows' bottom row.
QPushButton *botaoJanela(const QString &texto, const QString &nome, QWidget *parent);

} // namespace tcerj
