/*
 * Paints the relationship and lookup grids. PinturaCelulas takes the colours a subclass's cores()
 * gives and writes them into the view's style option, and it puts a pattern validator on line-edit
 * editors. GradeZebrada picks those colours from four sources: the window's own callback, the
 * missing-code callback, the selection and the row's parity. configuraGrade wires a new
 * GradeZebrada into a table view with the shared look, and tituloJanela builds the blue title
 * strip.
 */
#include "gui/relations/GradeZebrada.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace tcerj {

void PinturaCelulas::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selecionada = option->state & QStyle::State_Selected;
    const Cores c = cores(index, selecionada);
    option->backgroundBrush = c.fundo;
    option->palette.setColor(QPalette::Text, c.texto);
    // Highlight and HighlightedText are overwritten too, so a selected cell keeps the colours
    // cores() chose instead of the style's selection colours.
    option->palette.setColor(QPalette::HighlightedText, c.texto);
    option->palette.setColor(QPalette::Highlight, c.fundo);
}

QWidget *PinturaCelulas::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The validator is added only to QLineEdit editors and only when a valid, non-empty pattern
    // was set; the line edit becomes its parent and owns it.
    if (auto *line = qobject_cast<QLineEdit *>(editor);
        line && formato_.isValid() && !formato_.pattern().isEmpty())
        line->setValidator(new QRegularExpressionValidator(formato_, line));
    return editor;
}

GradeZebrada::GradeZebrada(QObject *parent) : PinturaCelulas(parent) {}

GradeZebrada::Cores GradeZebrada::cores(const QModelIndex &index, bool selecionada) const
{
    if (cores_) {
        if (const std::optional<Cores> proprias = cores_(index, selecionada))
            return *proprias;
    }
    // Without the window's own colours the text is black and the background comes from corFundo.
    return {corFundo(index, selecionada), Qt::black};
}

QColor GradeZebrada::corFundo(const QModelIndex &index, bool selecionada) const
{
    if (cores_) {
        if (const std::optional<Cores> proprias = cores_(index, selecionada))
            return proprias->fundo;
    }
    // The order of precedence is the window's colours, then a missing cell, then the selection,
    // then the row's parity, so a flagged cell stays red even when its row is selected.
    if (faltando_ && faltando_(index))
        return corFaltando;
    if (selecionada)
        return corSelecao;
    // Rows are counted from one: the first row is an odd row.
    return (index.row() + 1) % 2 == 1 ? corImpar : corPar;
}

GradeZebrada *configuraGrade(QTableView *view)
{
    // The view becomes the delegate's parent and so deletes it.
    auto *delegate = new GradeZebrada(view);
    view->setItemDelegate(delegate);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(22);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->setWordWrap(false);
    view->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: #d4d4c8; background: #f7f7ef; }"));
    return delegate;
}

QLabel *tituloJanela(const QString &texto, QWidget *parent)
{
    auto *titulo = new QLabel(texto, parent);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setMinimumHeight(34);
    titulo->setStyleSheet(QStringLiteral(
        "QLabel#lblTitulo { color: white; font-weight: bold; font-size: 12pt; padding: 4px 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2d5597, stop:1 #1a3363); }"));
    return titulo;
}

} // namespace tcerj
