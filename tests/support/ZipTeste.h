/*
 * Builds a zip archive in memory from named parts. zipCom deflates each part and writes its local
 * header and data, then collects a matching central directory entry. It ends with the central
 * directory and its end record. crc32Zip supplies the checksum each header needs, and all numbers
 * are written little-endian.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A zip package written in memory for tests: each part deflated, as the
// programs that save workbooks write them.
namespace tcerj::test {

// Reflected table-driven CRC-32 as zip uses it: the 256-entry table is built once per program, and
// the start value and the result are both inverted.
inline std::uint32_t crc32Zip(const QByteArray &dados)
{
    static const auto tabela = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : dados)
        c = tabela[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray zipCom(const std::vector<std::pair<QString, QByteArray>> &partes)
{
    const auto u16 = [](QByteArray &b, std::uint32_t v) {
        b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    };
    const auto u32 = [&](QByteArray &b, std::uint32_t v) {
        u16(b, v & 0xFFFF);
        u16(b, v >> 16);
    };
    QByteArray zip, central;
    for (const auto &[nome, dados] : partes) {
        const QByteArray n = nome.toUtf8();
        // qCompress gives a 4-byte big-endian length, then a zlib stream (2-byte header, raw
        // deflate data, 4-byte checksum); cutting 6 bytes in front and 4 at the end leaves the raw
        // deflate data, e.g. 30 bytes become 20.
        const QByteArray z = qCompress(dados, 9);
        const QByteArray deflate = z.mid(6, z.size() - 10); // zlib's header and checksum aside
        const std::uint32_t crc = crc32Zip(dados);
        // Both headers share these fields, and the central entry has one extra version field in
        // front; method 8 is deflate, and the two sizes are the deflated and the original length.
        const auto cabecalho = [&](QByteArray &b, bool doCentral) {
            u32(b, doCentral ? 0x02014b50 : 0x04034b50);
            if (doCentral)
                u16(b, 20);
            u16(b, 20);
            u16(b, 0);
            u16(b, 8);
            u16(b, 0);
            u16(b, 0x21);
            u32(b, crc);
            u32(b, std::uint32_t(deflate.size()));
            u32(b, std::uint32_t(dados.size()));
            u16(b, std::uint32_t(n.size()));
            u16(b, 0);
        };
        // Offset of this part's local header, which its central entry must record.
        const std::uint32_t local = std::uint32_t(zip.size());
        cabecalho(zip, false);
        zip += n + deflate;
        cabecalho(central, true);
        // Comment length, disk number, and internal and external attributes stay zero, followed by
        // the local header offset.
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u32(central, 0);
        u32(central, local);
        central += n;
    }
    // Where the central directory begins; the end record stores it along with the entry count (for
    // this disk and in all) and the directory's size.
    const std::uint32_t inicio = std::uint32_t(zip.size());
    zip += central;
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, std::uint32_t(partes.size()));
    u16(zip, std::uint32_t(partes.size()));
    u32(zip, std::uint32_t(central.size()));
    u32(zip, inicio);
    u16(zip, 0);
    return zip;
}

} // namespace tcerj::test
