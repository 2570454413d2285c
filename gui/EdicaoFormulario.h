#pragma once

class QWidget;

namespace tcerj {

// Switch a register window between its browse state (BloqueiaEdicao) and its
// edit state (LiberaEdicao).
//
// Conventions of the register windows:
// - a widget bound to a column carries the dynamic property "dataField"
//   (column name); a bound combo box that looks its values up in another
//   table also carries "lookup" = true;
// - the dynamic property "tag" (int) plays the role of the old Tag:
//   99 on a masked line edit keeps it untouched, 66 on a push button keeps it
//   enabled in the edit state;
// - the main window marks its menu buttons with "mainMenu" = true; a window
//   shown as an MDI child disables them while a record is being edited.
void BloqueiaEdicao(QWidget *form);
void LiberaEdicao(QWidget *form);

// Colour of disabled entry fields in the browse state (15263976).
inline constexpr unsigned kBrowseFieldColour = 0xE8E8E8;

} // namespace tcerj
