#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable GoogleTest failure output for Qt strings (UTF-8 instead of raw
// bytes). Include before the assertions that compare QString values.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toUtf8().replace('\r', "\\r").replace('\n', "\\n").constData() << '"';
}
