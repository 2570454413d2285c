/*
 * Converts between QString and Windows-1252 bytes using a fixed table for bytes 0x80..0x9F; every
 * other byte below 0x100 is the code point of its own value. Encoding writes '?' for anything the
 * page lacks, and decoding never fails.
 */
#include "util/CodePage.h"

namespace tcerj {

namespace {

// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// A code point in 0x80..0x9F or above 0xFF is found only by searching the table. Zero entries are
// skipped, so no character ever maps to an undefined byte.
char paraByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (faixa80[i] && faixa80[i] == u)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray ParaWindows1252(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A lone surrogate is also passed to paraByte and becomes '?'.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP: one '?'
        r.append(paraByte(c.unicode()));
    }
    return r;
}

QString DeWindows1252(const QByteArray &bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (char b : bytes) {
        const unsigned char u = static_cast<unsigned char>(b);
        // An undefined byte becomes the code point of the same value, so decoding drops no byte.
        if (u >= 0x80 && u < 0xA0)
            r.append(faixa80[u - 0x80] ? QChar(faixa80[u - 0x80]) : QChar(u));
        else
            r.append(QChar(u));
    }
    return r;
}

} // namespace tcerj
