#pragma once

class QCoreApplication;

namespace tcerj {

// Loads Qt's own texts in Brazilian Portuguese (`qtbase_pt_BR`: the buttons
// of the standard dialogs, the print and file dialogs, the context menu of
// text boxes, Qt's error texts) into the application. They are looked for in
// Qt's translations folder, then in the folder "translations" beside the
// program (a Windows installation ships them there). False when they were not
// found; the program then goes on with Qt's English texts.
bool instalaTraducoesQt(QCoreApplication &app);

} // namespace tcerj
