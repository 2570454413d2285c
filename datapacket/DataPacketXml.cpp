/*
 * Reads and writes the XML datapacket form, and holds applyChangeLog, which the binary reader
 * shares. readXml decodes the bytes and masks control-character references so that
 * QXmlStreamReader accepts them. XmlReader then walks DATAPACKET: METADATA gives the fields
 * (recursively for nested tables) and the PARAMS attributes with the change log, and ROWDATA gives
 * stored records whose attribute values are unmasked and converted per field. writeXml builds the
 * whole document as one string with escaped attributes and NULLs left out, then encodes it as
 * UTF-8. applyChangeLog turns stored records and change-log triples into visible rows.
 */
#include "datapacket/DataPacketCodec.h"
#include "datapacket/DataPacketFormats.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

namespace tcerj::datapacket {

namespace {

// Space-separated integers, as in the CHANGE_LOG attribute; a part that is not a number becomes 0.
QList<int> parseIntList(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts))
        out << part.toInt();
    return out;
}

// XML 1.0 has no way to hold control characters other than TAB, CR and LF,
// yet other writers emit them as character references (and this writer does
// too, so that text comes back as it went). They travel through the XML
// reader as private-use characters and are restored in the values.
constexpr char16_t kMaskBase = 0xF8E0;

// The control characters XML 1.0 forbids: everything below 0x20 except TAB, LF and CR.
bool isMaskedControl(uint c)
{
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// First rewrites references to forbidden controls, decimal or hex, into the private-use character
// kMaskBase + code, so &#1; and &#x1; both become U+F8E1. Then raw forbidden controls in the text
// get the same mapping, since the stream reader would reject them too.
QString maskControls(const QString &text)
{
    static const QRegularExpression ref(QStringLiteral("&#(x[0-9A-Fa-f]+|[0-9]+);"));
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = ref.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString digits = m.captured(1);
        bool ok = false;
        const uint code =
            digits.startsWith(u'x') ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
        // A reference to any other character, or one whose number does not parse, stays as written
        // for the XML reader.
        if (!ok || !isMaskedControl(code))
            continue;
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(kMaskBase + code));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    for (QChar &ch : out) {
        if (isMaskedControl(ch.unicode()))
            ch = QChar(char16_t(kMaskBase + ch.unicode()));
    }
    return out;
}

// Maps the 32 private-use characters back to their controls; it is applied to each attribute value
// read.
QString unmaskControls(QString text)
{
    for (QChar &ch : text) {
        if (ch.unicode() >= kMaskBase && ch.unicode() < kMaskBase + 0x20)
            ch = QChar(char16_t(ch.unicode() - kMaskBase));
    }
    return text;
}

// A bin.hex field that kind() reports as Text; its value arrives as plain text, not base64.
bool isTextMemo(const FieldDef &f)
{
    return f.type.compare(u"bin.hex", Qt::CaseInsensitive) == 0 && f.kind() == FieldKind::Text;
}

// Walks the document with QXmlStreamReader. Each handler that receives a start element must
// consume through its matching end element, by reading its children or by skipCurrentElement,
// because nextChildStart takes the next end element as the end of the enclosing one. The first
// failure is kept in error_ with its line, and the loops stop once it is set.
class XmlReader {
public:
    explicit XmlReader(const QString &text) : xml_(text) {}

    bool read(ParsedPacket *out, QString *reason)
    {
        if (!nextStart()) {
            *reason = problem(QStringLiteral("nenhum elemento encontrado"));
            return false;
        }
        // The root name is compared without regard to case; any other root fails with its name in
        // the reason.
        if (xml_.name().compare(u"DATAPACKET", Qt::CaseInsensitive) != 0) {
            *reason =
                QStringLiteral("o elemento principal é <%1> e não <DATAPACKET>").arg(xml_.name());
            return false;
        }
        bool metadata = false;
        QList<int> changeLog;
        std::vector<StoredRecord> records;
        while (nextChildStart()) {
            if (is(u"METADATA")) {
                metadata = true;
                while (nextChildStart()) {
                    if (is(u"FIELDS")) {
                        if (!readFields(&out->fields))
                            break;
                    } else if (is(u"PARAMS")) {
                        // CHANGE_LOG is split into integers and DATASET_DELTA is dropped; every
                        // other attribute becomes a dataset param.
                        for (const auto &a : xml_.attributes()) {
                            if (a.name() == u"CHANGE_LOG")
                                changeLog = parseIntList(a.value().toString());
                            else if (a.name() != u"DATASET_DELTA")
                                out->params.insert(a.name().toString(), a.value().toString());
                        }
                        xml_.skipCurrentElement();
                    } else {
                        xml_.skipCurrentElement();
                    }
                }
            } else if (is(u"ROWDATA")) {
                // Rows are converted by the field definitions, so they cannot be read before
                // METADATA.
                if (!metadata) {
                    fail(QStringLiteral("<ROWDATA> antes de <METADATA>"));
                    break;
                }
                readRows(out->fields, QStringLiteral("ROW"), &records);
            } else {
                xml_.skipCurrentElement();
            }
            if (!error_.isEmpty())
                break;
        }
        // A stream error (malformed XML) is reported only if nothing else failed first.
        if (error_.isEmpty() && xml_.hasError())
            fail(xml_.errorString());
        if (error_.isEmpty() && !metadata)
            fail(QStringLiteral("falta o elemento <METADATA>"));
        if (!error_.isEmpty()) {
            *reason = problem(error_);
            return false;
        }
        // With no CHANGE_LOG the list is empty, so every record whose state has none of the
        // skipped bits becomes a row in file order.
        out->rows = applyChangeLog(std::move(records), changeLog);
        return true;
    }

private:
    bool is(QStringView name) const { return xml_.name().compare(name, Qt::CaseInsensitive) == 0; }

    // Only the first message and its line are kept; later failures, often consequences of the
    // first, are ignored.
    void fail(const QString &message)
    {
        if (error_.isEmpty()) {
            error_ = message;
            errorLine_ = xml_.lineNumber();
        }
    }

    QString problem(const QString &message) const
    {
        // Uses the line of the first failure when one was recorded, otherwise the reader's current
        // line.
        return QStringLiteral("%1 (linha %2)")
            .arg(message)
            .arg(errorLine_ ? errorLine_ : xml_.lineNumber());
    }

    // Moves to the next start element anywhere.
    bool nextStart()
    {
        while (!xml_.atEnd()) {
            if (xml_.readNext() == QXmlStreamReader::StartElement)
                return true;
        }
        return false;
    }

    // Moves to the next child start element of the current element; false at
    // its end (or on an error).
    bool nextChildStart()
    {
        // Text, comments and processing instructions between elements are passed over.
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
        }
        return false;
    }

    // Reads FIELD children up to the end of FIELDS and skips other elements. Attribute names are
    // matched as written, with case. A FIELD without attrname or fieldtype fails, and a FIELDS
    // inside a FIELD fills its children.
    bool readFields(QList<FieldDef> *fields)
    {
        while (nextChildStart()) {
            if (!is(u"FIELD")) {
                xml_.skipCurrentElement();
                continue;
            }
            const auto attrs = xml_.attributes();
            FieldDef f;
            f.name = attrs.value(QLatin1String("attrname")).toString();
            f.type = attrs.value(QLatin1String("fieldtype")).toString();
            f.subtype = attrs.value(QLatin1String("SUBTYPE")).toString();
            f.width = attrs.value(QLatin1String("WIDTH")).toInt();
            f.decimals = attrs.value(QLatin1String("DECIMALS")).toInt();
            // A flag counts as set only for the text true, in any case; a missing attribute is
            // false.
            auto flag = [&](const char *n) {
                return attrs.value(QLatin1String(n)).compare(u"true", Qt::CaseInsensitive) == 0;
            };
            f.readOnly = flag("readonly");
            f.required = flag("required");
            f.hidden = flag("hidden");
            f.linkField = flag("linkfield");
            if (f.name.isEmpty() || f.type.isEmpty()) {
                fail(QStringLiteral("campo sem nome ou sem tipo"));
                return false;
            }
            // Reads the FIELD's own children through its end element, so the outer loop resumes at
            // the next FIELD.
            while (nextChildStart()) {
                if (is(u"FIELDS")) {
                    if (!readFields(&f.children))
                        return false;
                } else {
                    xml_.skipCurrentElement();
                }
            }
            fields->append(f);
        }
        return error_.isEmpty();
    }

    // Reads the row elements named rowTag up to the end of the enclosing element, each into a
    // StoredRecord with one slot per field. Attributes fill the values, and child elements named
    // after a nested field hold its detail rows. Returns early, with error_ set, on a value that
    // does not convert.
    void readRows(const QList<FieldDef> &fields, const QString &rowTag,
                  std::vector<StoredRecord> *records)
    {
        // Attribute names are field names; look them up once.
        QHash<QString, int> byName;
        // Each name is stored as written and upper-cased, so an attribute matches exactly or after
        // upper-casing: the field Codigo is found from Codigo, CODIGO or codigo.
        for (int i = 0; i < fields.size(); ++i) {
            byName.insert(fields.at(i).name, i);
            byName.insert(fields.at(i).name.toUpper(), i);
        }
        while (nextChildStart()) {
            if (xml_.name().compare(rowTag, Qt::CaseInsensitive) != 0) {
                xml_.skipCurrentElement();
                continue;
            }
            StoredRecord rec;
            rec.values.resize(fields.size());
            for (const auto &a : xml_.attributes()) {
                const QString name = a.name().toString();
                // RowState sets the record status used by applyChangeLog and is not a field value.
                if (name == u"RowState") {
                    rec.state = a.value().toInt();
                    continue;
                }
                int column = byName.value(name, -1);
                if (column < 0)
                    column = byName.value(name.toUpper(), -1);
                if (column < 0)
                    continue; // not declared in METADATA: other writers add such values
                const FieldDef &f = fields.at(column);
                const QString raw = unmaskControls(a.value().toString());
                QVariant v;
                // Blobs are base64, and text and text memos keep the raw string; all other kinds
                // go through DataPacket::convert, and a failure there stops reading.
                if (f.kind() == FieldKind::Blob) {
                    v = QByteArray::fromBase64(raw.toLatin1());
                } else if (isTextMemo(f) || f.kind() == FieldKind::Text) {
                    v = raw;
                } else {
                    bool ok = false;
                    v = DataPacket::convert(f, raw, &ok);
                    if (!ok) {
                        fail(QStringLiteral("valor \"%1\" inválido para o campo %2 (%3)")
                                 .arg(raw, f.name, f.type));
                        return;
                    }
                }
                rec.values[column] = v;
            }
            // Nested tables: <fieldname><ROWfieldname .../>...</fieldname>.
            while (nextChildStart()) {
                // An element naming a nested field, exactly or in upper case, holds detail rows
                // tagged ROW plus the field name; anything else is skipped.
                const int column = byName.value(xml_.name().toString(), -1);
                if (column < 0 || fields.at(column).kind() != FieldKind::Nested) {
                    xml_.skipCurrentElement();
                    continue;
                }
                const FieldDef &f = fields.at(column);
                std::vector<StoredRecord> detail;
                readRows(f.children, QStringLiteral("ROW") + f.name, &detail);
                if (!error_.isEmpty())
                    return;
                // The detail rows become a DataPacket of the child fields, filled by field name
                // through appendRow, and the row stores it as a DataPacketPtr.
                auto nested = std::make_shared<DataPacket>(f.children);
                for (auto &row : applyChangeLog(std::move(detail), {})) {
                    QList<QPair<QString, QVariant>> values;
                    for (int i = 0; i < f.children.size(); ++i)
                        values.append({f.children.at(i).name, row.at(i)});
                    nested->appendRow(values);
                }
                rec.values[column] = QVariant::fromValue(nested);
            }
            if (!error_.isEmpty())
                return;
            records->push_back(std::move(rec));
        }
    }

    QXmlStreamReader xml_;
    QString error_;
    qint64 errorLine_ = 0;
};

// Escapes the markup characters and writes every character below 0x20 as a three-digit decimal
// reference, so TAB becomes &#009;. This covers TAB, LF and CR too, which an XML reader would
// otherwise normalise to spaces inside attribute values; the other controls come back through
// maskControls.
void appendEscaped(QString *out, const QString &text)
{
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out->append(u"&amp;");
            break;
        case u'<':
            out->append(u"&lt;");
            break;
        case u'>':
            out->append(u"&gt;");
            break;
        case u'"':
            out->append(u"&quot;");
            break;
        default:
            if (ch.unicode() < 0x20)
                out->append(
                    QStringLiteral("&#%1;").arg(int(ch.unicode()), 3, 10, QLatin1Char('0')));
            else
                out->append(ch);
        }
    }
}

void appendAttribute(QString *out, const QString &name, const QString &value)
{
    out->append(u' ');
    out->append(name);
    out->append(u"=\"");
    appendEscaped(out, value);
    out->append(u'"');
}

// Formats a value as the XML form writes it. Integers are decimal, floats take the shortest form
// that reads back as the same double, booleans are TRUE/FALSE and dates are yyyyMMdd. Times and
// date-times have the milliseconds directly after the seconds, blobs are base64, and everything
// else goes through toString.
QString xmlValue(const FieldDef &f, const QVariant &v)
{
    switch (f.kind()) {
    case FieldKind::Integer:
        return QString::number(v.toLongLong());
    case FieldKind::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldKind::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldKind::Date:
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldKind::Time:
        return v.toTime().toString(QStringLiteral("hh:mm:sszzz"));
    case FieldKind::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyyMMddThh:mm:sszzz"));
    case FieldKind::Blob:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Attributes other than name and type are written only when set or non-zero, so a default FieldDef
// reads back the same. A nested field encloses its child FIELDS and an empty PARAMS element.
void writeFields(QString *out, const QList<FieldDef> &fields)
{
    out->append(u"<FIELDS>");
    for (const FieldDef &f : fields) {
        out->append(u"<FIELD");
        appendAttribute(out, QStringLiteral("attrname"), f.name);
        appendAttribute(out, QStringLiteral("fieldtype"), f.type);
        if (f.readOnly)
            appendAttribute(out, QStringLiteral("readonly"), QStringLiteral("true"));
        if (f.required)
            appendAttribute(out, QStringLiteral("required"), QStringLiteral("true"));
        if (f.hidden)
            appendAttribute(out, QStringLiteral("hidden"), QStringLiteral("true"));
        if (f.linkField)
            appendAttribute(out, QStringLiteral("linkfield"), QStringLiteral("true"));
        if (!f.subtype.isEmpty())
            appendAttribute(out, QStringLiteral("SUBTYPE"), f.subtype);
        if (f.decimals > 0)
            appendAttribute(out, QStringLiteral("DECIMALS"), QString::number(f.decimals));
        if (f.width > 0)
            appendAttribute(out, QStringLiteral("WIDTH"), QString::number(f.width));
        if (f.kind() == FieldKind::Nested) {
            out->append(u'>');
            writeFields(out, f.children);
            out->append(u"<PARAMS/></FIELD>");
        } else {
            out->append(u"/>");
        }
    }
    out->append(u"</FIELDS>");
}

// NULL values are left out, so the reader restores them as invalid QVariants. Nested values follow
// the attributes as a child element named after the field. It holds rows tagged ROW plus the field
// name, written recursively; a null DataPacketPtr yields an empty element.
void writeRows(QString *out, const QList<FieldDef> &fields,
               const std::vector<QList<QVariant>> &rows, const QString &rowTag)
{
    for (const auto &row : rows) {
        out->append(u'<');
        out->append(rowTag);
        QList<int> nested;
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant &v = row.at(c);
            if (!v.isValid())
                continue; // NULL: the attribute is left out
            if (fields.at(c).kind() == FieldKind::Nested) {
                nested << c;
                continue;
            }
            appendAttribute(out, fields.at(c).name, xmlValue(fields.at(c), v));
        }
        if (nested.isEmpty()) {
            out->append(u"/>");
            continue;
        }
        out->append(u'>');
        for (int c : nested) {
            const FieldDef &f = fields.at(c);
            const auto detail = row.at(c).value<DataPacketPtr>();
            out->append(u'<' + f.name + u'>');
            if (detail) {
                std::vector<QList<QVariant>> detailRows;
                for (int r = 0; r < detail->totalRowCount(); ++r) {
                    QList<QVariant> values;
                    for (int i = 0; i < detail->fieldCount(); ++i)
                        values << detail->value(r, i);
                    detailRows.push_back(values);
                }
                writeRows(out, f.children, detailRows, QStringLiteral("ROW") + f.name);
            }
            out->append(QStringLiteral("</") + f.name + u'>');
        }
        out->append(QStringLiteral("</") + rowTag + u'>');
    }
}

} // namespace

bool readXml(const QByteArray &data, ParsedPacket *out, QString *reason)
{
    QString text;
    if (!decodeXmlBytes(data, &text, reason))
        return false;
    // The stream reader gets decoded text, so the declaration's encoding
    // (often wrong in files from other programs) no longer matters.
    XmlReader reader(maskControls(text));
    return reader.read(out, reason);
}

// The whole document is built in one QString and converted to UTF-8 at the end, matching the
// declaration written first; params are written in the map's key order.
QByteArray writeXml(const QList<FieldDef> &fields, const QMap<QString, QString> &params,
                    const std::vector<QList<QVariant>> &rows)
{
    QString out;
    out.reserve(qsizetype(256 + rows.size() * 64));
    out.append(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET "
               u"Version=\"2.0\"><METADATA>");
    writeFields(&out, fields);
    out.append(u"<PARAMS");
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        appendAttribute(&out, it.key(), it.value());
    out.append(u"/></METADATA><ROWDATA>");
    writeRows(&out, fields, rows, QStringLiteral("ROW"));
    out.append(u"</ROWDATA></DATAPACKET>\r\n");
    return out.toUtf8();
}

// Change-log triples pair a record with its previous version, both numbered from 1; the third
// member is not used. A pair out of range, or pointing at itself, is ignored.
std::vector<QList<QVariant>> applyChangeLog(std::vector<StoredRecord> records,
                                            const QList<int> &changeLog)
{
    const int n = int(records.size());
    std::vector<int> previous(n, -1);
    for (int i = 0; i + 2 < changeLog.size(); i += 3) {
        const int rec = changeLog.at(i) - 1, prev = changeLog.at(i + 1) - 1;
        if (rec >= 0 && rec < n && prev >= 0 && prev < n && prev != rec)
            previous[rec] = prev;
    }
    // Values marked "not changed" come from the previous version of the record.
    for (int i = 0; i < n; ++i) {
        StoredRecord &r = records[i];
        for (int c = 0; c < r.unchanged.size() && c < r.values.size(); ++c) {
            if (!r.unchanged.at(c))
                continue;
            const int p = previous[i];
            // Records are resolved in index order, so a previous version that comes earlier has
            // already been filled in, and chains carry values forward; a previous version that
            // comes later gives NULL.
            r.values[c] = (p >= 0 && p < i) ? records[p].values.at(c) : QVariant();
        }
    }
    // A record shows in the position of the original it descends from.
    std::vector<std::pair<int, int>> visible; // (root, record)
    for (int i = 0; i < n; ++i) {
        const int state = records[i].state;
        if (state & (0x01 | 0x02 | 0x20))
            continue; // superseded version, deleted, or unused slot
        // Follows the previous links back to the original record; guard stops after n steps, so a
        // cycle in the log cannot loop forever.
        int root = i, guard = 0;
        while (previous[root] >= 0 && guard++ < n)
            root = previous[root];
        visible.emplace_back(root, i);
    }
    // Sorting by (root, record) puts each row where its original record stood. Example: with three
    // records and the log 3 1 k, index 2 descends from index 0; if index 0 is superseded, the rows
    // are index 2 then index 1.
    std::stable_sort(visible.begin(), visible.end());
    std::vector<QList<QVariant>> rows;
    rows.reserve(visible.size());
    for (const auto &[root, i] : visible)
        rows.push_back(std::move(records[i].values));
    return rows;
}

} // namespace tcerj::datapacket
