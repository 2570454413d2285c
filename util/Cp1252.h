#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 ("ANSI") text: the code page of KELM.INI, TCERJPARAM.INI and
// the SIGFIS text files. A fixed table, so the result never depends on which
// codecs the Qt build carries.
namespace tcerj {

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves
// undefined, map to the control characters of the same value (as Windows
// does), so every byte sequence round-trips.
QString fromCp1252(const QByteArray &bytes);

// Characters outside the code page become '?'.
QByteArray toCp1252(const QString &text);

// True when every character of `text` exists in the code page.
bool isCp1252(const QString &text);

} // namespace tcerj
