#pragma once

// The program's report engine. A report is declared as data (paper, bands,
// items, groups, sums), laid out into pages of positioned items in
// millimetres (layOut), and only then painted on a printer, a PDF or a
// preview (ReportPainter.h). Tests look at the laid-out pages, not at pixels.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace tcerj::report {

// One row of report data: field name -> value (text, number, QDate, blob,
// Cents).
using Row = QVariantMap;

// An amount of money in whole cents. In a row it is summed and formatted
// exactly, never through a binary double; toDouble() and toString() of the
// QVariant still give the amount in reais ("1234.56").
struct Cents {
    qint64 value = 0;
};
inline QVariant centsValue(qint64 cents)
{
    return QVariant::fromValue(Cents{cents});
}

// Fonts are chosen by kind so the output looks the same on every machine:
// the engine maps them to families with full Portuguese coverage.
struct Font {
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool mono = false; // the typewriter face of text listings
};

enum class Wrap { None, Words, Characters };

// The smallest size (points) a text that does not fit is shrunk to.
constexpr double minimumFontSize = 5;

// How a value becomes text.
enum class Format {
    Plain,   // as it is (numbers without grouping, dates dd/mm/yyyy)
    Picture, // number picture: "#,0.00;-#,0.00", "#,0.00;(#,0.00)", "000"
    Mask,    // FormataMascara picture: "###.###.##0,00"
    Date,    // date picture: "dd/mm/yyyy"
};

// Values the engine fills in itself.
enum class System {
    None,
    PageNumber,  // "3"
    PageCount,   // "12"
    PageOfCount, // "Página 3 de 12"
    PrintDate,   // "dd/mm/yyyy"
};

enum class SumScope {
    Group,   // rows of the current value of `group` (index into Report::groups)
    Report,  // rows printed so far (in a page footer: the running total)
    Page,    // rows that started on this page
    SubList, // rows of the sub-list being printed
};

struct Sum {
    QString field;
    SumScope scope = SumScope::Report;
    int group = 0;
};

struct Item {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QRectF rect; // mm, relative to the band's top-left corner

    // Text: the system value when set, else the sum, else the computed
    // value, else the field of the row, else the static text.
    QString text;
    QString field;
    std::function<QVariant(const Row &)> value;
    std::optional<Sum> sum;
    System system = System::None;
    Format format = Format::Plain;
    QString picture;
    QString prefix; // put before the formatted value ("TOTAL / TRANSPORTE " ...)

    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Wrap wrap = Wrap::None;
    bool stretch = false; // grows with its text; the band grows with it
    // A text of one line wider than its rect is printed in a smaller size,
    // down to minimumFontSize, rather than running out of its rect.
    bool shrink = true;

    // An item placed under a stretching one moves down with it: its y is
    // then taken from the bottom of the item named here.
    QString id;
    QString below;

    // Lines and boxes.
    double pen = 0.2; // mm
    bool filled = false;
    QColor fill = QColor(235, 235, 235);

    // Images: the bytes of a picture, or a field that holds them (a blob).
    QByteArray image;

    bool visible = true;
};

struct Band {
    double height = 0; // mm; stretching items make it taller
    std::vector<Item> items;
    bool visible = true;
    bool empty() const { return !visible || (height <= 0 && items.empty()); }
};

struct Group {
    QString field; // a new group starts when this value changes
    Band header;
    Band footer;
    bool newPage = false;         // each group starts on a new page
    bool resetPageNumber = false; // page numbers and count restart with it
    bool reprintHeader = false;   // header repeated on pages the group continues on
};

// A list printed under each detail row (the four lists of an account).
struct SubList {
    std::function<std::vector<Row>(const Row &master)> rows;
    Band header;
    Band detail;
    Band footer;
    bool printWhenEmpty = true; // header and footer even without rows
};

enum class Paper { A4, Carta };
// Without rows: the blank form (page header, title, the groups' headers and
// footers, the summary with sums of zero, page footer), one empty page, or
// one page with the engine's no-data message.
enum class NoData { Form, BlankPage, MessagePage };

struct Report {
    QString name; // document name (PDF title, preview caption)
    Paper paper = Paper::A4;
    bool landscape = false;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35}; // mm

    Band pageHeader;           // top of every page
    Band title;                // once, under the first page header
    std::vector<Group> groups; // outermost first
    Band detail;
    std::vector<SubList> subLists;
    Band summary;    // once, after the last row
    Band pageFooter; // bottom of every page

    std::vector<Row> rows;
    NoData noData = NoData::Form;
    Row formRow; // the values the blank form prints (texts not read from data)
    QDate printDate = QDate::currentDate();
};

// Text shown on the page of a report without rows when it asks for one.
inline QString noDataMessage()
{
    return QStringLiteral("Nenhum registro encontrado.");
}

// --- laid-out pages ----------------------------------------------------------

struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QRectF rect; // mm from the paper's top-left corner
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    double pen = 0.2;
    bool filled = false;
    QColor fill;
    QImage image;
    System system = System::None; // filled in once the page count is known
};

struct Page {
    std::vector<PageItem> items;
    // The texts of the page, top to bottom and left to right.
    QStringList texts() const;
    bool contains(const QString &text) const; // a text item holds `text`
};

struct Document {
    QString name;
    Paper paper = Paper::A4;
    bool landscape = false;
    QSizeF size; // mm
    std::vector<Page> pages;
};

// Lays the whole report out and keeps every page (the preview, the tests).
Document layOut(const Report &report);

// Lays a report out one page at a time: each page goes to the sink as soon
// as it is complete, numbered, and the layout keeps none, so memory does not
// grow with the pages (a PDF or a printer takes them as they come). A report
// that prints its page count ("Página 3 de 12") is laid out twice: first
// only to count the pages of each section, keeping nothing. The pages are
// those layOut gives.
class PageLayout {
public:
    // Takes a finished page; false stops the layout (the device failed).
    using Sink = std::function<bool(Page &&page)>;

    explicit PageLayout(const Report &report);
    // The number of pages handed over, or -1 when the sink stopped the layout.
    int run(const Sink &sink);
    // Pages laid out and not handed over yet: none or the one being laid out.
    std::size_t pagesHeld() const { return held_; }

private:
    const Report &report_;
    std::size_t held_ = 0;
};

// --- checks on laid-out pages -------------------------------------------------

// The box (mm) the text of a text item takes when painted: its width and
// height measured with the painter's font, placed in the item's rect by its
// alignment. Empty for an item without text.
QRectF drawnTextRect(const PageItem &item);

// Texts of a page that cannot be read as laid out: two drawn texts meet, or a
// text runs out of its own rect onto the rect of another text or across a
// rule (a vertical line or a side of a box).
struct Overlap {
    int page = 0; // from 1
    QString text;
    QString other; // the other text; empty for a rule
    QRectF drawn;  // of `text`, mm
    QRectF rect;   // of `text`, mm
    QRectF otherRect;
    QString describe() const;
};
std::vector<Overlap> overlappingTexts(const Document &document);

// --- value formatting ----------------------------------------------------------

// A number after a picture of sections "positive;negative;zero" made of '0'
// (digit), '#' (optional digit), ',' (thousands grouping), '.' (decimal
// point) and literal characters, written with the Brazilian separators.
QString formatPicture(const QString &picture, double value);
// The same for an exact decimal written with '.' or ',' ("-1234.56"); empty
// when the text is not a decimal number.
QString formatPicture(const QString &picture, const QString &decimal);
// A date after a picture of dd, mm, yyyy (yy) and literal characters.
QString formatDate(const QString &picture, const QDate &date);
// The text of a value after an item's format.
QString formatValue(const QVariant &value, Format format, const QString &picture);

// The families the engine draws with (DejaVu, then common fallbacks).
QFont qFont(const Font &font);
// The paper size in mm for the orientation.
QSizeF paperSize(Paper paper, bool landscape);

// --- building blocks -----------------------------------------------------------

inline Item text(QRectF rect, const QString &t, Font f = {},
                 Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    Item i;
    i.rect = rect;
    i.text = t;
    i.font = f;
    i.align = a;
    return i;
}
inline Item field(QRectF rect, const QString &name, Font f = {},
                  Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    Item i = text(rect, QString(), f, a);
    i.field = name;
    return i;
}
inline Item memo(QRectF rect, const QString &name, Font f = {}, Wrap wrap = Wrap::Words)
{
    Item i = field(rect, name, f, Qt::AlignLeft | Qt::AlignTop);
    i.wrap = wrap;
    i.stretch = true;
    return i;
}
inline Item line(QRectF rect, double pen = 0.2)
{
    Item i;
    i.kind = Item::Kind::Line;
    i.rect = rect;
    i.pen = pen;
    return i;
}
inline Item box(QRectF rect, double pen = 0.2)
{
    Item i = line(rect, pen);
    i.kind = Item::Kind::Box;
    return i;
}
inline Item systemValue(QRectF rect, System s, Font f = {},
                        Qt::Alignment a = Qt::AlignRight | Qt::AlignVCenter)
{
    Item i = text(rect, QString(), f, a);
    i.system = s;
    return i;
}

// One signature block: a rule, the name, the post and the CPF, centred, and
// the caption the layout gives under them.
struct Signature {
    bool shown = false;
    QString name;
    QString post;
    QString cpf;
    QString caption;
};
// The three blocks (left, centre, right) side by side across `width` mm;
// hidden blocks leave their place empty. Height: signatureBandHeight.
Band signatureBand(const Signature &left, const Signature &centre, const Signature &right,
                   double width);
constexpr double signatureBandHeight = 24;

} // namespace tcerj::report

Q_DECLARE_METATYPE(tcerj::report::Cents)
