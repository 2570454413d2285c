/*
 * Walks a shown widget and its descendants and collects one readable line per layout fault.
 * problemasDeLayout filters the controls, skipping separate windows, hidden controls and pieces of
 * composite controls. It passes each remaining control to verificaControle for geometry and text
 * size, and passes grids and tab bars to their own checks. emRaiz maps every position into the
 * top-level window's coordinates, and areaVisivel works out how much of that window the
 * surrounding panels leave in view; descreve and texto only format the messages.
 */
#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>

#include <limits>

namespace tcerj::test {

namespace {

// Names a widget for a message: its class name, then its object name or, when that is empty, the
// quoted text of a button or the first 40 characters of a label, then the nearest ancestor that
// has an object name, e.g. 'QPushButton "OK" (in painel)'.
QString descreve(const QWidget *w)
{
    QString nome = w->objectName();
    if (nome.isEmpty()) {
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            nome = QLatin1Char('"') + b->text() + QLatin1Char('"');
        else if (const auto *l = qobject_cast<const QLabel *>(w))
            nome = QLatin1Char('"') + l->text().left(40) + QLatin1Char('"');
    }
    QString pai;
    // Stops at the first named ancestor; pai stays empty when no ancestor has a name.
    for (const QWidget *p = w->parentWidget(); p && pai.isEmpty(); p = p->parentWidget())
        pai = p->objectName();
    return QStringLiteral("%1 %2 (in %3)")
        .arg(QString::fromLatin1(w->metaObject()->className()), nome, pai);
}

QString texto(const QRect &r)
{
    // A rectangle as "x,y wxh", e.g. "10,20 300x40".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect emRaiz(const QWidget *w, const QWidget *topo)
{
    // The rectangle of w in topo's coordinates; mapTo needs topo to be w or one of its ancestors.
    return QRect(w->mapTo(topo, QPoint(0, 0)), w->size());
}

// The part of the top-level window in which `w` can be seen: its panels clip
// it, except in a direction in which a scroll area that holds it can scroll it
// into view (the scroll area itself is checked on its own).
QRect areaVisivel(const QWidget *w, const QWidget *topo)
{
    // A quarter of the int range, so 2 * infinito and the edges built from it cannot overflow.
    constexpr int infinito = std::numeric_limits<int>::max() / 4;
    QRect clip(-infinito, -infinito, 2 * infinito, 2 * infinito);
    bool rolaX = false;
    bool rolaY = false;
    // Once a scroll flag is set it stays set for every ancestor further up and for the window
    // itself, so a control inside a scrollable viewport is never clipped in that direction by
    // anything above it.
    const auto corta = [&](QRect r) {
        if (rolaX) {
            r.setLeft(-infinito);
            r.setRight(infinito);
        }
        if (rolaY) {
            r.setTop(-infinito);
            r.setBottom(infinito);
        }
        clip &= r;
    };
    for (const QWidget *p = w->parentWidget(); p && p != topo; p = p->parentWidget()) {
        // p is a scroll area's viewport when its parent is that area and returns p as its
        // viewport; any policy other than always off counts as scrollable.
        const auto *area = p->parentWidget()
                               ? qobject_cast<const QAbstractScrollArea *>(p->parentWidget())
                               : nullptr;
        if (area && area->viewport() == p) {
            rolaX = rolaX || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            rolaY = rolaY || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        }
        // The flags are set before p clips, so the viewport does not clip in the direction it
        // scrolls.
        corta(emRaiz(p, topo));
    }
    corta(topo->rect());
    return clip;
}

// Pieces of composite controls that their owner places and checks itself.
bool interno(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    if (!p)
        return false;
    // Children of combo boxes, spin boxes and tab bars count as internal, and so does every scroll
    // bar wherever it sits.
    if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
        qobject_cast<const QTabBar *>(p) || qobject_cast<const QScrollBar *>(w))
        return true;
    // The editors and widgets a grid shows in its cells.
    for (const QWidget *a = p; a; a = a->parentWidget()) {
        if (const auto *v = qobject_cast<const QAbstractItemView *>(a->parentWidget()))
            if (v->viewport() == a)
                return true;
    }
    return false;
}

void verificaControle(QWidget *w, const QWidget *topo, QStringList &problemas)
{
    const QRect r = emRaiz(w, topo);
    const QSize minimo = w->minimumSizeHint();
    // A zero-size control is only a fault when its minimum size hint is positive in both
    // directions; either way no other check runs on it.
    if (r.isEmpty()) {
        if (minimo.width() > 0 && minimo.height() > 0)
            problemas << descreve(w) + QStringLiteral(" is squeezed to nothing");
        return;
    }
    const QRect visivel = areaVisivel(w, topo);
    if (!visivel.contains(r))
        problemas << QStringLiteral("%1 lies outside the window: %2, visible part %3")
                         .arg(descreve(w), texto(r), texto(visivel & r));

    // Buttons, which include check boxes, and combo boxes are always compared with their minimum
    // size hint; a label is compared only when it does not wrap and has text.
    bool comTexto = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w);
    if (const auto *l = qobject_cast<QLabel *>(w))
        comTexto = !l->wordWrap() && !l->text().isEmpty();
    if (comTexto && (w->width() < minimo.width() || w->height() < minimo.height()))
        problemas << QStringLiteral("%1 is %2x%3, its text needs %4x%5")
                         .arg(descreve(w))
                         .arg(w->width())
                         .arg(w->height())
                         .arg(minimo.width())
                         .arg(minimo.height());
}

void verificaColunas(QAbstractItemView *v, QStringList &problemas)
{
    QHeaderView *h = nullptr;
    if (auto *t = qobject_cast<QTableView *>(v))
        h = t->horizontalHeader();
    else if (auto *t = qobject_cast<QTreeView *>(v))
        h = t->header();
    // Only table and tree headers are checked, and only when the header is shown and has a model
    // to give titles.
    if (!h || !h->isVisibleTo(v) || !h->model())
        return;
    int total = 0;
    // Hidden sections count toward neither the total nor the title check; untitled sections add to
    // the total but are not compared with a size hint.
    for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s))
            continue;
        const int largura = h->sectionSize(s);
        total += largura;
        const QString titulo = h->model()->headerData(s, Qt::Horizontal).toString();
        if (titulo.trimmed().isEmpty())
            continue;
        const int precisa = h->sectionSizeHint(s);
        if (largura < precisa)
            problemas << QStringLiteral("column \"%1\" of %2 is %3 pixels wide, its title needs %4")
                             .arg(titulo, descreve(v))
                             .arg(largura)
                             .arg(precisa);
    }
    // Columns wider than the viewport are a fault only when the grid can never scroll sideways,
    // e.g. 900 pixels of columns in a 700-pixel viewport with the horizontal scroll bar always
    // off.
    if (total > v->viewport()->width() && v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        problemas << QStringLiteral(
                         "the columns of %1 need %2 pixels, it shows %3 and cannot scroll")
                         .arg(descreve(v))
                         .arg(total)
                         .arg(v->viewport()->width());
}

void verificaAbas(QTabBar *abas, QStringList &problemas)
{
    for (int i = 0; i < abas->count(); ++i) {
        if (!abas->isTabVisible(i))
            continue;
        const QRect r = abas->tabRect(i);
        // A tab is reported when its rectangle starts before 0 or ends at or past the bar's width;
        // hidden tabs are skipped.
        if (r.left() < 0 || r.right() >= abas->width())
            problemas << QStringLiteral("tab \"%1\" of %2 does not fit")
                             .arg(abas->tabText(i), descreve(abas));
    }
}

} // namespace

QStringList problemasDeLayout(QWidget *raiz)
{
    QStringList problemas;
    QWidget *topo = raiz->window();
    // raiz itself is always checked, even when hidden or a window; a descendant is checked only
    // when it is shown within topo, is not a separate window and is not internal.
    QList<QWidget *> controles{raiz};
    controles += raiz->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (w != raiz && (w->isWindow() || !w->isVisibleTo(topo) || interno(w)))
            continue;
        // The top-level window is its own visible area, so it gets no geometry check.
        if (w != topo)
            verificaControle(w, topo, problemas);
        if (auto *v = qobject_cast<QAbstractItemView *>(w))
            verificaColunas(v, problemas);
        if (auto *abas = qobject_cast<QTabBar *>(w))
            verificaAbas(abas, problemas);
        // An extension button, recognised by its object name and already past the visibility
        // filter, means the tool bar had to hide some of its buttons behind it.
        if (w->objectName() == QLatin1String("qt_toolbar_ext_button"))
            problemas << QStringLiteral("the tool bar %1 does not fit: some of its buttons are "
                                        "behind its extension arrow")
                             .arg(descreve(w->parentWidget()));
    }
    // Empty when nothing was found; faults for raiz come first, then those for its descendants in
    // findChildren order.
    return problemas;
}

} // namespace tcerj::test
