#pragma once

#include "datapacket/FilterExpression.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace tcerj {

// How a field's values are held in memory (QVariant type in brackets):
// Text [QString], Integer [qlonglong], Float [double], Decimal [QString with
// '.' as the decimal point, exact], Boolean [bool], Date [QDate], Time
// [QTime], DateTime [QDateTime, wall-clock time, no time zone],
// Blob [QByteArray], Nested [DataPacketPtr]. NULL is an invalid QVariant.
enum class FieldKind { Text, Integer, Float, Decimal, Boolean, Date, Time, DateTime, Blob, Nested };

// One field definition, named as in the XML form of the datapacket.
struct FieldDef {
    QString name;
    QString type;    // "string", "string.uni", "i1".."i8", "ui1".."ui8", "r8", "fixed",
                     // "fixedFMT", "boolean", "date", "time", "dateTime", "SQLdateTime",
                     // "bin.hex", "bytes", "nested"
    QString subtype; // "Text" / "WideText" (memos), "FixedChar", "Autoinc", "Money", ...
    int width = 0;   // WIDTH: characters of a text, bytes of a blob, digits of a BCD
    int decimals = 0;
    bool readOnly = false;
    bool required = false;
    bool hidden = false;
    bool linkField = false;
    QList<FieldDef> children; // fields of a nested table

    FieldKind kind() const;

    static FieldDef text(const QString &name, int width);
    static FieldDef fixedText(const QString &name, int width); // CHAR: SUBTYPE FixedChar
    static FieldDef integer(const QString &name);              // i4
    static FieldDef boolean(const QString &name);
    static FieldDef memo(const QString &name); // bin.hex SUBTYPE Text
    static FieldDef of(const QString &name, const QString &type, int width = 0);
};

class DataPacket;
using DataPacketPtr = std::shared_ptr<DataPacket>;

// A client-dataset datapacket held in memory: ordered field definitions and
// rows of values. Loads the XML and the binary form (told apart by content,
// whatever the file name says) and saves the XML form.
//
// Row numbers are those of the current view: the rows that pass the filter,
// in table order. An edited or appended row stays in the view until the
// filter is set again, so a grid does not lose the row it is editing. Key
// lookups use indexes built on first use and kept up to date by edits.
class DataPacket {
public:
    enum class Format { None, Xml, Binary };

    DataPacket() = default;
    explicit DataPacket(const QList<FieldDef> &fields);

    // --- structure ---------------------------------------------------------
    // Replaces the fields; every row is dropped.
    void setFields(const QList<FieldDef> &fields);
    const QList<FieldDef> &fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    const FieldDef &field(int column) const { return fields_.at(column); }
    // Column of a field, ignoring case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;

    // Dataset properties of the PARAMS element (LCID, AUTOINCVALUE, ...).
    // The change log of a loaded file is applied and not kept.
    const QMap<QString, QString> &params() const { return params_; }
    void setParam(const QString &name, const QString &value) { params_.insert(name, value); }

    // --- rows of the view --------------------------------------------------
    int rowCount() const { return int(view_.size()); }
    int totalRowCount() const { return int(rows_.size()); }

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &fieldName) const;
    bool isNull(int row, int column) const { return !value(row, column).isValid(); }
    // The value as a grid shows it: "" for NULL, dates as dd/MM/yyyy,
    // booleans as "True"/"False".
    QString text(int row, int column) const;
    QString text(int row, const QString &fieldName) const;

    // Stores a value converted to the field's kind (a text "12" into an
    // integer field, ...). An invalid QVariant stores NULL. False, with the
    // reason in errorString(), when the value does not convert.
    bool setValue(int row, int column, const QVariant &value);
    bool setValue(int row, const QString &fieldName, const QVariant &value);

    // Appends an empty row (every field NULL) and returns its row number.
    int appendRow();
    // Appends a row with the given values by field name; -1 (nothing added)
    // when a name is unknown or a value does not convert.
    int appendRow(const QList<QPair<QString, QVariant>> &values);
    void removeRow(int row);
    // Drops every row, keeping the fields (EmptyDataSet).
    void clearRows();

    // --- filter ------------------------------------------------------------
    // Sets and applies a filter expression; a blank one removes the filter.
    // A malformed expression or an unknown field leaves the current view,
    // returns false and explains in errorString().
    bool setFilter(const QString &expression, bool caseInsensitive = false);
    void clearFilter() { setFilter(QString()); }
    QString filter() const { return filter_.text(); }

    // --- lookups -----------------------------------------------------------
    // Row of the view whose key fields ("ANO;CODIGO;foncodigo2", names not
    // case sensitive) hold exactly the given values, in order; the first such
    // row. -1 when none (or a field is unknown: see errorString()). Values
    // are compared after conversion to each field's kind; texts compare
    // case-sensitively unless `caseInsensitive`.
    int locate(const QString &keyFields, const QVariantList &values,
               bool caseInsensitive = false) const;

    // Orders the table by one field (NULLs first when ascending); stable.
    bool sort(const QString &fieldName, Qt::SortOrder order = Qt::AscendingOrder);

    // --- files -------------------------------------------------------------
    bool loadFromFile(const QString &path);
    bool loadFromData(const QByteArray &data, const QString &sourceName = QString());
    // Writes the XML form as UTF-8 with a declaration, through a temporary
    // file beside the target that replaces it only once complete. The rows of
    // the whole table are written, whatever the filter.
    bool saveToFile(const QString &path) const;
    QByteArray toXml() const;

    Format loadedFormat() const { return format_; }
    QString errorString() const { return error_; }

    // Conversion used by setValue and by the readers; exposed for the model
    // of the grids. Sets `ok` to false when the value does not fit the field.
    static QVariant convert(const FieldDef &field, const QVariant &value, bool *ok);

private:
    int storageRow(int row) const { return view_.at(row); }
    int addRow(QList<QVariant> row);
    void rebuildView();
    void invalidateIndexes() const { indexes_.clear(); }
    QString keyOf(int storage, const std::vector<int> &columns, bool ci) const;

    struct KeyIndex {
        std::vector<int> columns;
        bool caseInsensitive = false;
        QHash<QString, std::vector<int>> rows; // key -> storage rows, ascending
    };
    const KeyIndex *indexFor(const std::vector<int> &columns, bool ci) const;

    QList<FieldDef> fields_;
    QMap<QString, QString> params_;
    std::vector<QList<QVariant>> rows_;
    std::vector<int> view_; // storage rows of the view, ascending
    FilterExpression filter_;
    bool filterCaseInsensitive_ = false;
    Format format_ = Format::None;
    mutable QString error_;
    mutable QHash<QString, KeyIndex> indexes_;
};

} // namespace tcerj

Q_DECLARE_METATYPE(tcerj::DataPacketPtr)
