/*
 * Reads the binary datapacket form into a ParsedPacket. A Cursor walks the bytes little-endian
 * and, instead of throwing, records a failed state on any short read or bad seek, so readBinary
 * can read a whole block and check ok() once. readBinary checks the 24-byte header and builds a
 * BinaryField for each descriptor: its FieldDef plus the on-disk size and type code, with
 * properties from readProperty and the type name from typeName. It keeps the dataset properties
 * other than the change log as params, then decodes each stored record by its status map. The
 * records and the change log then go through applyChangeLog, which yields the rows.
 */
#include "datapacket/DataPacketCodec.h"
#include "datapacket/DataPacketFormats.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtEndian>
#include <cmath>
#include <cstring>

// The binary datapacket form: a 24-byte header, the field descriptors with
// their properties, the dataset properties, then the stored records, each a
// status byte, a 2-bit-per-field status map and the present values. All
// integers are little-endian.
namespace tcerj::datapacket {

namespace {

// The low six bits of a type code hold a BaseType; bit 0x40 marks a value stored with a length
// prefix, bit 0x80 an array property.
constexpr int kTypeMask = 0x3F;
constexpr int kVarying = 0x40;
constexpr int kArray = 0x80;

// Base type numbers as they appear in the low bits of a field or property type code; typeName
// returns empty for Adt, ArrayType and Reference, and readBinary refuses those fields.
enum BaseType {
    Int = 1,
    UInt = 2,
    Bool = 3,
    Float = 4,
    Bcd = 5,
    Date = 6,
    Time = 7,
    TimeStamp = 8,
    Ansi = 9,
    Utf16 = 10,
    Bytes = 11,
    Adt = 12,
    ArrayType = 13,
    Nested = 14,
    Reference = 15
};

// Days from 0001-01-01 (day 1) as the format counts them.
QDate dayToDate(qint64 day)
{
    // Day 1 maps to 0001-01-01 and day 2 to the day after; the -1 makes the count start at one.
    return QDate(1, 1, 1).addDays(day - 1);
}

// Reads from a borrowed QByteArray, which must outlive the cursor. Once any read fails, ok() stays
// false and every later read returns empty bytes or zero, so callers may read several values in a
// row and check once.
class Cursor {
public:
    explicit Cursor(const QByteArray &data) : data_(data) {}

    bool ok() const { return ok_; }
    qsizetype pos() const { return pos_; }
    // Positions outside 0..size mark the cursor failed; seeking exactly to size is allowed and
    // leaves it at the end.
    void seek(qsizetype p)
    {
        if (p < 0 || p > data_.size())
            ok_ = false;
        else
            pos_ = p;
    }
    bool atEnd() const { return pos_ >= data_.size(); }

    // Fails on a negative count or one past the remaining bytes; the test is written as n > size -
    // pos so that a huge n cannot overflow it.
    QByteArray bytes(qint64 n)
    {
        if (!ok_ || n < 0 || n > data_.size() - pos_) {
            ok_ = false;
            return {};
        }
        const QByteArray out = data_.mid(pos_, n);
        pos_ += n;
        return out;
    }
    // Assembles the value little-endian, from the last byte down: the bytes 34 12 give 0x1234.
    // After a failure the bytes are empty and the result is 0.
    quint64 unsignedOf(int size)
    {
        const QByteArray b = bytes(size);
        quint64 v = 0;
        for (int i = b.size() - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(b[i]);
        return v;
    }
    // Sign-extends sizes 1 to 7; an 8-byte value already fills qint64 and size 0 gives 0. For size
    // 2, 0xFFFE has the sign bit 0x8000 set and becomes 0xFFFE - 0x10000 = -2.
    qint64 signedOf(int size)
    {
        const quint64 u = unsignedOf(size);
        if (!ok_ || size <= 0 || size >= 8)
            return qint64(u);
        const quint64 sign = quint64(1) << (size * 8 - 1);
        return (u & sign) ? qint64(u) - qint64(sign << 1) : qint64(u);
    }
    quint8 u8() { return quint8(unsignedOf(1)); }
    quint16 u16() { return quint16(unsignedOf(2)); }
    qint32 i32() { return qint32(signedOf(4)); }
    // The assembled 64-bit integer's bits are copied into the double with memcpy, which reads them
    // as an IEEE value without breaking aliasing rules.
    double f64()
    {
        const quint64 u = unsignedOf(8);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }

private:
    const QByteArray &data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// Drops the trailing NUL padding of fixed-width ANSI values, then decodes as Windows-1252; NULs
// inside the text are kept.
QString ansi(const QByteArray &b)
{
    qsizetype n = b.size();
    while (n > 0 && b[n - 1] == '\0')
        --n;
    return decodeWindows1252(QByteArrayView(b).first(n));
}

// Takes the bytes as host-order UTF-16 code units, ignoring an odd last byte, and chops trailing
// NULs.
QString utf16(const QByteArray &b)
{
    QString s = QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
    while (s.endsWith(QChar(u'\0')))
        s.chop(1);
    return s;
}

// A property as read from a field descriptor or the dataset section: scalar values land in value,
// array elements in integers.
struct Property {
    QString name;
    int type = 0;
    QVariant value;      // number or text
    QList<int> integers; // array values
};

// Layout: a length byte and the name, a 2-byte value size, a 2-byte type code, then the value.
// Varying values have a length prefix of `size` bytes and decode as UTF-16 only for the Utf16
// base, as ANSI otherwise. Fixed values read as integers for Int, UInt and Bool, as a double only
// for an 8-byte Float, and as ANSI text in every other case.
Property readProperty(Cursor &in)
{
    Property p;
    p.name = ansi(in.bytes(in.u8()));
    const int size = in.u16();
    p.type = in.u16();
    const int base = p.type & kTypeMask;
    if (p.type & kArray) {
        // Arrays carry a 4-byte count and then count elements of `size` bytes each; more than 16
        // MiB of elements is refused.
        const qint32 count = in.i32();
        if (count < 0 || qint64(count) * size > 1 << 24) {
            // seek(-1) is out of range, so it marks the cursor failed and every caller stops
            // reading.
            in.seek(-1);
            return p;
        }
        for (qint32 i = 0; i < count && in.ok(); ++i)
            p.integers << int(base == Int ? in.signedOf(size) : qint64(in.unsignedOf(size)));
    } else if (p.type & kVarying) {
        const QByteArray b = in.bytes(in.unsignedOf(size));
        p.value = base == Utf16 ? utf16(b) : ansi(b);
    } else if (base == Int) {
        p.value = in.signedOf(size);
    } else if (base == UInt || base == Bool) {
        p.value = qlonglong(in.unsignedOf(size));
    } else if (base == Float && size == 8) {
        p.value = in.f64();
    } else {
        p.value = ansi(in.bytes(size));
    }
    return p;
}

// A field descriptor: the FieldDef for the dataset, plus the on-disk value size and the raw type
// code that the record loop needs to decode values.
struct BinaryField {
    FieldDef def;
    int size = 0;
    int type = 0;
};

// Maps a binary type code to the fieldtype name of the XML form. Integer names carry the byte
// size, so a 4-byte Int is i4. A Bytes field becomes bin.hex when it is varying or has a subtype,
// and fixed-size bytes otherwise.
QString typeName(int type, int size, const QString &subtype)
{
    const int base = type & kTypeMask;
    switch (base) {
    case Int:
        return QStringLiteral("i%1").arg(size);
    case UInt:
        return QStringLiteral("ui%1").arg(size);
    case Bool:
        return QStringLiteral("boolean");
    case Float:
        return QStringLiteral("r8");
    case Bcd:
        return QStringLiteral("fixed");
    case Date:
        return QStringLiteral("date");
    case Time:
        return QStringLiteral("time");
    case TimeStamp:
        return QStringLiteral("dateTime");
    case Ansi:
        return QStringLiteral("string");
    case Utf16:
        return QStringLiteral("string.uni");
    case Bytes:
        return (type & kVarying) || !subtype.isEmpty() ? QStringLiteral("bin.hex")
                                                       : QStringLiteral("bytes");
    case Nested:
        return QStringLiteral("nested");
    default:
        return {};
    }
}

// TBcd: precision, sign and places, then the digits two to a byte.
QString bcdText(const QByteArray &b)
{
    // Shorter than the two header bytes: no value.
    if (b.size() < 2)
        return {};
    // Precision is the digit count, the low six bits of the flags byte are the places after the
    // point, and bit 0x80 is the sign. With precision 4, flags 0x02 and the bytes 12 34, the
    // digits are 1234 and the result is 12.34.
    const int precision = static_cast<unsigned char>(b[0]);
    const int flags = static_cast<unsigned char>(b[1]);
    const int places = flags & 0x3F;
    QString digits;
    // Each byte holds two digits, high nibble first; the loop stops early if the bytes run out
    // before precision digits.
    for (int i = 0; i < precision && 2 + i / 2 < b.size(); ++i) {
        const int byte = static_cast<unsigned char>(b[2 + i / 2]);
        digits += QChar(u'0' + ((i % 2 == 0) ? (byte >> 4) : (byte & 0x0F)));
    }
    // Pads with leading zeros so that at least one integer digit remains: the digits 05 with 3
    // places become 0005, which gives 0.005.
    while (digits.size() <= places)
        digits.prepend(u'0');
    QString out = digits.left(digits.size() - places);
    // Strips leading zeros of the integer part but keeps one, so 0012 becomes 12 and 000 becomes
    // 0.
    while (out.size() > 1 && out.startsWith(u'0'))
        out.remove(0, 1);
    if (places > 0)
        out += u'.' + digits.right(places);
    if (flags & 0x80)
        out.prepend(u'-');
    return out;
}

} // namespace

// Recognises the binary form by its four leading signature bytes alone, whatever the file name.
bool isBinaryPacket(const QByteArray &data)
{
    return data.startsWith("\x96\x19\xE0\xBD");
}

// Returns false with a reason on a short or inconsistent file or on an unsupported field type; out
// may already hold some params by then.
bool readBinary(const QByteArray &data, ParsedPacket *out, QString *reason)
{
    Cursor in(data);
    // Reports the cursor position reached, which is where reading went wrong.
    auto truncated = [&] {
        *reason = QStringLiteral("arquivo incompleto ou corrompido na posição %1").arg(in.pos());
        return false;
    };
    if (data.size() < 24)
        return truncated();
    // After the signature come two 32-bit values (the first a version), the field count, the
    // record count, another 32-bit value and the header size, ending at byte 24; only the counts
    // and the header size are used.
    in.seek(4);
    in.i32(); // version
    in.i32();
    const int fieldCount = in.u16();
    const qint32 recordCount = in.i32();
    in.i32();
    const int headerSize = in.u16();
    // The header size is where the records begin; it must lie inside the file and cover at least
    // the fixed header.
    if (recordCount < 0 || headerSize < 24 || headerSize > data.size())
        return truncated();

    std::vector<BinaryField> fields;
    for (int f = 0; f < fieldCount && in.ok(); ++f) {
        BinaryField bf;
        bf.def.name = ansi(in.bytes(in.u8()));
        bf.size = in.u16();
        bf.type = in.u16();
        const int attributes = in.u16();
        bf.def.hidden = attributes & 0x01;
        bf.def.readOnly = attributes & 0x02;
        bf.def.required = attributes & 0x04;
        bf.def.linkField = attributes & 0x08;
        const int propCount = in.u16();
        // Only WIDTH, DECIMALS and SUBTYPE are kept from a field's properties; the others are
        // still read so that the cursor stays aligned.
        for (int p = 0; p < propCount && in.ok(); ++p) {
            const Property prop = readProperty(in);
            if (prop.name == u"WIDTH")
                bf.def.width = prop.value.toInt();
            else if (prop.name == u"DECIMALS")
                bf.def.decimals = prop.value.toInt();
            else if (prop.name == u"SUBTYPE")
                bf.def.subtype = prop.value.toString();
        }
        if (!in.ok())
            break;
        const int base = bf.type & kTypeMask;
        bf.def.type = typeName(bf.type, bf.size, bf.def.subtype);
        // Nested tables and array fields are refused even though typeName names nested, so the
        // whole load fails rather than misreading the record layout.
        if (bf.def.type.isEmpty() || base == Nested || (bf.type & kArray)) {
            *reason =
                QStringLiteral("campo %1 de tipo não suportado (%2)").arg(bf.def.name).arg(bf.type);
            return false;
        }
        // A BCD field without a WIDTH property gets 32 digits; the record decoder itself uses
        // bf.size, not the width.
        if (base == Bcd && bf.def.width == 0)
            bf.def.width = 32;
        // Fixed-size bytes fields take their width from the stored size, since WIDTH counts the
        // bytes of a blob.
        if (base == Bytes && bf.def.subtype.isEmpty() && !(bf.type & kVarying))
            bf.def.width = bf.size;
        fields.push_back(bf);
    }
    QList<int> changeLog;
    const int datasetProps = in.u16();
    for (int p = 0; p < datasetProps && in.ok(); ++p) {
        const Property prop = readProperty(in);
        if (prop.name == u"CHANGE_LOG")
            changeLog = prop.integers;
        else if (prop.value.isValid())
            out->params.insert(prop.name, prop.value.toString());
        // Other array properties (DEFAULT_ORDER, PRIMARY_KEY) describe
        // indexes of the writing program and are not kept.
    }
    if (!in.ok())
        return truncated();
    // Jumps to the record area; anything between the last property and headerSize is skipped.
    in.seek(headerSize);

    for (const BinaryField &bf : fields)
        out->fields.append(bf.def);

    // Two status bits per field, four fields to a byte: 5 fields need 2 bytes, and field f sits in
    // byte f/4 at bit (f%4)*2.
    const int statusBytes = (fieldCount + 3) / 4;
    std::vector<StoredRecord> records;
    records.reserve(recordCount);
    for (qint32 r = 0; r < recordCount; ++r) {
        StoredRecord rec;
        rec.state = in.u8();
        const QByteArray status = in.bytes(statusBytes);
        if (!in.ok())
            return truncated();
        rec.values.resize(fieldCount);
        rec.unchanged.resize(fieldCount);
        for (int f = 0; f < fieldCount; ++f) {
            // Status 0 means a value follows, 1 and 3 mean NULL, and 2 means the value is
            // unchanged from the previous version, which applyChangeLog fills in later.
            const int s = (static_cast<unsigned char>(status[f / 4]) >> ((f % 4) * 2)) & 0x03;
            if (s == 1 || s == 3)
                continue; // NULL
            if (s == 2) {
                rec.unchanged[f] = true;
                continue;
            }
            const BinaryField &bf = fields[f];
            const int base = bf.type & kTypeMask;
            QVariant v;
            // Varying values have a length prefix of bf.size bytes. The payload decodes as UTF-16
            // for Utf16 or WideText fields, as Windows-1252 for ANSI or text-kind fields, and
            // stays raw bytes otherwise.
            if (bf.type & kVarying) {
                const QByteArray b = in.bytes(qint64(in.unsignedOf(bf.size)));
                if (base == Utf16 || bf.def.subtype.compare(u"WideText", Qt::CaseInsensitive) == 0)
                    v = utf16(b);
                else if (base == Ansi || bf.def.kind() == FieldKind::Text)
                    v = decodeWindows1252(b);
                else
                    v = b;
            } else {
                switch (base) {
                case Int:
                    v = qlonglong(in.signedOf(bf.size));
                    break;
                case UInt:
                    v = qlonglong(in.unsignedOf(bf.size));
                    break;
                case Bool:
                    v = in.unsignedOf(bf.size) != 0;
                    break;
                case Float:
                    // An 8-byte Float is a double; other sizes are read as signed integers.
                    v = bf.size == 8 ? in.f64() : double(in.signedOf(bf.size));
                    break;
                case Bcd:
                    v = bcdText(in.bytes(bf.size));
                    break;
                case Date:
                    // Dates are day counts in the numbering of dayToDate.
                    v = dayToDate(in.signedOf(bf.size));
                    break;
                case Time:
                    // Times are milliseconds since midnight; the modulo folds a value past 24
                    // hours back into one day.
                    v = QTime::fromMSecsSinceStartOfDay(int(in.signedOf(bf.size)) % 86400000);
                    break;
                case TimeStamp: {
                    // Timestamps are a double of milliseconds counted from the same day origin as
                    // dates: total / 86400000 is the day number and the remainder is the time of
                    // day. NaN or infinity gives NULL.
                    const double ms = in.f64();
                    if (!std::isfinite(ms)) {
                        v = QVariant();
                        break;
                    }
                    const qint64 total = qint64(std::llround(ms));
                    const qint64 day = total / 86400000;
                    v = QDateTime(dayToDate(day),
                                  QTime::fromMSecsSinceStartOfDay(int(total % 86400000)), Qt::UTC);
                    break;
                }
                case Ansi:
                    v = ansi(in.bytes(bf.size));
                    break;
                case Utf16:
                    v = utf16(in.bytes(bf.size));
                    break;
                default:
                    v = in.bytes(bf.size);
                    break;
                }
            }
            // Any short read inside a record aborts the whole load, so a truncated last record
            // never leaves partial values.
            if (!in.ok())
                return truncated();
            rec.values[f] = v;
        }
        records.push_back(std::move(rec));
    }
    // Records become rows only after the change log is resolved: superseded and deleted versions
    // drop out and unchanged values are filled in.
    out->rows = applyChangeLog(std::move(records), changeLog);
    return true;
}

} // namespace tcerj::datapacket
