#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QWidget;

namespace tcerj {

// Creates the program's windows by window id: those the menu opens (see
// MenuTable) and those other windows open (lookups, lists), so that every
// window can be opened by id; the layout test opens each registered window at
// the smallest screen the program supports. A menu window whose factory is
// not registered yet is simply not opened.
//
// Factories create the window with the given parent and no further set-up;
// the opener decides how to show it (modal, MDI child, over a background) and
// owns the result. A modal window should be a QDialog; any other widget is
// shown modally inside a plain dialog.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    void add(const QString &windowId, Factory factory);
    void remove(const QString &windowId);
    bool contains(const QString &windowId) const;
    // Null when the id has no factory.
    QWidget *create(const QString &windowId, QWidget *parent) const;
    // Every registered id, sorted.
    QStringList ids() const;

    // The program's registry, filled by registerProgramWindows() (app/ProgramWindows.h).
    static WindowRegistry &program();

private:
    std::map<QString, Factory> factories_;
};

} // namespace tcerj
