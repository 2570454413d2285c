/*
 * Windows-1252 conversion by table: bytes 0x80..0x9F go through the 32-entry table, and every
 * other byte is the code point of its own value. toByte is the one encoder behind both toCp1252
 * and isCp1252, and it returns -1 where the page has no byte.
 */
#include "util/Cp1252.h"

namespace tcerj {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

int toByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (high[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        result.append(QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b)));
    }
    return result;
}

QByteArray toCp1252(const QString &text)
{
    // Each UTF-16 unit gives at most one byte, so a buffer of text.size() is never overrun. The
    // truncate drops the unused tail that a surrogate pair leaves.
    QByteArray result(text.size(), Qt::Uninitialized);
    char *out = result.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int b = toByte(c);
        out[n++] = b < 0 ? '?' : static_cast<char>(b);
        // A character outside the BMP is one '?', not two.
        if (b < 0 && text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate())
            ++i;
    }
    result.truncate(n);
    return result;
}

// Neither half of a surrogate pair has a byte, so any text with a character outside the BMP gives
// false.
bool isCp1252(const QString &text)
{
    for (QChar c : text) {
        if (toByte(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace tcerj
