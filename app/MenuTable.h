#pragma once

#include <QString>

#include <vector>

namespace tcerj {

// How a menu button shows its window.
enum class OpenMode {
    Modal,               // created, shown modally, freed when closed
    Mdi,                 // the active MDI child is closed first; maximised MDI child
    ModalWithBackground, // modal over the dimmed background (MostraComFundo)
    External,            // an external program, started by the main window itself
};

struct MenuGroup {
    QString caption;
    bool open = false;   // initial state when the main window is shown
    bool hidden = false; // the group itself is not shown
};

struct MenuButton {
    int group = 0;      // index into menuGroups()
    QString objectName; // name of the button widget
    QString caption;
    QString windowId; // key of the window factory (WindowRegistry)
    OpenMode mode = OpenMode::Modal;
};

// The side menu of the main window, in display order.
const std::vector<MenuGroup> &menuGroups();
const std::vector<MenuButton> &menuButtons();
const MenuButton *findMenuButton(const QString &objectName);

} // namespace tcerj
