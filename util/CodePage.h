#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the SIGFIS files, KELM.INI and the older
// relationship files. Done by table so the result never depends on how Qt
// was built or on the machine's locale.
namespace tcerj {

// Characters the code page cannot hold become '?', as the Windows ANSI
// conversion writes them.
QByteArray ParaWindows1252(const QString &texto);
QString DeWindows1252(const QByteArray &bytes);

} // namespace tcerj
