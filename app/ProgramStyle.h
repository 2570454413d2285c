#pragma once

class QApplication;

namespace tcerj {

// The look shared by every window: Fusion style, a light palette, and the
// focus colour of entry fields (fields with tag 99 keep their own colour).
void applyProgramStyle(QApplication &app);

} // namespace tcerj
