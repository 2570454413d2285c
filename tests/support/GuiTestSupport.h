#pragma once

#include <QApplication>

namespace tcerj::test {

// The one QApplication of a widget test program (offscreen platform).
inline QApplication &guiApplication()
{
    static int argc = 1;
    static char name[] = "test_gui";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace tcerj::test
