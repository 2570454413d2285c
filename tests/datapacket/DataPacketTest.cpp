// The in-memory table: round trips of every field type, encodings, broken
// files, key lookups, edits and sorting.
#include "datapacket/DataPacket.h"
#include "datapacket/DataPacketCodec.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

using tcerj::DataPacket;
using tcerj::FieldDef;

namespace {

// Converts to std::string so texts can go into gtest failure messages.
std::string s(const QString &text)
{
    return text.toStdString();
}

// Gives an empty array for an unreadable file, so a file's bytes can be compared without a
// separate open check.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds one field for each type string listed, setting decimals on the fixed types and subtypes
// on the memo and binary fields so the round trip can compare all metadata, not just values.
QList<FieldDef> everyType()
{
    FieldDef fixed = FieldDef::of("VALOR", "fixed", 32);
    fixed.decimals = 2;
    FieldDef fmt = FieldDef::of("TAXA", "fixedFMT", 18);
    fmt.decimals = 4;
    FieldDef wide = FieldDef::memo("NOTA");
    wide.subtype = "WideText";
    FieldDef blob = FieldDef::of("FOTO", "bin.hex");
    blob.subtype = "Binary";
    return {FieldDef::text("NOME", 60),
            FieldDef::of("NOMEU", "string.uni", 120),
            FieldDef::fixedText("UF", 2),
            FieldDef::of("I1", "i1"),
            FieldDef::of("I2", "i2"),
            FieldDef::integer("I4"),
            FieldDef::of("I8", "i8"),
            FieldDef::of("R8", "r8"),
            fixed,
            fmt,
            FieldDef::boolean("ATIVO"),
            FieldDef::of("DIA", "date"),
            FieldDef::of("HORA", "time"),
            FieldDef::of("MOMENTO", "dateTime"),
            FieldDef::of("SQLTS", "SQLdateTime"),
            FieldDef::memo("OBS"),
            wide,
            blob};
}

} // namespace

TEST(DataPacketFile, RoundTripKeepsEveryTypeAndNull)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TODOS.XML");
    DataPacket p(everyType());
    const int r0 = p.appendRow();
    // Holds CR LF, a tab, XML markup characters, both quote kinds, curly quotes, accents and the
    // control characters 0x01, 0x1F and 0x0B, which XML 1.0 cannot carry as raw characters, yet
    // all must come back exactly.
    const QString memo = QString::fromUtf8(
        "Linha 1\r\nLinha 2\t<tab> & \"aspas\" 'apóstrofo' “curvas” ção \x01\x1f\x0b.");
    // One value per field in everyType order; the fixed and fixedFMT values are given as text with
    // their exact decimals.
    const QVariantList values{
        QString::fromUtf8("José da Conceição"),
        QString::fromUtf8("Ωmega ✓"),
        "RJ",
        -7,
        32000,
        2013,
        Q_INT64_C(9000000000123),
        1234.5678,
        "-1234.50",
        "0.1250",
        true,
        QDate(2013, 12, 31),
        QTime(23, 59, 58, 123),
        QDateTime(QDate(2013, 10, 20), QTime(0, 30, 0), Qt::UTC), // a DST gap in Brazil
        QDateTime(QDate(2000, 2, 29), QTime(12, 0, 0, 5), Qt::UTC),
        memo,
        QString::fromUtf8("wide ção"),
        QByteArray("\x00\x01\xFF binário", 13)};
    for (int c = 0; c < values.size(); ++c)
        ASSERT_TRUE(p.setValue(r0, c, values.at(c))) << s(p.field(c).name) << s(p.errorString());
    p.appendRow(); // every field NULL
    // Row 2 holds the empty text, false and zero, so the reload can tell each of them apart from
    // the all-NULL row 1.
    const int r2 = p.appendRow();
    ASSERT_TRUE(p.setValue(r2, "NOME", "")); // empty text, not NULL
    ASSERT_TRUE(p.setValue(r2, "ATIVO", false));
    ASSERT_TRUE(p.setValue(r2, "I4", 0));

    ASSERT_TRUE(p.saveToFile(path)) << s(p.errorString());
    EXPECT_TRUE(readAll(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));

    // A default-constructed packet has no fields, so every field definition checked below must
    // come from the file.
    DataPacket q;
    ASSERT_TRUE(q.loadFromFile(path)) << s(q.errorString());
    ASSERT_EQ(q.fieldCount(), p.fieldCount());
    for (int c = 0; c < p.fieldCount(); ++c) {
        EXPECT_EQ(q.field(c).name, p.field(c).name);
        EXPECT_EQ(q.field(c).type, p.field(c).type);
        EXPECT_EQ(q.field(c).subtype, p.field(c).subtype);
        EXPECT_EQ(q.field(c).width, p.field(c).width);
        EXPECT_EQ(q.field(c).decimals, p.field(c).decimals);
    }
    ASSERT_EQ(q.rowCount(), 3);
    for (int c = 0; c < p.fieldCount(); ++c) {
        EXPECT_EQ(q.value(0, c), p.value(0, c)) << s(p.field(c).name) << " " << s(q.text(0, c));
        EXPECT_TRUE(q.isNull(1, c)) << s(p.field(c).name);
    }
    // The UTC time must come back as 00:30 exactly, not moved by local clock rules.
    EXPECT_EQ(q.value(0, "MOMENTO").toDateTime().time(), QTime(0, 30, 0));
    // The fixed value keeps its trailing zero because it reads back as text, not as a double.
    EXPECT_EQ(q.value(0, "VALOR").toString(), "-1234.50");
    EXPECT_EQ(q.value(0, "OBS").toString(), memo);
    EXPECT_FALSE(q.isNull(2, q.fieldIndex("NOME")));
    EXPECT_EQ(q.value(2, "NOME").toString(), "");
    EXPECT_EQ(q.value(2, "ATIVO"), QVariant(false));
    EXPECT_EQ(q.value(2, "I4").toLongLong(), 0);

    // Edit, save and load again.
    ASSERT_TRUE(q.setValue(1, "NOME", QString::fromUtf8("Ângela")));
    // An invalid QVariant sets the field to NULL.
    ASSERT_TRUE(q.setValue(0, "NOME", QVariant()));
    // With row 2 gone, the reload has two rows: row 0 with NOME now NULL and row 1 with the new
    // name.
    q.removeRow(2);
    ASSERT_TRUE(q.saveToFile(path));
    DataPacket r;
    ASSERT_TRUE(r.loadFromFile(path));
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_TRUE(r.isNull(0, 0));
    EXPECT_EQ(r.value(1, "NOME").toString(), QString::fromUtf8("Ângela"));
    EXPECT_EQ(r.value(0, "I8").toLongLong(), Q_INT64_C(9000000000123));

    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"TODOS.XML"});
}

// Each refused setValue returns false, sets an error and leaves the field NULL; the later calls
// show that padded integers and dd/MM/yyyy dates are accepted.
TEST(DataPacketFile, ValuesThatDoNotFitTheFieldAreRefused)
{
    DataPacket p({FieldDef::integer("N"), FieldDef::boolean("B"), FieldDef::of("D", "date"),
                  FieldDef::of("V", "fixed", 10)});
    p.appendRow();
    EXPECT_FALSE(p.setValue(0, "N", "12a"));
    EXPECT_FALSE(p.setValue(0, "N", 1.5));
    EXPECT_FALSE(p.setValue(0, "B", "talvez"));
    EXPECT_FALSE(p.setValue(0, "D", "31/02/2013"));
    // A comma decimal separator is not accepted for fixed fields.
    EXPECT_FALSE(p.setValue(0, "V", "1,50"));
    EXPECT_FALSE(p.setValue(0, "NAOEXISTE", 1));
    EXPECT_FALSE(p.errorString().isEmpty());
    for (int c = 0; c < p.fieldCount(); ++c)
        EXPECT_TRUE(p.isNull(0, c));
    EXPECT_TRUE(p.setValue(0, "N", " 007 "));
    EXPECT_EQ(p.value(0, "N").toLongLong(), 7);
    EXPECT_TRUE(p.setValue(0, "D", "31/12/2013"));
    EXPECT_EQ(p.value(0, "D").toDate(), QDate(2013, 12, 31));
}

// The same name, with accents, an en dash and curly quotes, is fed in several encodings and must
// read back identically.
TEST(DataPacketFile, EncodingsOfFilesInTheWild)
{
    const QString name = QString::fromUtf8("São João – “Ação”");
    const QByteArray body =
        "  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" "
        "fieldtype=\"string\" WIDTH=\"40\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"";
    const QByteArray tail = "\"/></ROWDATA></DATAPACKET>";
    const QByteArray cp = tcerj::datapacket::encodeWindows1252(name);
    const struct {
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {"utf-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + body +
                               name.toUtf8() + tail},
        {"utf-8 undeclared",
         "<?xml version=\"1.0\" standalone=\"yes\"?>" + body + name.toUtf8() + tail},
        {"utf-8 with BOM", "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + body + name.toUtf8() + tail},
        {"cp1252 undeclared", "<?xml version=\"1.0\" standalone=\"yes\"?>" + body + cp + tail},
        {"cp1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + body + cp + tail},
        {"iso-8859-1 declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body + cp + tail},
        {"no declaration at all", body.trimmed() + cp + tail},
    };
    // Undeclared non-UTF-8 bytes must be read as Windows-1252, and so must bytes declared
    // ISO-8859-1: the en dash and curly quotes lie outside ISO-8859-1, so that case passes only if
    // the bytes are decoded as Windows-1252.
    for (const auto &c : cases) {
        DataPacket p;
        // The second argument is the name that error messages carry.
        ASSERT_TRUE(p.loadFromData(c.bytes, "X.XML")) << c.label << ": " << s(p.errorString());
        ASSERT_EQ(p.rowCount(), 1) << c.label;
        EXPECT_EQ(p.value(0, 0).toString(), name) << c.label;
    }
}

TEST(DataPacketFile, BrokenFilesGiveAClearErrorAndAreLeftAlone)
{
    QTemporaryDir dir;
    DataPacket good({FieldDef::text("ANO", 4), FieldDef::text("CODIGO", 30)});
    good.appendRow({{"ANO", "2013"}, {"CODIGO", "1.1.1"}});
    // The good table's own XML is cut short below to make a truncated file.
    const QByteArray xml = good.toXml();

    // Each broken input is written to disk and paired with a phrase its error must contain.
    // CORTADO.CDS begins with the same four bytes BinaryBuilder writes first, so it is taken as
    // binary and reported incomplete, while VALOR.XML must quote the bad value.
    const struct {
        const char *file;
        QByteArray bytes;
        const char *expected;
    } cases[] = {
        {"VAZIO.XML", QByteArray(), "está vazio"},
        {"BRANCO.XML", "  \r\n ", "está vazio"},
        {"TEXTO.XML", "isto não é um datapacket", "não é um pacote de dados"},
        {"OUTRO.XML", "<?xml version=\"1.0\"?><html><body/></html>", "DATAPACKET"},
        {"SEMMETA.XML", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>", "METADATA"},
        {"CORTADO.XML", xml.left(xml.size() - 30), "não é um pacote de dados"},
        {"CORTADO.CDS", QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\x18\x00", 10), "incompleto"},
        {"VALOR.XML",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" "
         "fieldtype=\"i4\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW N=\"doze\"/></ROWDATA></DATAPACKET>",
         "doze"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.file));
        writeAll(path, c.bytes);
        // Starting from a copy of the one-row table shows that a failed load keeps the old rows,
        // and the file bytes are compared to prove the load left the file untouched.
        DataPacket p = good;
        EXPECT_FALSE(p.loadFromFile(path)) << c.file;
        EXPECT_TRUE(p.errorString().contains(QLatin1String(c.file))) << s(p.errorString());
        EXPECT_TRUE(p.errorString().contains(QString::fromUtf8(c.expected))) << s(p.errorString());
        EXPECT_EQ(readAll(path), c.bytes) << c.file;
        EXPECT_EQ(p.rowCount(), 1) << "a failed load keeps the table as it was";
    }

    const QString missing = dir.filePath("NAOEXISTE.XML");
    DataPacket p;
    EXPECT_FALSE(p.loadFromFile(missing));
    EXPECT_TRUE(p.errorString().contains("NAOEXISTE.XML"));
}

TEST(DataPacketFile, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PLANO_CONTAS_RJ.XML");
    DataPacket p({FieldDef::text("CODIGO", 30)});
    p.appendRow({{"CODIGO", "1"}});
    ASSERT_TRUE(p.saveToFile(path));
    const QByteArray before = readAll(path);

    // A folder in the way of the target: the save fails and names the file.
    const QString blocked = dir.filePath("BLOQUEADO.XML");
    // A directory with the target's name blocks the save; the later call fails because the parent
    // folders do not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir("BLOQUEADO.XML"));
    EXPECT_FALSE(p.saveToFile(blocked));
    EXPECT_TRUE(p.errorString().contains("BLOQUEADO.XML")) << s(p.errorString());
    EXPECT_FALSE(p.saveToFile(dir.filePath("SEM/PASTA/X.XML")));

    // The earlier file keeps its bytes, and QDir::Files lists neither the blocking directory nor
    // any leftover temporary file.
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"PLANO_CONTAS_RJ.XML"});
}

namespace {

// Little builder of the binary form, for value encodings no sample carries.
struct BinaryBuilder {
    // fields collects the field descriptors and records the raw record bytes; the two counts go
    // into the header.
    QByteArray fields, records;
    int fieldCount = 0, recordCount = 0;

    // Writes v in little-endian order into exactly sizeof(T) bytes, whatever the host's byte
    // order.
    template <typename T> static QByteArray le(T v)
    {
        QByteArray b(sizeof(T), 0);
        qToLittleEndian(v, b.data());
        return b;
    }
    // A descriptor is the name length as one byte, the name, then size, type, a zero word and the
    // property count as 16-bit words, followed by the raw property bytes; a name longer than 255
    // bytes would not fit the length byte.
    void field(const QByteArray &name, quint16 size, quint16 type, QByteArray props = {},
               quint16 nprops = 0)
    {
        fields += char(name.size()) + name + le<quint16>(size) + le<quint16>(type) +
                  le<quint16>(0) + le<quint16>(nprops) + props;
        ++fieldCount;
    }
    void record(const QByteArray &statusAndValues)
    {
        records += statusAndValues;
        ++recordCount;
    }
    // The field list ends with a zero word. The fixed header is 4+4+4+2+4+4+2 = 24 bytes, so its
    // last word holds 24 plus the field list size, the offset where the records begin.
    QByteArray build() const
    {
        const QByteArray body = fields + le<quint16>(0);
        return QByteArray("\x96\x19\xE0\xBD", 4) + le<qint32>(1) + le<qint32>(24) +
               le<quint16>(fieldCount) + le<qint32>(recordCount) + le<qint32>(3) +
               le<quint16>(24 + body.size()) + body + records;
    }
};

} // namespace

TEST(DataPacketFile, BinaryValueEncodings)
{
    BinaryBuilder b;
    b.field("I2", 2, 1);
    b.field("ATIVO", 2, 3);
    b.field("R8", 8, 4);
    b.field("DIA", 4, 6);
    b.field("MOMENTO", 8, 8);
    b.field("HORA", 4, 7);
    b.field("VALOR", 34, 5);
    b.field("OBS", 4, 0x4B, QByteArray("\x07SUBTYPE\x02\x00\x49\x00\x05\x00Text\x00", 19), 1);
    // These doubles are copied byte for byte with memcpy, in host order.
    double r8 = -2.5, ts = 62927370303000.0;
    QByteArray bcd(34, 0);
    bcd[0] = 6;          // six digits
    bcd[1] = char(0x82); // negative, two places
    bcd[2] = 0x01;
    bcd[3] = 0x23;
    bcd[4] = 0x45; // 012345 -> -123.45
    const QByteArray memo = tcerj::datapacket::encodeWindows1252(QString::fromUtf8("ação\r\nfim"));
    // The record opens with one zero byte and two more zero bytes, which the second record sets to
    // 0x55 to make every field NULL, then the values in field order; the eight zero bytes reserve
    // the R8 slot that memcpy overwrites.
    QByteArray rec = QByteArray(1, 0) + QByteArray(2, 0) + BinaryBuilder::le<qint16>(-300) +
                     BinaryBuilder::le<quint16>(1) + BinaryBuilder::le<quint64>(0);
    std::memcpy(rec.data() + rec.size() - 8, &r8, 8);
    // DIA is written as the 32-bit integer 725627, which must read back as 13 September 1987.
    rec += BinaryBuilder::le<qint32>(725627);
    QByteArray tsBytes(8, 0);
    std::memcpy(tsBytes.data(), &ts, 8);
    // HORA is milliseconds since midnight: (46800 + 840 + 15) × 1000 + 16 = 47655016 for
    // 13:14:15.016. The memo is a 32-bit byte length followed by its Windows-1252 bytes.
    rec += tsBytes + BinaryBuilder::le<qint32>((13 * 3600 + 14 * 60 + 15) * 1000 + 16) + bcd +
           BinaryBuilder::le<qint32>(memo.size()) + memo;
    b.record(rec);
    // Second record: everything NULL (status 1 for all eight fields).
    b.record(QByteArray(1, 0) + QByteArray("\x55\x55", 2));

    DataPacket p;
    ASSERT_TRUE(p.loadFromData(b.build(), "T.CDS")) << s(p.errorString());
    ASSERT_EQ(p.rowCount(), 2);
    // Field type code 1 must map to the i2 type name.
    EXPECT_EQ(p.field(0).type, "i2");
    EXPECT_EQ(p.value(0, "I2").toLongLong(), -300);
    EXPECT_EQ(p.value(0, "ATIVO"), QVariant(true));
    EXPECT_EQ(p.value(0, "R8").toDouble(), -2.5);
    EXPECT_EQ(p.value(0, "DIA").toDate(), QDate(1987, 9, 13));
    EXPECT_EQ(p.value(0, "MOMENTO").toDateTime(),
              QDateTime(QDate(1995, 2, 2), QTime(1, 5, 3), Qt::UTC));
    EXPECT_EQ(p.value(0, "HORA").toTime(), QTime(13, 14, 15, 16));
    EXPECT_EQ(p.value(0, "VALOR").toString(), "-123.45");
    EXPECT_EQ(p.value(0, "OBS").toString(), QString::fromUtf8("ação\r\nfim"));
    for (int c = 0; c < p.fieldCount(); ++c)
        EXPECT_TRUE(p.isNull(1, c)) << c;

    // Cut short at every length: an error, never a crash or a partial table.
    const QByteArray whole = b.build();
    // Every prefix from the four leading bytes up to one byte short of the whole must fail, and
    // the error must name the source.
    for (int n = 4; n < whole.size(); ++n) {
        DataPacket cut;
        EXPECT_FALSE(cut.loadFromData(whole.left(n), "T.CDS")) << n;
        EXPECT_TRUE(cut.errorString().contains("T.CDS"));
    }
}

// locate takes semicolon-separated field names, whose case is ignored, and one value per field; it
// returns a row index in the current view, or -1.
TEST(DataPacketTable, LocateByKeyFieldsUsesTheViewAndFollowsEdits)
{
    DataPacket p({FieldDef::text("ANO", 4), FieldDef::text("CODIGO", 30),
                  FieldDef::text("FONCODIGO2", 5), FieldDef::text("TIPO", 1),
                  FieldDef::integer("SEQ")});
    const QList<QStringList> rows{
        {"2013", "1.1.1", "", "0", "1"},    {"2013", "1.1.19", "00", "1", "2"},
        {"2013", "1.1.19", "01", "1", "3"}, {"2012", "1.1.19", "00", "1", "4"},
        {"2013", "1.1.19", "00", "1", "5"}, {"2013", "a.b", "", "1", "6"}};
    for (const QStringList &r : rows) {
        // An empty FONCODIGO2 in the list becomes a NULL value; appendRow returns the new row's
        // index, which must be zero or more.
        ASSERT_GE(p.appendRow({{"ANO", r[0]},
                               {"CODIGO", r[1]},
                               {"FONCODIGO2", r[2].isEmpty() ? QVariant() : r[2]},
                               {"TIPO", r[3]},
                               {"SEQ", r[4]}}),
                  0);
    }
    // Maps a row to its SEQ, letting -1 through so a failed lookup shows as -1.
    auto seqAt = [&](int row) { return row < 0 ? -1 : int(p.value(row, "SEQ").toLongLong()); };

    EXPECT_EQ(seqAt(p.locate("ANO;CODIGO", {"2013", "1.1.19"})), 2); // the first of three
    EXPECT_EQ(seqAt(p.locate("ano;codigo;foncodigo2", {"2013", "1.1.19", "01"})), 3);
    EXPECT_EQ(seqAt(p.locate("ANO;CODIGO;FONCODIGO2", {"2012", "1.1.19", "00"})), 4);
    EXPECT_EQ(p.locate("ANO;CODIGO;FONCODIGO2", {"2013", "1.1.19", "02"}), -1);
    EXPECT_EQ(p.locate("ANO;CODIGO", {"2013", "A.B"}), -1); // values are case sensitive
    EXPECT_EQ(seqAt(p.locate("ANO;CODIGO", {"2013", "A.B"}, true)), 6);
    EXPECT_EQ(p.locate("ANO;CODIGO", {"2013", "1.1.19 "}), -1); // whole values only
    EXPECT_EQ(seqAt(p.locate("ANO;CODIGO;FONCODIGO2", {"2013", "1.1.1", QVariant()})),
              1);                                                            // NULL matches NULL
    EXPECT_EQ(p.locate("ANO;CODIGO;FONCODIGO2", {"2013", "1.1.1", ""}), -1); // "" is not NULL
    EXPECT_EQ(seqAt(p.locate("SEQ", {"0005"})), 5); // converted to the field
    // An unknown field name gives -1 and an error that names it.
    EXPECT_EQ(p.locate("ANO;NADA", {"2013", "x"}), -1);
    EXPECT_TRUE(p.errorString().contains("NADA"));

    // The filter hides rows from lookups.
    ASSERT_TRUE(p.setFilter(" TIPO = '1' "));
    EXPECT_EQ(p.rowCount(), 5);
    EXPECT_EQ(p.locate("ANO;CODIGO", {"2013", "1.1.1"}), -1);
    // Only the SEQ 2 and SEQ 5 rows have ANO 2013 and FONCODIGO2 00, so the view holds two rows
    // and SEQ 2 comes first.
    ASSERT_TRUE(p.setFilter(" ANO = '2013' and FONCODIGO2 = '00'"));
    EXPECT_EQ(seqAt(p.locate("CODIGO", {"1.1.19"})), 2);

    // Edits and appends keep the index right.
    const int row = p.locate("CODIGO", {"1.1.19"});
    // The edited row still passes the filter, since only CODIGO changed; the next 1.1.19 in view
    // is SEQ 5.
    ASSERT_TRUE(p.setValue(row, "CODIGO", "9.9.9"));
    EXPECT_EQ(seqAt(p.locate("CODIGO", {"1.1.19"})), 5);
    EXPECT_EQ(seqAt(p.locate("CODIGO", {"9.9.9"})), 2);
    EXPECT_EQ(p.rowCount(), 2); // the edited row stays in view
    // The new row has a NULL ANO and so fails the filter, yet locate still finds it: appended rows
    // stay in the view.
    const int added = p.appendRow();
    ASSERT_TRUE(p.setValue(added, "CODIGO", "7.7"));
    ASSERT_TRUE(p.setValue(added, "SEQ", 7));
    EXPECT_EQ(seqAt(p.locate("CODIGO", {"7.7"})), 7);
    p.removeRow(p.locate("CODIGO", {"9.9.9"}));
    EXPECT_EQ(p.locate("CODIGO", {"9.9.9"}), -1);
    EXPECT_EQ(seqAt(p.locate("CODIGO", {"7.7"})), 7);
    // Six original rows, one removed and one added, leave six once the filter is cleared.
    p.clearFilter();
    EXPECT_EQ(p.rowCount(), 6);
    EXPECT_EQ(seqAt(p.locate("ANO;CODIGO;FONCODIGO2", {"2013", "1.1.19", "01"})), 3);
}

TEST(DataPacketTable, SortAscendingAndDescendingWithNulls)
{
    DataPacket p(
        {FieldDef::text("CODIGO", 10), FieldDef::integer("SEQ"), FieldDef::of("DIA", "date")});
    p.appendRow({{"CODIGO", "b"}, {"SEQ", 10}, {"DIA", QDate(2013, 1, 2)}});
    p.appendRow({{"CODIGO", "A"}, {"SEQ", 9}});
    p.appendRow({{"SEQ", 100}, {"DIA", QDate(2012, 5, 1)}});
    p.appendRow({{"CODIGO", "a"}, {"SEQ", 2}, {"DIA", QDate(2013, 1, 1)}});
    // Collects a column's text in view order, with - standing for NULL.
    auto column = [&](const QString &f) {
        QStringList out;
        for (int r = 0; r < p.rowCount(); ++r)
            out << (p.isNull(r, p.fieldIndex(f)) ? QStringLiteral("-") : p.text(r, f));
        return out;
    };
    ASSERT_TRUE(p.sort("seq"));
    EXPECT_EQ(column("SEQ"), (QStringList{"2", "9", "10", "100"})); // numbers, not texts
    // Ascending text puts NULL first and uppercase A before a; descending reverses it all, NULL
    // last.
    ASSERT_TRUE(p.sort("CODIGO"));
    EXPECT_EQ(column("CODIGO"), (QStringList{"-", "A", "a", "b"}));
    ASSERT_TRUE(p.sort("CODIGO", Qt::DescendingOrder));
    EXPECT_EQ(column("CODIGO"), (QStringList{"b", "a", "A", "-"}));
    // text() shows dates as dd/MM/yyyy and the dateless row sorts first; the b row, dated
    // 02/01/2013, ends last at index 3.
    ASSERT_TRUE(p.sort("DIA"));
    EXPECT_EQ(column("DIA"), (QStringList{"-", "01/05/2012", "01/01/2013", "02/01/2013"}));
    EXPECT_EQ(p.locate("CODIGO", {"b"}), 3); // lookups follow the new order
    EXPECT_FALSE(p.sort("NADA"));
}
