/*
 * Provides the relationship grid, which edits on a double click or any key, and turns F2 and Enter
 * outside editing into signals. PinturaGrade is the delegate that colours cells in alternating
 * bands or by a highlight rule, and can route a line edit's text to a write callback. pinturaClara
 * and pinturaBege install it in place of the delegate that configuraGrade leaves. TitulosEditaveis
 * marks chosen header columns bold, underlined, white on blue. botaoJanela makes the windows'
 * buttons.
 */
#include "gui/relations/GradeRelacao.h"

#include "gui/relations/GradeZebrada.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tcerj {

GradeRelacao::GradeRelacao(QWidget *parent) : GradeEditavel(parent)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
}

int GradeRelacao::linhaAtual() const
{
    const QModelIndex atual = currentIndex();
    if (!atual.isValid())
        return -1;
    QModelIndex origem = atual;
    // Proxies are unwrapped down to the base model, so the row belongs to the underlying table
    // even when the grid shows it sorted.
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(origem.model()))
        origem = proxy->mapToSource(origem);
    return origem.row();
}

void GradeRelacao::keyPressEvent(QKeyEvent *event)
{
    // F2 and Enter are taken over only when no editor is open; inside an editor they keep their
    // normal behaviour.
    if (event->key() == Qt::Key_F2 && state() != EditingState) {
        emit f2Pressionada();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        emit enterPressionado();
        event->accept();
        return;
    }
    GradeEditavel::keyPressEvent(event);
}

void GradeRelacao::keyReleaseEvent(QKeyEvent *event)
{
    GradeEditavel::keyReleaseEvent(event);
    // teclaSolta is emitted after the base handling, so listeners see the state the key release
    // left.
    emit teclaSolta();
}

PinturaGrade::PinturaGrade(QColor impar, QColor par, QColor selecao, QObject *parent)
    : PinturaCelulas(parent), impar_(impar), par_(par), selecao_(selecao)
{}

PinturaGrade::Cores PinturaGrade::cores(const QModelIndex &index, bool selecionada) const
{
    if (destaque_) {
        // A highlight rule that returns a value overrides everything else. Otherwise the selection
        // colour is used, then alternating bands: row 0 gives (0+1)%2 == 1, so impar_; row 1 gives
        // par_.
        if (const std::optional<Cores> c = destaque_(index, selecionada))
            return *c;
    }
    if (selecionada)
        return {selecao_, Qt::black};
    return {(index.row() + 1) % 2 == 1 ? impar_ : par_, Qt::black};
}

void PinturaGrade::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    if (grava_) {
        // With a write callback, only a line edit's text goes to grava_ instead of the model;
        // other editors fall through to the default.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            grava_(index, line->text());
            return;
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

namespace {

PinturaGrade *instala(QTableView *grade, PinturaGrade *pintura)
{
    // configuraGrade runs first so its set-up applies; the delegate it leaves is then replaced and
    // deleted. The new painter is owned by the grid.
    configuraGrade(grade); // the common set-up; its delegate is replaced
    QAbstractItemDelegate *anterior = grade->itemDelegate();
    grade->setItemDelegate(pintura);
    delete anterior;
    return pintura;
}

} // namespace

PinturaGrade *pinturaClara(QTableView *grade, QColor selecao)
{
    return instala(grade,
                   new PinturaGrade(QColor(239, 239, 230), QColor(247, 247, 239), selecao, grade));
}

PinturaGrade *pinturaBege(QTableView *grade)
{
    return instala(grade, new PinturaGrade(QColor(218, 218, 197), QColor(249, 249, 247),
                                           QColor(255, 182, 108), grade));
}

QVariant TitulosEditaveis::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal &&
        std::find(colunas_.begin(), colunas_.end(), section) != colunas_.end()) {
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            f.setUnderline(true);
            return f;
        }
        if (role == Qt::ForegroundRole)
            return QBrush(Qt::white);
        if (role == Qt::BackgroundRole)
            return QBrush(QColor(0x2d, 0x55, 0x97));
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QPushButton *botaoJanela(const QString &texto, const QString &nome, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    // autoDefault is off, so Enter in the grid does not press the button.
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    return b;
}

} // namespace tcerj
