/*
 * Switches every child widget of a register window between browse and edit. It enables or disables
 * each one, recolours its base and, outside MDI, clears unbound entry fields. Widgets bound to a
 * column, marked by "dataField", are handled by type. Unbound ones are touched only on windows
 * that are not inside a QMdiSubWindow. On MDI children, the main window's menu buttons are
 * disabled instead while a record is being edited. Both public functions go through setState.
 */
#include "gui/EdicaoFormulario.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace tcerj {

namespace {

bool isBound(const QWidget *w)
{
    return !w->property("dataField").toString().isEmpty();
}
int tagOf(const QWidget *w)
{
    return w->property("tag").toInt();
}

void paint(QWidget *w, bool editing)
{
    QPalette p = w->palette();
    // In edit the style's standard base colour is used, and in browse a fixed grey. The colour is
    // set in all three colour groups so the grey still shows on a disabled widget, which paints
    // with the Disabled group.
    const QColor colour =
        editing ? w->style()->standardPalette().color(QPalette::Base) : QColor(kBrowseFieldColour);
    p.setColor(QPalette::Active, QPalette::Base, colour);
    p.setColor(QPalette::Inactive, QPalette::Base, colour);
    p.setColor(QPalette::Disabled, QPalette::Base, colour);
    w->setPalette(p);
}

void setField(QWidget *w, bool editing)
{
    w->setEnabled(editing);
    paint(w, editing);
}

// Internal editors of spin boxes and combo boxes belong to their owner.
bool isPartOfComposite(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return qobject_cast<const QAbstractSpinBox *>(parent) ||
           qobject_cast<const QComboBox *>(parent);
}

bool isMdiChild(const QWidget *form)
{
    // Walks the whole parent chain, so a form nested at any depth inside a sub-window counts as an
    // MDI child.
    for (const QWidget *w = form; w; w = w->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow *>(w))
            return true;
    }
    return false;
}

// Only text editors are emptied; combo boxes, check boxes and spin boxes keep their values.
void clearText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
    else if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
        pt->clear();
}

void setState(QWidget *form, bool editing)
{
    if (!form)
        return;
    const bool mdiChild = isMdiChild(form);
    // findChildren searches recursively, so widgets inside group boxes and panels are reached too.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (isPartOfComposite(w))
            continue;
        const bool bound = isBound(w);
        const bool memo = qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);

        if (bound) {
            // QAbstractSpinBox covers date edits as well as spin boxes; besides being disabled,
            // they are also made read-only in browse.
            if (auto *date = qobject_cast<QAbstractSpinBox *>(w)) {
                setField(w, editing);
                date->setReadOnly(!editing);
                continue;
            }
            if (qobject_cast<QComboBox *>(w)) {
                // On an MDI child, a lookup combo box is left exactly as it is in both states.
                if (w->property("lookup").toBool()) {
                    if (!mdiChild)
                        setField(w, editing);
                    continue;
                }
                setField(w, editing);
                continue;
            }
            if (qobject_cast<QLineEdit *>(w)) {
                setField(w, editing);
                continue;
            }
            // Check boxes only change their enabled state; their palette is not touched.
            if (qobject_cast<QCheckBox *>(w)) {
                w->setEnabled(editing);
                continue;
            }
            if (memo) {
                if (!mdiChild)
                    setField(w, editing);
                continue;
            }
        }
        // A bound widget of a type not handled above falls through to the unbound rules when the
        // window is not an MDI child.
        if (mdiChild)
            continue;

        // Unbound controls: only on windows that are not MDI children.
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A masked line edit with tag 99 keeps both its enabled state and its text.
            if (!edit->inputMask().isEmpty() && tagOf(w) == 99)
                continue;
            setField(w, editing);
            // Unbound text fields are emptied on every switch, entering browse as well as edit.
            clearText(w);
        } else if (memo) {
            setField(w, editing);
            clearText(w);
        } else if (qobject_cast<QComboBox *>(w)) {
            setField(w, editing);
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QToolButton *>(w)) {
            w->setEnabled(editing);
        } else if (qobject_cast<QPushButton *>(w)) {
            const QString name = w->objectName();
            // OK and Cancelar are enabled only while editing. Every other push button is enabled
            // in browse and, while editing, only when its tag is 66: a button with tag 0 is
            // disabled in edit, and one with tag 66 stays enabled.
            if (name.compare(QLatin1String("btnOK"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("btnCancelar"), Qt::CaseInsensitive) == 0)
                w->setEnabled(editing);
            else
                w->setEnabled(!editing || tagOf(w) == 66);
        }
    }

    if (mdiChild) {
        // Keep the user from leaving a half-edited record through the menu.
        if (QWidget *main = form->window()) {
            for (QWidget *w : main->findChildren<QWidget *>()) {
                if (w->property("mainMenu").toBool())
                    w->setEnabled(!editing);
            }
        }
    }
}

} // namespace

void BloqueiaEdicao(QWidget *form)
{
    setState(form, false);
}

void LiberaEdicao(QWidget *form)
{
    setState(form, true);
}

} // namespace tcerj
