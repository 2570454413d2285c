/*
 * Assembles a minimal Windows PE image byte by byte, so that tests can give companion programs any
 * file version or spoil the parts a version reader depends on. buildPe lays out a 0x400-byte
 * header area (pointer to the PE header, COFF and optional headers, and one section header). After
 * it comes a .rsrc section whose three-level directory leads to the block that versionBlock fills.
 * writePe saves the image to a file. Every multi-byte field goes through put16 and put32, which
 * write little-endian into a buffer that is already large enough.
 */
#include "PeBuilder.h"

#include <QFile>

namespace tcerj::test {

namespace {

// Low byte first: 0x1234 at offset 10 puts 0x34 in byte 10 and 0x12 in byte 11. Only the low 16
// bits of v are written.
void put16(QByteArray &b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// Low half at at and high half at at + 2, so 0x00010000 becomes bytes 00 00 01 00.
void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

QByteArray versionBlock(const PeOptions &o)
{
    const std::array<quint16, 4> v = o.version.value_or(std::array<quint16, 4>{});
    // 92 bytes: a 6-byte header, the 15-character UTF-16 key plus its terminator (32 bytes, ending
    // at 38), 2 bytes of padding so the value starts at 40, and 52 bytes of fixed file info.
    QByteArray b(92, '\0');
    put16(b, 0, 92); // wLength (no StringFileInfo children)
    put16(b, 2, 52); // wValueLength: sizeof(VS_FIXEDFILEINFO)
    put16(b, 4, 0);  // binary
    const QString key = QStringLiteral("VS_VERSION_INFO");
    // The key's terminator and the padding stay zero from the constructor.
    for (int i = 0; i < key.size(); ++i)
        put16(b, 6 + i * 2, key.at(i).unicode());
    // Any other value makes a reader treat the block as having no fixed file info.
    put32(b, 40, o.badSignature ? 0x12345678u : 0xFEEF04BDu);
    put32(b, 44, 0x00010000);                   // dwStrucVersion
    // {8, 2, 116, 445} gives MS = 0x00080002 and LS = 0x007401BD.
    put32(b, 48, (quint32(v[0]) << 16) | v[1]); // file version MS
    put32(b, 52, (quint32(v[2]) << 16) | v[3]); // file version LS
    put32(b, 56, (quint32(9) << 16) | 9);       // product version: different on purpose
    put32(b, 60, (quint32(9) << 16) | 9);
    return b;
}

} // namespace

QByteArray buildPe(const PeOptions &o)
{
    constexpr int peOffset = 0x80;
    constexpr int sectionRva = 0x2000;
    constexpr int sectionFileOffset = 0x400;
    // Optional header sizes with all 16 data directories: 224 for PE32 and 240 for PE32+.
    const int optionalSize = o.pe32Plus ? 240 : 224;

    // The header area is padded to 0x400, equal to sectionFileOffset, so appending rsrc puts the
    // section exactly where its PointerToRawData says.
    QByteArray image(0x400, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    put32(image, 0x3C, peOffset);
    image.replace(peOffset, 4, QByteArray("PE\0\0", 4));
    const int coff = peOffset + 4;
    put16(image, coff, o.pe32Plus ? 0x8664 : 0x14C);
    put16(image, coff + 2, 1); // one section
    put16(image, coff + 16, optionalSize);
    put16(image, coff + 18, 0x0102);
    const int optional = coff + 20;
    put16(image, optional, o.pe32Plus ? 0x20B : 0x10B);
    // Data directories follow the standard fields (96 bytes for PE32, 112 for PE32+), and the
    // directory count is the 4-byte field just before them.
    const int directories = optional + (o.pe32Plus ? 112 : 96);
    put32(image, directories - 4, 16); // NumberOfRvaAndSizes

    // .rsrc: root (type) -> name -> language -> data entry -> version block
    QByteArray rsrc(0x60, '\0');
    // Each directory is a 16-byte header holding one id entry, with the entry at +16. A set high
    // bit in target marks a subdirectory; offsets are from the start of the section.
    auto directory = [&rsrc](int at, quint32 id, quint32 target) {
        put16(rsrc, at + 14, 1);
        put32(rsrc, at + 16, id);
        put32(rsrc, at + 20, target);
    };
    directory(0x00, o.resourceType, 0x80000000u | 0x18);
    directory(0x18, 1, 0x80000000u | 0x30);
    // The language leaf has no high bit, so it points at the data entry at 0x48, not at another
    // directory.
    directory(0x30, 0x416, 0x48);
    // Without a version, 92 zero bytes stand where the block would be, so no signature is found.
    const QByteArray block = o.version ? versionBlock(o) : QByteArray(92, '\0');
    // The data follows the 0x60-byte tree, at RVA 0x2060.
    put32(rsrc, 0x48, sectionRva + 0x60); // data RVA
    put32(rsrc, 0x4C, quint32(block.size()));
    rsrc += block;
    // Rounded up to a multiple of 0x200: 0x60 + 92 = 188 becomes 512.
    rsrc.resize((rsrc.size() + 0x1FF) & ~0x1FF, '\0');

    // The resource entry is data directory index 2; when resourceDirectory is false it stays zero.
    if (o.resourceDirectory) {
        put32(image, directories + 2 * 8, sectionRva);
        put32(image, directories + 2 * 8 + 4, quint32(rsrc.size()));
    }
    // The section header sits right after the optional header: for PE32, 0x98 + 224 = 0x178, well
    // inside the 0x400 header area.
    const int section = optional + optionalSize;
    image.replace(section, 5, QByteArray(".rsrc"));
    put32(image, section + 8, quint32(rsrc.size()));  // VirtualSize
    put32(image, section + 12, sectionRva);           // VirtualAddress
    put32(image, section + 16, quint32(rsrc.size())); // SizeOfRawData
    put32(image, section + 20, sectionFileOffset);    // PointerToRawData
    return image + rsrc;
}

bool writePe(const QString &fileName, const PeOptions &options)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(buildPe(options)) >= 0;
}

} // namespace tcerj::test
