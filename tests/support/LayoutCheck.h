#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace tcerj::test {

// The smallest screen the program supports, and what a maximised window gets
// of it once the taskbar and its title bar have taken their share.
inline constexpr QSize menorTela(1280, 720);
inline constexpr int barraDeTarefas = 40;
inline constexpr int barraDeTitulo = 30;
inline QSize areaUtil()
{
    return {menorTela.width(), menorTela.height() - barraDeTarefas - barraDeTitulo};
}

// What a user cannot see or reach in a shown window, one line per fault:
//  - a visible control that lies (partly) outside the window or outside the
//    visible part of the panels that hold it (inside a scroll area only in a
//    direction the area cannot scroll);
//  - a button, label, check box or combo box narrower or lower than its text
//    needs;
//  - a column narrower than its title, columns that run off a grid that
//    cannot scroll sideways, tabs or tool bar buttons that do not fit.
// Only `raiz` and its descendants are checked; the visible rectangle is that
// of `raiz`'s top-level window (an MDI child is checked inside the main
// window). Empty when everything fits.
QStringList problemasDeLayout(QWidget *raiz);

} // namespace tcerj::test
