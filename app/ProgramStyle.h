#pragma once

class QApplication;
class QIcon;

namespace tcerj {

// The look shared by every window: Fusion style, a light palette, the
// focus colour of entry fields (fields with tag 99 keep their own colour) and
// the program's icon.
void applyProgramStyle(QApplication &app);

// The program's icon (a sheet of records with a check), in the sizes a
// window's title bar, the taskbar and the MDI children use.
QIcon programIcon();

} // namespace tcerj
