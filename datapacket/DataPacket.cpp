/*
 * Holds an in-memory table of typed fields and rows that is loaded from and saved to datapacket
 * files, with a filtered view, key lookups and sorting. Every value entering a row through
 * setValue or the named appendRow passes convert, which maps it to the storage form of the field's
 * kind; displayText and keyText turn stored values back into text for display and for index keys.
 * Rows sit in rows_ in storage order, and view_ lists the storage positions passing the filter in
 * ascending order, so public row numbers are view positions. Lookup indexes are built lazily per
 * column set and case mode, kept current by setValue and addRow, and invalidated after changes
 * that shift or reorder storage rows.
 */
#include "datapacket/DataPacket.h"

#include "datapacket/DataPacketFormats.h"
#include "util/Gravacao.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace tcerj {

// --- FieldDef ------------------------------------------------------------------

FieldKind FieldDef::kind() const
{
    // Type names are compared in lower case, so "I4" and "i4" both give Integer. Any type not
    // listed here is treated as Blob.
    const QString t = type.toLower();
    if (t == u"string" || t == u"string.uni")
        return FieldKind::Text;
    if (t == u"i1" || t == u"i2" || t == u"i4" || t == u"i8" || t == u"ui1" || t == u"ui2" ||
        t == u"ui4" || t == u"ui8")
        return FieldKind::Integer;
    if (t == u"r8" || t == u"r4")
        return FieldKind::Float;
    if (t == u"fixed" || t == u"fixedfmt")
        return FieldKind::Decimal;
    if (t == u"boolean")
        return FieldKind::Boolean;
    if (t == u"date")
        return FieldKind::Date;
    if (t == u"time")
        return FieldKind::Time;
    if (t == u"datetime" || t == u"sqldatetime")
        return FieldKind::DateTime;
    if (t == u"nested")
        return FieldKind::Nested;
    // bin.hex holds text when its subtype says so, as memo() sets with "Text"; lower-casing makes
    // that spelling match. Any other subtype, or none, is Blob.
    if (t == u"bin.hex") {
        const QString s = subtype.toLower();
        if (s == u"text" || s == u"widetext" || s == u"formatted")
            return FieldKind::Text;
        return FieldKind::Blob;
    }
    return FieldKind::Blob;
}

// Sets only name, type and width; every other member keeps its default. The helpers below build on
// this and at most add a subtype.
FieldDef FieldDef::of(const QString &name, const QString &type, int width)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    return f;
}

FieldDef FieldDef::text(const QString &name, int width)
{
    return of(name, QStringLiteral("string"), width);
}

FieldDef FieldDef::fixedText(const QString &name, int width)
{
    // kind() ignores the subtype of string fields, so this is still a Text field.
    FieldDef f = text(name, width);
    f.subtype = QStringLiteral("FixedChar");
    return f;
}

FieldDef FieldDef::integer(const QString &name)
{
    return of(name, QStringLiteral("i4"));
}
FieldDef FieldDef::boolean(const QString &name)
{
    return of(name, QStringLiteral("boolean"));
}

FieldDef FieldDef::memo(const QString &name)
{
    FieldDef f = of(name, QStringLiteral("bin.hex"));
    f.subtype = QStringLiteral("Text");
    return f;
}

// --- value conversion ------------------------------------------------------------

namespace {

QString normaliseDecimal(const QString &text, int decimals, bool *ok)
{
    // Accepts an optional sign, digits, and an optional dot with digits, but not a bare sign or
    // dot. A comma separator does not match, so "1,5" sets *ok false.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        *ok = false;
        return {};
    }
    // Leading zeros are stripped and the fraction is padded up to decimals but never cut. For
    // example "-007.5" with decimals 2 gives "-7.50", and ".5" gives "0.5".
    QString whole = m.captured(2);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString fraction = m.captured(3);
    while (fraction.size() < decimals)
        fraction.append(u'0');
    QString out = whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    // A value is zero when no digit 1 to 9 remains, so "-0.00" loses its sign and comes out as
    // "0.00".
    const bool zero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (m.captured(1) == u"-" && !zero)
        out.prepend(u'-');
    *ok = true;
    return out;
}

QDate textToDate(const QString &s)
{
    // Formats are tried in order and the first valid result wins. An eight-digit text is read as
    // year, month, day before the slash forms are tried, and "d/M/yyyy" catches a single-digit day
    // or month that "dd/MM/yyyy" rejects. Returns an invalid date when nothing fits.
    for (const char *fmt : {"yyyyMMdd", "dd/MM/yyyy", "yyyy-MM-dd", "dd.MM.yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(s, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return {};
}

QTime textToTime(const QString &s)
{
    // "hh:mm:sszzz" reads milliseconds written straight after the seconds. The first valid format
    // wins, and an invalid time comes back when none fits.
    for (const char *fmt : {"hh:mm:sszzz", "hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(fmt));
        if (t.isValid())
            return t;
    }
    return {};
}

QDateTime textToDateTime(const QString &s)
{
    // Splits at the first 'T' or space. Text with no separator is read as a date at midnight. Both
    // halves must be valid, and every valid result is marked UTC, so no local-time shift applies.
    const qsizetype sep = s.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    if (sep < 0) {
        const QDate d = textToDate(s);
        return d.isValid() ? QDateTime(d, QTime(0, 0), Qt::UTC) : QDateTime();
    }
    const QDate d = textToDate(s.left(sep));
    const QTime t = textToTime(s.mid(sep + 1));
    return d.isValid() && t.isValid() ? QDateTime(d, t, Qt::UTC) : QDateTime();
}

bool isNumeric(const QVariant &v)
{
    // Only these six variant types count as numbers. Numbers held as text do not, so convert
    // parses those on a separate path.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns the storage form of value for the field's kind, or an invalid variant with *ok false
// when the field cannot hold it. An invalid or null input is stored as NULL with *ok true. Blank
// text becomes NULL for number, boolean, date and time kinds, but stays an empty string for Text
// fields.
QVariant DataPacket::convert(const FieldDef &field, const QVariant &value, bool *ok)
{
    *ok = true;
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.typeId();
    const bool text = id == QMetaType::QString;
    const QString s = text ? value.toString() : QString();

    switch (field.kind()) {
    case FieldKind::Text:
        if (id == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        // Doubles become the shortest text that reads back to the same value, so 0.1 is stored as
        // "0.1" rather than a long expansion.
        if (id == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return value.toString();
    case FieldKind::Integer: {
        if (text && s.trimmed().isEmpty())
            return {};
        if (id == QMetaType::Bool)
            return qlonglong(value.toBool());
        // A floating value is accepted only when it is whole and inside the 64-bit range. So 3.0
        // gives 3, while 3.5 and NaN are refused rather than rounded.
        if (id == QMetaType::Double || id == QMetaType::Float) {
            const double d = value.toDouble();
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
                return qlonglong(d);
            *ok = false;
            return {};
        }
        // Text is trimmed before parsing, so " 12 " gives 12. toLongLong sets *ok false for text
        // such as "12a" and for values that overflow.
        const qlonglong n = text ? s.trimmed().toLongLong(ok) : value.toLongLong(ok);
        return *ok ? QVariant(n) : QVariant();
    }
    case FieldKind::Float: {
        if (text && s.trimmed().isEmpty())
            return {};
        const double d = text ? s.trimmed().toDouble(ok) : value.toDouble(ok);
        return *ok ? QVariant(d) : QVariant();
    }
    case FieldKind::Decimal: {
        if (text && s.trimmed().isEmpty())
            return {};
        // Numbers are printed with the field's decimals, or with four places when it has none, and
        // then normalised. With decimals 0 the four places are kept, so 2.5 is stored as "2.5000";
        // with decimals 2, 1.5 gives "1.50".
        if (isNumeric(value) && !text) {
            const double d = value.toDouble();
            const QString t = field.decimals > 0 ? QString::number(d, 'f', field.decimals)
                                                 : QString::number(d, 'f', 4);
            return normaliseDecimal(t, field.decimals, ok);
        }
        // Text and other types go through normaliseDecimal exactly as written. Either way the
        // stored value is a string, not a number.
        const QString n = normaliseDecimal(value.toString(), field.decimals, ok);
        return *ok ? QVariant(n) : QVariant();
    }
    case FieldKind::Boolean: {
        if (id == QMetaType::Bool)
            return value.toBool();
        // Any nonzero number is true. Text accepts TRUE, T and 1 or FALSE, F and 0 in any case
        // after trimming; blank text is NULL, and any other text is refused.
        if (isNumeric(value))
            return value.toDouble() != 0.0;
        const QString t = value.toString().trimmed().toUpper();
        if (t.isEmpty())
            return {};
        if (t == u"TRUE" || t == u"T" || t == u"1")
            return true;
        if (t == u"FALSE" || t == u"F" || t == u"0")
            return false;
        *ok = false;
        return {};
    }
    case FieldKind::Date: {
        // A date-time keeps only its date part. Text is trimmed and tried against the formats of
        // textToDate.
        if (id == QMetaType::QDate)
            return value.toDate();
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        if (text && s.trimmed().isEmpty())
            return {};
        const QDate d = textToDate(value.toString().trimmed());
        *ok = d.isValid();
        return *ok ? QVariant(d) : QVariant();
    }
    case FieldKind::Time: {
        if (id == QMetaType::QTime)
            return value.toTime();
        // A date-time keeps only its time part.
        if (id == QMetaType::QDateTime)
            return value.toDateTime().time();
        if (text && s.trimmed().isEmpty())
            return {};
        const QTime t = textToTime(value.toString().trimmed());
        *ok = t.isValid();
        return *ok ? QVariant(t) : QVariant();
    }
    case FieldKind::DateTime: {
        // A date-time is rebuilt from its own date and time and marked UTC, so its zone is
        // discarded without moving the clock. A plain date becomes midnight UTC.
        if (id == QMetaType::QDateTime) {
            const QDateTime d = value.toDateTime();
            return QDateTime(d.date(), d.time(), Qt::UTC);
        }
        if (id == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        if (text && s.trimmed().isEmpty())
            return {};
        const QDateTime d = textToDateTime(value.toString().trimmed());
        *ok = d.isValid();
        return *ok ? QVariant(d) : QVariant();
    }
    case FieldKind::Blob:
        // Byte arrays are kept as they are; anything else is stored as the UTF-8 bytes of its
        // text.
        if (id == QMetaType::QByteArray)
            return value;
        return value.toString().toUtf8();
    case FieldKind::Nested:
        // Only a value that converts to a DataPacketPtr is accepted.
        if (value.canConvert<DataPacketPtr>())
            return value;
        *ok = false;
        return {};
    }
    *ok = false;
    return {};
}

namespace {

QString displayText(const FieldDef &field, const QVariant &v)
{
    // Text shown to users, also used for sorting and for the index keys of kinds without an ISO
    // form. Booleans show as True/False, dates as day/month/year, blobs as hex, and a nested
    // packet as its total row count in brackets, such as "(3)". NULL gives an empty string.
    if (!v.isValid())
        return {};
    switch (field.kind()) {
    case FieldKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldKind::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldKind::Time:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldKind::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldKind::Blob:
        return QString::fromLatin1(v.toByteArray().toHex());
    case FieldKind::Nested: {
        const auto nested = v.value<DataPacketPtr>();
        return nested ? QStringLiteral("(%1)").arg(nested->totalRowCount()) : QString();
    }
    default:
        return v.toString();
    }
}

// Text of a value inside an index key: unambiguous, and NULL differs from "".
QString keyText(const FieldDef &field, const QVariant &v, bool ci)
{
    if (!v.isValid())
        return QStringLiteral("\x01");
    QString t;
    // Dates and times use ISO text, so keys do not depend on the display format. Case folding
    // applies only when ci is set, so in a case-insensitive index "ABC" and "abc" share one key.
    switch (field.kind()) {
    case FieldKind::Date:
        t = v.toDate().toString(Qt::ISODate);
        break;
    case FieldKind::DateTime:
        t = v.toDateTime().toString(Qt::ISODateWithMs);
        break;
    case FieldKind::Time:
        t = v.toTime().toString(Qt::ISODateWithMs);
        break;
    default:
        t = displayText(field, v);
    }
    return u'\x02' + (ci ? t.toCaseFolded() : t);
}

QString quoted(const QString &path)
{
    // Double-quotes a path written with the platform's separators, for use in error messages.
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

} // namespace

// --- DataPacket ------------------------------------------------------------------

DataPacket::DataPacket(const QList<FieldDef> &fields)
{
    setFields(fields);
}

void DataPacket::setFields(const QList<FieldDef> &fields)
{
    // Stored rows are laid out by field position, so replacing the fields also drops the rows, the
    // parameters, the filter and the remembered file format.
    fields_ = fields;
    params_.clear();
    rows_.clear();
    filter_ = FilterExpression();
    format_ = Format::None;
    invalidateIndexes();
    rebuildView();
}

int DataPacket::fieldIndex(const QString &name) const
{
    // The name is trimmed and compared without regard to case; the first match in field order
    // wins, and -1 means there is no such field.
    const QString n = name.trimmed();
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_.at(i).name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList DataPacket::fieldNames() const
{
    QStringList names;
    for (const FieldDef &f : fields_)
        names << f.name;
    return names;
}

QVariant DataPacket::value(int row, int column) const
{
    // row is a position in the filtered view. An out-of-range row or column gives an invalid
    // variant, the same as a NULL value.
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount())
        return {};
    return rows_[storageRow(row)].at(column);
}

QVariant DataPacket::value(int row, const QString &fieldName) const
{
    return value(row, fieldIndex(fieldName));
}

QString DataPacket::text(int row, int column) const
{
    if (column < 0 || column >= fieldCount())
        return {};
    return displayText(fields_.at(column), value(row, column));
}

QString DataPacket::text(int row, const QString &fieldName) const
{
    return text(row, fieldIndex(fieldName));
}

bool DataPacket::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount()) {
        error_ = QStringLiteral("Linha ou campo inexistente.");
        return false;
    }
    const FieldDef &f = fields_.at(column);
    // The value is converted before anything changes, so a refused value leaves the row and its
    // indexes untouched.
    bool ok = false;
    const QVariant converted = convert(f, value, &ok);
    if (!ok) {
        error_ =
            QStringLiteral("Valor \"%1\" inválido para o campo %2.").arg(value.toString(), f.name);
        return false;
    }
    const int storage = storageRow(row);
    // Keep every index that covers this column up to date.
    std::vector<std::pair<KeyIndex *, QString>> touched;
    for (auto it = indexes_.begin(); it != indexes_.end(); ++it) {
        KeyIndex &index = it.value();
        if (std::find(index.columns.begin(), index.columns.end(), column) == index.columns.end())
            continue;
        // The old key has to be taken before the cell is written, because keys are derived from
        // the stored values.
        const QString oldKey = keyOf(storage, index.columns, index.caseInsensitive);
        auto found = index.rows.find(oldKey);
        if (found != index.rows.end()) {
            auto &list = found.value();
            list.erase(std::remove(list.begin(), list.end(), storage), list.end());
            if (list.empty())
                index.rows.erase(found);
        }
        touched.emplace_back(&index, QString());
    }
    rows_[storage][column] = converted;
    for (auto &[index, unused] : touched) {
        auto &list = index->rows[keyOf(storage, index->columns, index->caseInsensitive)];
        // Each key's list of storage rows stays ascending, which lets locate pick the earliest
        // row.
        list.insert(std::lower_bound(list.begin(), list.end(), storage), storage);
    }
    return true;
}

bool DataPacket::setValue(int row, const QString &fieldName, const QVariant &value)
{
    const int column = fieldIndex(fieldName);
    if (column < 0) {
        error_ = QStringLiteral("Campo \"%1\" não encontrado.").arg(fieldName);
        return false;
    }
    return setValue(row, column, value);
}

int DataPacket::appendRow()
{
    // A new row has every cell NULL.
    QList<QVariant> row;
    row.resize(fields_.size());
    return addRow(std::move(row));
}

int DataPacket::addRow(QList<QVariant> row)
{
    // The row is taken as given, without conversion. It goes into the view whatever the filter
    // says, and is added under its key to every existing index. Because its storage position is
    // the largest, push_back keeps the index lists ascending. Returns its view position, which is
    // the last one.
    rows_.push_back(std::move(row));
    const int storage = int(rows_.size()) - 1;
    view_.push_back(storage);
    for (auto it = indexes_.begin(); it != indexes_.end(); ++it) {
        KeyIndex &index = it.value();
        index.rows[keyOf(storage, index.columns, index.caseInsensitive)].push_back(storage);
    }
    return rowCount() - 1;
}

int DataPacket::appendRow(const QList<QPair<QString, QVariant>> &values)
{
    // Each named value is converted into its own column, and unnamed fields stay NULL. The first
    // unknown name or refused value returns -1 and adds nothing; a name given twice keeps the
    // later value.
    QList<QVariant> row;
    row.resize(fields_.size());
    for (const auto &[name, v] : values) {
        const int column = fieldIndex(name);
        if (column < 0) {
            error_ = QStringLiteral("Campo \"%1\" não encontrado.").arg(name);
            return -1;
        }
        bool ok = false;
        row[column] = convert(fields_.at(column), v, &ok);
        if (!ok) {
            error_ = QStringLiteral("Valor \"%1\" inválido para o campo %2.")
                         .arg(v.toString(), fields_.at(column).name);
            return -1;
        }
    }
    return addRow(std::move(row));
}

void DataPacket::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Storage positions above the removed row shift down by one in the view and in every index, so
    // the indexes are invalidated rather than patched.
    const int storage = storageRow(row);
    rows_.erase(rows_.begin() + storage);
    view_.erase(view_.begin() + row);
    for (int &s : view_) {
        if (s > storage)
            --s;
    }
    invalidateIndexes();
}

void DataPacket::clearRows()
{
    // Only the rows go; the fields, parameters and filter stay.
    rows_.clear();
    view_.clear();
    invalidateIndexes();
}

void DataPacket::rebuildView()
{
    // Storage is scanned in order, which keeps the view ascending by storage position.
    view_.clear();
    view_.reserve(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (filter_.matches(rows_[i], filterCaseInsensitive_))
            view_.push_back(i);
    }
}

bool DataPacket::setFilter(const QString &expression, bool caseInsensitive)
{
    QString error;
    // The new filter replaces the old one only when it both parses and binds to the current
    // fields. Otherwise the old filter and view stay, and error_ holds the reason.
    FilterExpression parsed = FilterExpression::parse(expression, &error);
    if (!error.isEmpty() || !parsed.bind(fields_, &error)) {
        error_ = error;
        return false;
    }
    filter_ = parsed;
    filterCaseInsensitive_ = caseInsensitive;
    rebuildView();
    return true;
}

QString DataPacket::keyOf(int storage, const std::vector<int> &columns, bool ci) const
{
    // Each column's key text ends in a unit separator and starts with a marker for NULL or value.
    // So ("a","b") and ("ab","") give different keys.
    QString key;
    for (int c : columns) {
        key += keyText(fields_.at(c), rows_[storage].at(c), ci);
        key += u'\x1f';
    }
    return key;
}

const DataPacket::KeyIndex *DataPacket::indexFor(const std::vector<int> &columns, bool ci) const
{
    // Indexes are cached by case mode and column list; for example, columns 0 and 3 compared
    // without case are stored as "i;0;3". A missing index is built over all storage rows, filtered
    // or not, in ascending order.
    QString name = ci ? QStringLiteral("i") : QStringLiteral("s");
    for (int c : columns)
        name += u';' + QString::number(c);
    auto it = indexes_.find(name);
    if (it != indexes_.end())
        return &it.value();
    KeyIndex index;
    index.columns = columns;
    index.caseInsensitive = ci;
    index.rows.reserve(qsizetype(rows_.size()));
    for (int s = 0; s < int(rows_.size()); ++s)
        index.rows[keyOf(s, columns, ci)].push_back(s);
    return &indexes_.insert(name, std::move(index)).value();
}

int DataPacket::locate(const QString &keyFields, const QVariantList &values,
                       bool caseInsensitive) const
{
    // Key field names are separated by semicolons and their count must match the values. A
    // mismatch or an unknown field sets error_ and returns -1, as in locate("EMPRESA;CONTA", {1,
    // "123"}) when CONTA does not exist.
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty() || names.size() != values.size()) {
        error_ = QStringLiteral("Pesquisa com %1 campos e %2 valores.")
                     .arg(names.size())
                     .arg(values.size());
        return -1;
    }
    std::vector<int> columns;
    QString key;
    for (int i = 0; i < names.size(); ++i) {
        const int c = fieldIndex(names.at(i));
        if (c < 0) {
            error_ = QStringLiteral("Campo \"%1\" não encontrado.").arg(names.at(i).trimmed());
            return -1;
        }
        columns.push_back(c);
        bool ok = false;
        // Search values are converted exactly as stored values are, so the text "1" finds an
        // Integer 1.
        const QVariant v = convert(fields_.at(c), values.at(i), &ok);
        if (!ok)
            return -1; // a value the field cannot hold matches no row
        key += keyText(fields_.at(c), v, caseInsensitive) + u'\x1f';
    }
    error_.clear();
    // The index covers every storage row, filtered or not; the loop below skips candidates that
    // are not in the view.
    const KeyIndex *index = indexFor(columns, caseInsensitive);
    const auto it = index->rows.constFind(key);
    if (it == index->rows.constEnd())
        return -1;
    // The view is ascending in storage order: the first candidate in the view
    // is the answer.
    for (int storage : it.value()) {
        const auto pos = std::lower_bound(view_.begin(), view_.end(), storage);
        if (pos != view_.end() && *pos == storage)
            return int(pos - view_.begin());
    }
    return -1;
}

bool DataPacket::sort(const QString &fieldName, Qt::SortOrder order)
{
    const int c = fieldIndex(fieldName);
    if (c < 0) {
        error_ = QStringLiteral("Campo \"%1\" não encontrado.").arg(fieldName);
        return false;
    }
    const FieldDef &f = fields_.at(c);
    const FieldKind kind = f.kind();
    // NULL sorts first when ascending, and last when descending because the comparison is
    // reversed. Float and Decimal compare by numeric value. Text-like kinds compare without case
    // first, with case deciding only ties, so "a" comes before "B".
    auto less = [&](const QList<QVariant> &ra, const QList<QVariant> &rb) {
        const QVariant &a = ra.at(c), &b = rb.at(c);
        if (!a.isValid() || !b.isValid())
            return !a.isValid() && b.isValid();
        switch (kind) {
        case FieldKind::Integer:
            return a.toLongLong() < b.toLongLong();
        case FieldKind::Float:
        case FieldKind::Decimal:
            return a.toString().toDouble() < b.toString().toDouble();
        case FieldKind::Boolean:
            return int(a.toBool()) < int(b.toBool());
        case FieldKind::Date:
            return a.toDate() < b.toDate();
        case FieldKind::Time:
            return a.toTime() < b.toTime();
        case FieldKind::DateTime:
            return a.toDateTime() < b.toDateTime();
        default: {
            const QString sa = displayText(f, a), sb = displayText(f, b);
            const int ci = sa.compare(sb, Qt::CaseInsensitive);
            return ci != 0 ? ci < 0 : sa < sb;
        }
        }
    };
    // The stored rows themselves are reordered. The sort is stable, so rows with equal keys keep
    // their relative order.
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows_.begin(), rows_.end(), less);
    else
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const auto &a, const auto &b) { return less(b, a); });
    // Storage positions have changed, so the indexes are invalidated and the view is rebuilt from
    // the filter.
    invalidateIndexes();
    rebuildView();
    return true;
}

bool DataPacket::loadFromFile(const QString &path)
{
    QFile file(path);
    // A missing file, an open failure and a read failure each set their own message. The packet
    // keeps its current contents unless loadFromData succeeds.
    if (!file.exists()) {
        error_ = QStringLiteral("Arquivo %1 não encontrado.").arg(quoted(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                     .arg(quoted(path), file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                     .arg(quoted(path), file.errorString());
        return false;
    }
    return loadFromData(data, path);
}

bool DataPacket::loadFromData(const QByteArray &data, const QString &sourceName)
{
    const QString name = sourceName.isEmpty() ? QStringLiteral("(dados)") : quoted(sourceName);
    datapacket::ParsedPacket parsed;
    QString reason;
    bool ok = false;
    Format format = Format::None;
    // Data made only of whitespace is refused before the format is detected.
    if (data.trimmed().isEmpty()) {
        error_ = QStringLiteral("O arquivo %1 está vazio.").arg(name);
        return false;
    }
    // Binary packets are recognised from their content; anything else is parsed as XML. On failure
    // nothing of the current packet changes.
    if (datapacket::isBinaryPacket(data)) {
        format = Format::Binary;
        ok = datapacket::readBinary(data, &parsed, &reason);
    } else {
        format = Format::Xml;
        ok = datapacket::readXml(data, &parsed, &reason);
    }
    if (!ok) {
        error_ = QStringLiteral("O arquivo %1 não é um pacote de dados (datapacket) válido: %2.")
                     .arg(name, reason);
        return false;
    }
    // On success the fields, parameters and rows are replaced, the filter is cleared, and the
    // detected format is remembered.
    fields_ = parsed.fields;
    params_ = parsed.params;
    rows_ = std::move(parsed.rows);
    filter_ = FilterExpression();
    filterCaseInsensitive_ = false;
    format_ = format;
    error_.clear();
    invalidateIndexes();
    rebuildView();
    return true;
}

QByteArray DataPacket::toXml() const
{
    // Always writes XML, whatever format was loaded, and includes every stored row, even those the
    // filter hides.
    return datapacket::writeXml(fields_, params_, rows_);
}

bool DataPacket::saveToFile(const QString &path) const
{
    // Written whole beside the target and renamed over it only once complete
    // (a link of that name is replaced, never written through).
    const QString falha = gravaArquivo(path, toXml());
    // gravaArquivo returns the failure text, which is empty when the write worked.
    if (!falha.isEmpty()) {
        error_ = falha;
        return false;
    }
    error_.clear();
    return true;
}

} // namespace tcerj
