/*
 * Parses a PE image's bytes to reach its version resource. readFileVersion walks the DOS and COFF
 * headers to the resource data directory, maps RVAs to file offsets through the section table, and
 * descends the three resource levels. It then hands the leaf block to fixedInfo. Every read goes
 * through Reader, so a truncated or malformed image yields an empty result rather than a read past
 * the buffer. VersaoArquivo and versionAtLeast build on the concatenated digits, while
 * VersaoSistema pads the build's own version string.
 */
#include "util/VersaoArquivo.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace tcerj {

namespace {

// Little-endian reads that refuse to go past the end of the image.
class Reader {
public:
    explicit Reader(const QByteArray &data) : data_(data) {}

    bool has(qint64 offset, qint64 size) const
    {
        // Written as size <= length - offset rather than offset + size <= length, so large values
        // cannot overflow; e.g. length 100, offset 98, size 4 fails.
        return offset >= 0 && size >= 0 && offset <= data_.size() && size <= data_.size() - offset;
    }
    std::optional<quint16> u16(qint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(data_.constData() + offset);
        return quint16(p[0] | (p[1] << 8));
    }
    std::optional<quint32> u32(qint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(data_.constData() + offset);
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }

private:
    // A reference, not a copy: the byte array must outlive the Reader.
    const QByteArray &data_;
};

constexpr quint32 kResourceVersion = 16; // RT_VERSION
constexpr quint32 kSubdirectoryFlag = 0x80000000u;
constexpr quint32 kFixedInfoSignature = 0xFEEF04BDu;

struct Section {
    quint32 virtualAddress;
    quint32 virtualSize;
    quint32 rawSize;
    quint32 rawOffset;
};

// File offset of a relative virtual address, through the section table.
std::optional<qint64> fileOffset(const std::vector<Section> &sections, quint32 rva)
{
    for (const Section &s : sections) {
        // A section spans the larger of its sizes, so an RVA in its zero-filled tail is found and
        // refused. E.g. VA 0x1000, rawSize 0x1800, rawOffset 0x400: RVA 0x1234 maps to 0x634,
        // while RVA 0x2900 has delta 0x1900 and is refused.
        const quint32 extent = std::max(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
            const quint32 delta = rva - s.virtualAddress;
            if (delta >= s.rawSize)
                return std::nullopt; // in memory only, not in the file
            return qint64(s.rawOffset) + delta;
        }
    }
    return std::nullopt;
}

// The first entry of a resource directory whose id matches `id` (any entry
// when id is empty). Returns the entry's OffsetToData field.
std::optional<quint32> directoryEntry(const Reader &r, qint64 directory, std::optional<quint32> id)
{
    const auto named = r.u16(directory + 12);
    const auto ids = r.u16(directory + 14);
    if (!named || !ids)
        return std::nullopt;
    // The directory header is 16 bytes, with the named and id entry counts at offsets 12 and 14;
    // the 8-byte entries follow it, named ones first.
    const int count = *named + *ids;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = directory + 16 + qint64(i) * 8;
        const auto name = r.u32(entry);
        const auto data = r.u32(entry + 4);
        if (!name || !data)
            return std::nullopt;
        // Named entries carry the high bit in their name field, so they never match a numeric id.
        if (!id || (!(*name & kSubdirectoryFlag) && *name == *id))
            return data;
    }
    return std::nullopt;
}

std::optional<FileVersion> fixedInfo(const Reader &r, qint64 block, quint32 blockSize)
{
    // VS_VERSIONINFO: wLength, wValueLength, wType, L"VS_VERSION_INFO", padding
    // to 32 bits, then VS_FIXEDFILEINFO.
    static const QString key = QStringLiteral("VS_VERSION_INFO");
    const auto valueLength = r.u16(block + 2);
    // 52 bytes is the size of VS_FIXEDFILEINFO; the block must reach 40 + 52 = 92 bytes to hold it
    // after the header.
    if (!valueLength || *valueLength < 52 || blockSize < 40 + 52)
        return std::nullopt;
    for (int i = 0; i <= key.size(); ++i) {
        const auto c = r.u16(block + 6 + i * 2);
        const quint16 expected = i < key.size() ? key.at(i).unicode() : 0;
        if (!c || *c != expected)
            return std::nullopt;
    }
    const qint64 fixed = block + 40; // 6 + 32 bytes of key, aligned to 4
    const auto signature = r.u32(fixed);
    // The file version's high and low halves, after the signature and the structure version.
    const auto ms = r.u32(fixed + 8);
    const auto ls = r.u32(fixed + 12);
    if (!signature || *signature != kFixedInfoSignature || !ms || !ls)
        return std::nullopt;
    FileVersion v;
    // E.g. ms 0x00080000 and ls 0x00010043 give 8.0.1.67.
    v.parts = {quint16(*ms >> 16), quint16(*ms & 0xFFFF), quint16(*ls >> 16),
               quint16(*ls & 0xFFFF)};
    return v;
}

} // namespace

QString FileVersion::concatenated() const
{
    QString s;
    for (quint16 p : parts)
        s += QString::number(p);
    return s;
}

QString FileVersion::dotted() const
{
    QStringList l;
    for (quint16 p : parts)
        l << QString::number(p);
    return l.join(QLatin1Char('.'));
}

std::optional<FileVersion> readFileVersion(const QByteArray &image)
{
    const Reader r(image);
    if (!image.startsWith("MZ"))
        return std::nullopt;
    const auto peOffset = r.u32(0x3C);
    // The offset at 0x3C points to the PE signature, "PE" followed by two zero bytes; 24 bytes
    // must be there for it and the 20-byte COFF header.
    if (!peOffset || !r.has(*peOffset, 24) || image.mid(*peOffset, 4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    const qint64 coff = qint64(*peOffset) + 4;
    const auto sectionCount = r.u16(coff + 2);
    // The section count is at COFF offset 2 and the optional header size at offset 16; the
    // optional header starts right after the 20-byte COFF header.
    const auto optionalSize = r.u16(coff + 16);
    const qint64 optional = coff + 20;
    const auto magic = r.u16(optional);
    if (!sectionCount || !optionalSize || !magic)
        return std::nullopt;

    qint64 directories = 0;
    if (*magic == 0x10B)
        directories = 96; // PE32
    else if (*magic == 0x20B)
        directories = 112; // PE32+
    else
        return std::nullopt;
    // The data directories begin 96 (PE32) or 112 (PE32+) bytes into the optional header and are
    // preceded by their count; the resource directory is index 2, with each entry 8 bytes.
    const auto directoryCount = r.u32(optional + directories - 4);
    if (!directoryCount || *directoryCount < 3 || directories + 3 * 8 > *optionalSize)
        return std::nullopt;
    const auto resourceRva = r.u32(optional + directories + 2 * 8);
    if (!resourceRva || *resourceRva == 0)
        return std::nullopt;

    std::vector<Section> sections;
    const qint64 table = optional + *optionalSize;
    // The section table follows the optional header by its declared size, not the size the magic
    // implies; each entry is 40 bytes.
    for (int i = 0; i < *sectionCount; ++i) {
        const qint64 s = table + qint64(i) * 40;
        const auto vsize = r.u32(s + 8), va = r.u32(s + 12), rsize = r.u32(s + 16),
                   roff = r.u32(s + 20);
        if (!vsize || !va || !rsize || !roff)
            return std::nullopt;
        sections.push_back({*va, *vsize, *rsize, *roff});
    }
    const auto root = fileOffset(sections, *resourceRva);
    if (!root)
        return std::nullopt;

    // Three levels: type (RT_VERSION), name, language; the first name and
    // language are the ones the version functions of Windows return too.
    qint64 directory = *root;
    const std::optional<quint32> ids[] = {kResourceVersion, std::nullopt, std::nullopt};
    for (int level = 0; level < 3; ++level) {
        const auto entry = directoryEntry(r, directory, ids[level]);
        if (!entry)
            return std::nullopt;
        const bool isDirectory = *entry & kSubdirectoryFlag;
        // Offsets inside the resource tree are relative to its root, and the high bit marks a
        // subdirectory, so that bit is masked off before adding.
        const qint64 next = *root + (*entry & ~kSubdirectoryFlag);
        if (level < 2) {
            if (!isDirectory)
                return std::nullopt;
            directory = next;
            continue;
        }
        if (isDirectory)
            return std::nullopt;
        // The leaf is a data entry whose RVA and size locate the version block, which is mapped
        // through the sections again.
        const auto dataRva = r.u32(next);
        const auto dataSize = r.u32(next + 4);
        if (!dataRva || !dataSize)
            return std::nullopt;
        const auto block = fileOffset(sections, *dataRva);
        if (!block || !r.has(*block, *dataSize))
            return std::nullopt;
        return fixedInfo(r, *block, *dataSize);
    }
    return std::nullopt;
}

QString VersaoArquivo(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("0");
    const auto version = readFileVersion(file.readAll());
    return version ? version->concatenated() : QStringLiteral("0");
}

QString VersaoSistema()
{
    QStringList parts = QStringLiteral(TCERJ_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

bool versionAtLeast(const QString &version, quint64 minimum)
{
    QString digits = version;
    for (QChar c : digits) {
        // Only ASCII 0 to 9 pass: isDigit also accepts other scripts' digits, which the code-point
        // test rejects. An empty string passes this loop and is caught below.
        if (!c.isDigit() || c.unicode() > '9')
            return minimum == 0;
    }
    // Leading zeros are dropped so that length reflects magnitude; one digit is always kept, so
    // "000" becomes "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return minimum == 0;
    const QString threshold = QString::number(minimum);
    // For digit strings of equal length, text order is numeric order: "80167" against 80200 is
    // false, and "100000" against 99999 is true by length alone.
    if (digits.size() != threshold.size())
        return digits.size() > threshold.size();
    return digits >= threshold;
}

} // namespace tcerj
