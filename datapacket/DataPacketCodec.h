#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text decoding for datapacket files. Files written on Windows carry strings in
// the ANSI code page (Windows-1252 for Portuguese); the table is kept here so
// the result does not depend on how Qt was built (with or without ICU).
namespace tcerj::datapacket {

QString decodeWindows1252(QByteArrayView bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encodeWindows1252(QStringView text);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(QByteArrayView bytes);

// Decodes the bytes of an XML datapacket into text, whatever the file says
// about itself: a byte-order mark wins; then the encoding of the XML
// declaration; a file that declares nothing (or UTF-8) but is not valid UTF-8
// was written in the ANSI code page and is read as Windows-1252. Returns false
// (with a reason) for an encoding this reader does not know.
bool decodeXmlBytes(const QByteArray &bytes, QString *text, QString *reason);

} // namespace tcerj::datapacket
