#pragma once

#include <QColor>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QLabel;
class QTableView;

namespace tcerj {

// A delegate that paints each cell in the colours cores() gives (the
// selection included) and holds a typed cell to a pattern; the grids'
// delegates differ only in their colours.
class PinturaCelulas : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Background and text of a cell.
    struct Cores {
        QColor fundo;
        QColor texto = Qt::black;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    virtual Cores cores(const QModelIndex &index, bool selecionada) const = 0;
    // Characters an edited cell accepts (all when not set).
    void setFormatoEdicao(const QRegularExpression &formato) { formato_ = formato; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QRegularExpression formato_;
};

// The look of the relationship and lookup grids: rows in alternating light
// colours, black text, the selected row highlighted, and cells flagged by
// the window (a missing code) in red.
class GradeZebrada : public PinturaCelulas {
    Q_OBJECT
public:
    static inline const QColor corImpar{239, 239, 230}; // first, third, ... row
    static inline const QColor corPar{247, 247, 239};
    static inline const QColor corSelecao{247, 222, 156};
    static inline const QColor corFaltando{255, 128, 128};
    static inline const QColor corTeal{0, 128, 128};

    explicit GradeZebrada(QObject *parent = nullptr);

    // Cells the window draws its own way (a flagged code, a synthetic row);
    // nothing gives the usual look.
    void setCores(std::function<std::optional<Cores>(const QModelIndex &, bool selecionada)> cores)
    {
        cores_ = std::move(cores);
    }
    Cores cores(const QModelIndex &index, bool selecionada) const override;

    // Cells painted in corFaltando whatever their row.
    void setFaltando(std::function<bool(const QModelIndex &)> faltando)
    {
        faltando_ = std::move(faltando);
    }
    QColor corFundo(const QModelIndex &index, bool selecionada) const;

private:
    std::function<bool(const QModelIndex &)> faltando_;
    std::function<std::optional<Cores>(const QModelIndex &, bool)> cores_;
};

// Common set-up of a grid: whole-row selection, the delegate, no row
// headers, the title row in the program's colours.
GradeZebrada *configuraGrade(QTableView *view);

// The title strip at the top of the relationship and lookup windows.
QLabel *tituloJanela(const QString &texto, QWidget *parent);

} // namespace tcerj
