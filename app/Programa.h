#pragma once

#include <QString>

namespace tcerj {

// The program's own name and version, shown on the side panel, in the status
// bar and by --version. The version is CMake's project version (the one
// place it is set: project(VERSION ...) in CMakeLists.txt).
inline const QString kNomePrograma = QStringLiteral("TCE-RJ SIGFIS");

inline QString versaoPrograma()
{
    return QStringLiteral(TCERJ_VERSION);
}

// The status bar's pane at the right: the program and its version.
inline QString textoPainelPrograma()
{
    return QStringLiteral("    %1 %2    ").arg(kNomePrograma, versaoPrograma());
}

} // namespace tcerj
