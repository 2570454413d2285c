/*
 * Converts between bytes and text for datapacket files. It provides a Windows-1252 decoder and
 * encoder built on a fixed table for 0x80..0x9F, and a UTF-8 validity check. decodeXmlBytes picks
 * how to read an XML file's bytes and falls back on those functions for files that declare no
 * encoding or an ANSI one.
 */
#include "datapacket/DataPacketCodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tcerj::datapacket {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five undefined bytes, which map to
// the C1 control of the same value as Windows itself does.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// Every byte becomes one QChar, so the output is as long as the input. Bytes outside 0x80..0x9F,
// and those whose table entry is 0, keep their own value as the code point.
QString decodeWindows1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

// Reverses decodeWindows1252: code points below 0x80 and in 0xA0..0xFF are written as the same
// byte. Others are searched in the 32 table entries, where a zero entry matches the C1 control of
// its own value; anything not found becomes '?'.
QByteArray encodeWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if ((kHigh[i] != 0 && kHigh[i] == c) || (kHigh[i] == 0 && c == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

bool isValidUtf8(QByteArrayView bytes)
{
    // Stateless, so the whole buffer is judged as one complete input; the decoded text is
    // discarded and only hasError() matters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

bool decodeXmlBytes(const QByteArray &bytes, QString *text, QString *reason)
{
    // A UTF-8 BOM is stripped; a UTF-16 BOM picks the byte order and is skipped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *text = QString::fromUtf8(bytes.mid(3));
        return true;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        *text = decoder.decode(QByteArrayView(bytes).sliced(2));
        return true;
    }

    // The declaration is plain ASCII in every encoding this reader accepts.
    QString encoding;
    // Scans only the prolog up to the first ?>, read as Latin-1, for an encoding name; the name is
    // lowercased for the comparisons below.
    const qsizetype end = bytes.indexOf("?>");
    if (bytes.startsWith("<?xml") && end > 0) {
        static const QRegularExpression re(
            QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._\\-]+)[\"']"));
        const auto match = re.match(QString::fromLatin1(bytes.left(end)));
        if (match.hasMatch())
            encoding = match.captured(1).toLower();
    }

    if (encoding.isEmpty() || encoding == u"utf-8" || encoding == u"utf8") {
        // Older Windows writers put no declaration and raw ANSI bytes; a file that is not
        // valid UTF-8 can only be that.
        *text = isValidUtf8(bytes) ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
        return true;
    }
    // ISO-8859-1 and ASCII names are read with the Windows-1252 table as well.
    if (encoding == u"windows-1252" || encoding == u"cp1252" || encoding == u"iso-8859-1" ||
        encoding == u"latin1" || encoding == u"latin-1" || encoding == u"us-ascii" ||
        encoding == u"ascii") {
        *text = decodeWindows1252(bytes);
        return true;
    }
    // Any other name is looked up by Qt; a name it does not know fails the load.
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid()) {
        *reason = QStringLiteral("codificação \"%1\" não suportada").arg(encoding);
        return false;
    }
    *text = decoder.decode(bytes);
    return true;
}

} // namespace tcerj::datapacket
