/*
 * Turns a Report description into pages of items positioned in millimetres. Engine walks the rows
 * once, detecting group changes by field value. It lays each band out against a row, resolving
 * fields, sums, wrapped or shrunk text and images, then places it at a vertical cursor, breaking
 * pages or splitting a stretched text across them. layOut keeps every page and fills in page
 * numbers at the end. PageLayout::run first counts pages per section when a band prints the count,
 * then streams each finished page to a sink. The file also formats values by pictures, masks and
 * dates, and reports texts on a laid-out page that overlap each other or cross vertical rules.
 */
#include "util/report/Report.h"

#include "util/Texto.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace tcerj::report {

namespace {

// Tolerance in mm for comparing heights and positions, so that a band that fits exactly is not
// pushed to the next page by rounding.
constexpr double eps = 0.001;
// Text is measured on an image of this resolution; without hinting the
// widths scale linearly to any printer or PDF resolution.
constexpr double metricsDpi = 600;

QImage &metricsDevice()
{
    // Built once, on the first call; the 1x1 image only serves as a paint device reporting 600
    // dpi, which is 600 / 0.0254, about 23622 dots per metre.
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(metricsDpi / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return device;
}

double toMm(double devicePixels)
{
    // For example, 600 device pixels are 25.4 mm.
    return devicePixels * 25.4 / metricsDpi;
}
double toPixels(double mm)
{
    return mm * metricsDpi / 25.4;
}

// The font and its metrics of each kind of font, made once per thread: a
// report measures thousands of texts in a handful of fonts.
struct Measured {
    QFont font;
    QFontMetricsF metrics;
};
const Measured &measured(const Font &f)
{
    // The key covers all four attributes of Font, so two fonts share an entry only when they agree
    // on all of them. Entries of a std::map are never moved by later insertions, so the returned
    // reference stays valid for the life of the thread.
    thread_local std::map<std::tuple<double, bool, bool, bool>, Measured> made;
    const auto key = std::make_tuple(f.size, f.bold, f.italic, f.mono);
    auto it = made.find(key);
    if (it == made.end()) {
        const QFont font = qFont(f);
        it = made.emplace(key, Measured{font, QFontMetricsF(font, &metricsDevice())}).first;
    }
    return it->second;
}

double lineHeight(const Font &f)
{
    // Line spacing in mm; wrapped and stretched texts give each of their lines this height.
    return toMm(measured(f).metrics.lineSpacing());
}

double textWidth(const QString &text, const Font &f)
{
    return toMm(measured(f).metrics.horizontalAdvance(text));
}

// The font, made smaller when the text is wider than `width` mm, down to
// minimumFontSize.
Font fitting(QString text, Font f, double width)
{
    // Trailing blanks print nothing, so they are not measured.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    double needed = textWidth(text, f);
    // A text that already fits, or a font already at the floor, is returned unchanged.
    if (needed <= width || f.size <= minimumFontSize)
        return f;
    // Widths scale with the size (no hinting); a step or two of a tenth of
    // a point corrects the rounding.
    f.size = std::max(minimumFontSize, std::floor(f.size * width / needed * 10) / 10);
    while (f.size > minimumFontSize && textWidth(text, f) > width)
        f.size = std::max(minimumFontSize, f.size - 0.1);
    return f;
}

// The text broken into lines that fit `width` mm: at line breaks always, and
// at words or anywhere when the item wraps.
QStringList breakLines(QString text, const Font &f, double width, Wrap wrap)
{
    // CRLF is replaced first so that it becomes one break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    // Without wrapping, each paragraph is one line, however wide.
    if (wrap == Wrap::None)
        return paragraphs;
    const QFont &font = measured(f).font;
    QTextOption option;
    // Words falls back to breaking inside a word when the word alone is wider than the line.
    option.setWrapMode(wrap == Wrap::Words ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                           : QTextOption::WrapAnywhere);
    QStringList lines;
    for (const QString &p : paragraphs) {
        // An empty paragraph still takes a line, so blank lines keep their height.
        if (p.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(p, font, &metricsDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // Lines are measured on the 600 dpi device, so the width in mm is converted to its
            // pixels.
            l.setLineWidth(toPixels(width));
            QString piece = p.mid(l.textStart(), l.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

// The running total of a field: exact, in cents, while only amounts of money
// are added to it; a number as soon as anything else is.
struct Total {
    double number = 0;
    qint64 cents = 0;
    bool onlyCents = true;

    void add(const QVariant &v)
    {
        // Cents are added as exact integers; any other value goes into the double and marks the
        // total as mixed for good.
        if (v.metaType() == QMetaType::fromType<Cents>()) {
            cents += v.value<Cents>().value;
        } else {
            number += v.toDouble();
            onlyCents = false;
        }
    }
    QVariant value() const
    {
        // For example, 150 cents plus 2.5 gives 2.5 + 150 / 100 = 4.0 as a plain number. An empty
        // total gives centsValue(0).
        return onlyCents ? centsValue(cents) : QVariant(number + double(cents) / 100.0);
    }
};

// Amounts of money read as numbers or texts where a caller asks for them.
const bool centsConverters = [] {
    QMetaType::registerConverter<Cents, double>(
        [](const Cents &c) { return double(c.value) / 100.0; });
    QMetaType::registerConverter<Cents, QString>(
        [](const Cents &c) { return TextoCentavos(c.value); });
    return true;
}();

bool isNumber(const QVariant &v)
{
    // Only these types and Cents are summed or shown as numbers; a number held as a QString does
    // not count.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Cents>();
    }
}

// A band laid out on its own: items relative to its top.
struct Laid {
    double height = 0;
    std::vector<PageItem> items;
    // Set when any stretching text has more than one line, which lets place split the band between
    // lines.
    bool splittable = false; // holds lines of a stretching text
};

// Whether a band of the report prints the page count.
bool printsCount(const Band &band)
{
    // Used by PageLayout::run to decide whether the page count is needed before pages are
    // streamed.
    return std::any_of(band.items.begin(), band.items.end(), [](const Item &i) {
        return i.system == System::PageCount || i.system == System::PageOfCount;
    });
}
bool printsCount(const Report &r)
{
    // The page footer is included as well, since it is laid out on every page like the others.
    std::vector<const Band *> bands{&r.pageHeader, &r.title, &r.detail, &r.summary, &r.pageFooter};
    for (const Group &g : r.groups) {
        bands.push_back(&g.header);
        bands.push_back(&g.footer);
    }
    for (const SubList &s : r.subLists) {
        bands.push_back(&s.header);
        bands.push_back(&s.detail);
        bands.push_back(&s.footer);
    }
    return std::any_of(bands.begin(), bands.end(), [](const Band *b) { return printsCount(*b); });
}

// The texts the engine fills in on a page: its number and count within its
// section, the print date.
void fillSystemValues(Page &page, int number, int count, const QDate &printDate)
{
    for (PageItem &p : page.items) {
        switch (p.system) {
        // Items with no system value keep the text lay gave them.
        case System::None:
            break;
        case System::PageNumber:
            p.text = QString::number(number);
            break;
        case System::PageCount:
            p.text = QString::number(count);
            break;
        case System::PageOfCount:
            p.text = QStringLiteral("Página %1 de %2").arg(number).arg(count);
            break;
        case System::PrintDate:
            // Goes through formatDate's own picture, so "dd/mm/yyyy" becomes Qt's
            // "dd'/'MM'/'yyyy".
            p.text = formatDate(QStringLiteral("dd/mm/yyyy"), printDate);
            break;
        }
    }
}

// Per page, from the index of its section's first page: how many pages its
// section has.
std::vector<int> sectionSizes(const std::vector<int> &sections)
{
    // Equal indexes must be contiguous, which holds because sections_ only grows. For example,
    // {0,0,0,3,3} gives {3,3,3,2,2}.
    std::vector<int> sizes(sections.size());
    std::size_t i = 0;
    while (i < sections.size()) {
        std::size_t end = i + 1;
        while (end < sections.size() && sections[end] == sections[i])
            ++end;
        std::fill(sizes.begin() + std::ptrdiff_t(i), sizes.begin() + std::ptrdiff_t(end),
                  int(end - i));
        i = end;
    }
    return sizes;
}

// Lays out one report in a single run. It keeps a vertical cursor, the groups currently open, and
// the report, page, group and sub-list totals while walking the rows. run() is meant to be called
// once per instance.
class Engine {
public:
    enum class Mode {
        Keep,   // every page kept in the document, numbered at the end
        Count,  // pages counted per section; none kept, nothing placed on them
        Stream, // each page handed to the sink once finished, none kept
    };

    // The body ends above the bottom margin and the page footer. For example, on A4 with a 10 mm
    // bottom margin and a 5 mm footer, limit_ is 297 - 10 - 5 = 282.
    explicit Engine(const Report &r, Mode mode = Mode::Keep, PageLayout::Sink sink = {},
                    const std::vector<int> *counts = nullptr, std::size_t *held = nullptr)
        : r_(r), mode_(mode), sink_(std::move(sink)), counts_(counts), held_(held)
    {
        doc_.name = r.name;
        doc_.paper = r.paper;
        doc_.landscape = r.landscape;
        doc_.size = paperSize(r.paper, r.landscape);
        left_ = r.margins.left();
        width_ = doc_.size.width() - r.margins.left() - r.margins.right();
        limit_ = doc_.size.height() - r.margins.bottom() -
                 (r.pageFooter.empty() ? 0 : r.pageFooter.height);
        groupSums_.resize(r.groups.size());
    }

    Document run()
    {
        // With no rows, noData chooses between a blank page, a page carrying the message, and the
        // blank form below.
        if (r_.rows.empty()) {
            if (r_.noData == NoData::BlankPage) {
                beginPage();
                return finish();
            }
            if (r_.noData == NoData::MessagePage) {
                beginPage();
                PageItem m;
                m.rect = QRectF(left_, r_.margins.top(), width_, 10);
                m.text = noDataMessage();
                m.font.size = 10;
                m.align = Qt::AlignHCenter | Qt::AlignVCenter;
                doc_.pages.back().items.push_back(m);
                return finish();
            }
            // The blank form: the page header, the title, each group's
            // header and footer, the summary (sums of zero) and the page
            // footer, over an empty body; fields come from the form's row.
            const Row &form = r_.formRow;
            // row_ must be set before startPage, because the page header is laid out against it.
            row_ = &form;
            startPage();
            if (!r_.title.empty())
                place(lay(r_.title, form));
            for (const Group &g : r_.groups) {
                if (!g.header.empty())
                    place(lay(g.header, form));
            }
            // Footers close innermost first, in the same order used when there are rows.
            for (auto g = r_.groups.rbegin(); g != r_.groups.rend(); ++g) {
                if (!g->footer.empty())
                    place(lay(g->footer, form));
            }
            if (!r_.summary.empty())
                place(lay(r_.summary, form));
            finishPage();
            return finish();
        }

        // Set before the first page starts, so the page header and title read fields of the first
        // row.
        row_ = &r_.rows.front();
        startPage();
        if (!r_.title.empty())
            place(lay(r_.title, *row_));

        const Row *previous = nullptr;
        for (const Row &row : r_.rows) {
            if (stopped_)
                return finish();
            // Set to the index of the outermost group whose field differs from the previous row;
            // the group count means none changed. For example, with groups TIPO and UNIDADE, a
            // change of UNIDADE only gives 1 and closes and reopens UNIDADE. A change of TIPO
            // gives 0 and closes and reopens both.
            std::size_t changed = r_.groups.size();
            if (!previous) {
                changed = 0;
            } else {
                for (std::size_t g = 0; g < r_.groups.size(); ++g) {
                    if (row.value(r_.groups[g].field) != previous->value(r_.groups[g].field)) {
                        changed = g;
                        break;
                    }
                }
                // Counts down from the innermost group to `changed` inclusive, so inner footers
                // print before outer ones.
                for (std::size_t g = r_.groups.size(); g-- > changed;)
                    placeGroupFooter(g, *previous);
            }
            row_ = &row;
            // Laid out before the headers are opened, because openGroups keeps a header on the
            // same page as the start of this detail.
            Laid detail = lay(r_.detail, row);
            openGroups(changed, row, detail, !previous);
            // The sums and lastPlaced_ are updated only once, on the page where the detail begins,
            // so page sums and the page footer follow that page.
            place(detail, [this, &row] {
                addToSums(row);
                lastPlaced_ = &row;
            });
            for (const SubList &s : r_.subLists)
                placeSubList(s, row);
            previous = &row;
        }
        // After the last row, every group closes, innermost first, with the last row's fields.
        for (std::size_t g = r_.groups.size(); g-- > 0;)
            placeGroupFooter(g, *previous);
        if (!r_.summary.empty())
            place(lay(r_.summary, *previous));
        finishPage();
        return finish();
    }

private:
    // --- bands -------------------------------------------------------------

    QString textOf(const Item &item, const Row &row) const
    {
        QVariant v;
        // Precedence: a sum, then the item's value function, then its field, then its literal
        // text. The prefix is prepended in every case.
        if (item.sum)
            v = sumOf(*item.sum);
        else if (item.value)
            v = item.value(row);
        else if (!item.field.isEmpty())
            v = row.value(item.field);
        else
            return item.prefix + item.text;
        return item.prefix + formatValue(v, item.format, item.picture);
    }

    QVariant sumOf(const Sum &s) const
    {
        const QHash<QString, Total> *h = &reportSums_;
        switch (s.scope) {
        case SumScope::Group:
            // A group index out of range yields 0.0.
            if (s.group < 0 || std::size_t(s.group) >= groupSums_.size())
                return 0.0;
            h = &groupSums_[std::size_t(s.group)];
            break;
        case SumScope::Page:
            h = &pageSums_;
            break;
        case SumScope::SubList:
            h = &subSums_;
            break;
        case SumScope::Report:
            break;
        }
        const auto total = h->constFind(s.field);
        // A field that was never added to reads as 0.0, not as an invalid value, so it still
        // formats as a number.
        return total == h->constEnd() ? QVariant(0.0) : total->value();
    }

    Laid lay(const Band &band, const Row &row) const
    {
        Laid out;
        // An invisible band has height 0 and no items, so placing it moves nothing.
        if (!band.visible)
            return out;
        out.height = band.height;
        // Only items listed earlier can be followed with `below`, since an id is recorded after
        // its own item.
        QHash<QString, std::pair<double, double>> bottoms; // id -> (defined, actual)
        for (const Item &item : band.items) {
            if (!item.visible)
                continue;
            QRectF rc = item.rect;
            if (!item.below.isEmpty() && bottoms.contains(item.below)) {
                const auto [defined, actual] = bottoms.value(item.below);
                // The item keeps its defined gap to the item it follows. For example, a defined
                // bottom of 5 and an actual bottom of 13 put an item defined at 5.5 at 13.5.
                rc.moveTop(actual + (item.rect.top() - defined));
            }
            double height = rc.height();
            PageItem p;
            p.rect = rc;
            p.pen = item.pen;
            p.filled = item.filled;
            p.fill = item.fill;
            switch (item.kind) {
            case Item::Kind::Line:
                p.kind = PageItem::Kind::Line;
                out.items.push_back(p);
                break;
            case Item::Kind::Box:
                p.kind = PageItem::Kind::Box;
                out.items.push_back(p);
                break;
            case Item::Kind::Image: {
                const QByteArray bytes =
                    item.field.isEmpty() ? item.image : row.value(item.field).toByteArray();
                // Decoded once per report: the pages share the picture (the
                // logo of every page header), and a PDF embeds it once.
                auto cached = images_.constFind(bytes);
                // A picture that fails to decode is cached too, as a null image, and is skipped
                // below.
                if (cached == images_.constEnd())
                    cached = images_.insert(bytes, QImage::fromData(bytes));
                const QImage &image = *cached;
                if (image.isNull())
                    break;
                // Kept in proportion, centred in its box.
                QSizeF s = image.size();
                // For example, a 40x20 picture in a 30x30 box becomes 30x15, placed 7.5 mm down.
                s.scale(rc.size(), Qt::KeepAspectRatio);
                p.kind = PageItem::Kind::Image;
                p.rect = QRectF(rc.left() + (rc.width() - s.width()) / 2,
                                rc.top() + (rc.height() - s.height()) / 2, s.width(), s.height());
                p.image = image;
                out.items.push_back(p);
                break;
            }
            case Item::Kind::Text: {
                p.kind = PageItem::Kind::Text;
                p.font = item.font;
                p.align = item.align;
                // The text of a system value is filled in later, once page numbers and counts are
                // known.
                if (item.system != System::None) {
                    p.system = item.system;
                    out.items.push_back(p);
                    break;
                }
                const QString s = textOf(item, row);
                // A plain one-line text with no breaks and no stretch takes one item, with no line
                // measuring.
                if (item.wrap == Wrap::None && !item.stretch && !s.contains(QLatin1Char('\n')) &&
                    !s.contains(QLatin1Char('\r'))) {
                    p.text = s;
                    // The size a text is shrunk to moves nothing on the page.
                    if (item.shrink && mode_ != Mode::Count)
                        p.font = fitting(s, item.font, rc.width());
                    out.items.push_back(p);
                    break;
                }
                const QStringList lines = breakLines(s, item.font, rc.width(), item.wrap);
                const double lh = lineHeight(item.font);
                qsizetype n = lines.size();
                // Without stretch, only the lines that fit are kept, and at least one. For
                // example, a 10 mm box with 3.9 mm lines holds int(2.56) = 2 lines; the rest is
                // dropped.
                if (!item.stretch)
                    n = std::min<qsizetype>(
                        n, std::max<qsizetype>(1, qsizetype(rc.height() / lh + eps)));
                // Each line is centred vertically in its own line box, whatever the item's
                // vertical alignment.
                p.align = (item.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                for (qsizetype i = 0; i < n; ++i) {
                    p.rect = QRectF(rc.left(), rc.top() + i * lh, rc.width(), lh);
                    p.text = lines.at(i);
                    out.items.push_back(p);
                }
                if (item.stretch) {
                    // The item grows to its lines but never shrinks below its rect; a single line
                    // does not make the band splittable.
                    height = std::max(rc.height(), n * lh);
                    out.splittable = out.splittable || n > 1;
                }
                break;
            }
            }
            // Growth counts both the shift from `below` and the stretching. For example, an item
            // defined from 1 to 5 that now ends at 13 grows 8, so a 10.5 mm band becomes 18.5.
            const double growth = rc.top() + height - item.rect.bottom();
            if (growth > eps)
                out.height = std::max(out.height, band.height + growth);
            if (!item.id.isEmpty())
                bottoms.insert(item.id, {item.rect.bottom(), rc.top() + height});
        }
        return out;
    }

    // --- pages ---------------------------------------------------------------

    void put(const std::vector<PageItem> &items, double dy)
    {
        // Counting pages places nothing; only the cursor moves.
        if (mode_ == Mode::Count)
            return;
        for (PageItem p : items) {
            // Band items are relative to the band and the left margin, so each is shifted to the
            // page.
            p.rect.translate(left_, dy);
            doc_.pages.back().items.push_back(std::move(p));
        }
    }

    void beginPage()
    {
        doc_.pages.emplace_back();
        // Each page records the index of its section's first page; held_ reports how many pages
        // are waiting.
        sections_.push_back(sectionStart_);
        ++pages_;
        if (held_)
            *held_ = doc_.pages.size();
    }

    // Streaming: the finished page goes to the sink, numbered, and is not
    // kept. Counting: it is dropped.
    void handOver()
    {
        // In Keep mode pages stay in the document; otherwise at most one page is held at a time.
        if (mode_ == Mode::Keep || doc_.pages.empty())
            return;
        Page page = std::move(doc_.pages.back());
        doc_.pages.clear();
        if (held_)
            *held_ = 0;
        if (mode_ == Mode::Stream && !stopped_) {
            // The page number within its section: for a section starting at index 3, index 5 is
            // page 3. Without a counting pass, counts_ is empty and the count is 0.
            const int index = pages_ - 1;
            const int count = counts_ && std::size_t(index) < counts_->size()
                                  ? (*counts_)[std::size_t(index)]
                                  : 0;
            fillSystemValues(page, index - sections_.back() + 1, count, r_.printDate);
            // A sink that returns false stops the run; run() finishes at the next row, and further
            // pages are no longer handed over.
            if (!sink_(std::move(page)))
                stopped_ = true;
        }
    }

    void startPage()
    {
        beginPage();
        // Page sums restart on each page.
        pageSums_.clear();
        y_ = r_.margins.top();
        if (!r_.pageHeader.empty()) {
            const Laid h = lay(r_.pageHeader, *row_);
            put(h.items, y_);
            y_ += h.height;
        }
        // Headers of the groups still open are repeated under the page header when the group asks
        // for it.
        for (std::size_t g = 0; g < openGroups_; ++g) {
            if (r_.groups[g].reprintHeader && !r_.groups[g].header.empty()) {
                const Laid h = lay(r_.groups[g].header, *row_);
                put(h.items, y_);
                y_ += h.height;
            }
        }
        // Repeated headers do not count as body, so pageEmpty stays true until a band is placed
        // below them.
        bodyStart_ = y_;
    }

    void finishPage()
    {
        if (r_.pageFooter.empty())
            return;
        // Fields of the footer come from the last row printed on the page.
        const Laid f = lay(r_.pageFooter, lastPlaced_ ? *lastPlaced_ : *row_);
        // The footer sits at a fixed place above the bottom margin, whatever the cursor; limit_
        // keeps bands clear of it.
        put(f.items, doc_.size.height() - r_.margins.bottom() - r_.pageFooter.height);
    }

    void newPage(bool newSection = false)
    {
        finishPage();
        // The page is completed before it is handed over. The new section start is recorded before
        // startPage pushes it into sections_.
        handOver();
        if (newSection)
            sectionStart_ = pages_;
        startPage();
    }

    bool pageEmpty() const { return y_ <= bodyStart_ + eps; }

    // Places a band at the cursor: whole when it fits, else on the next page,
    // else (a stretching text taller than what is left) split line by line
    // across pages. `started` runs once, on the page where the band begins.
    void place(const Laid &band, const std::function<void()> &started = {})
    {
        // The band fits whole: it is placed at the cursor.
        if (band.height <= limit_ - y_ + eps) {
            if (started)
                started();
            put(band.items, y_);
            y_ += band.height;
            return;
        }
        // A band moves whole to a fresh page unless the page is already empty, or the band can
        // split and would not fit even on an empty page. An unsplittable band taller than an empty
        // page goes on to the splitting below.
        if (!pageEmpty() && (!band.splittable || band.height <= limit_ - bodyStart_ + eps)) {
            newPage();
            place(band, started);
            return;
        }
        std::vector<PageItem> rest = band.items;
        // Sorted by top, so later.front() below is the highest item left.
        std::stable_sort(rest.begin(), rest.end(), [](const PageItem &a, const PageItem &b) {
            return a.rect.top() < b.rect.top();
        });
        double offset = 0;
        bool begun = false;
        for (;;) {
            // The part of the band that fits on this page, in band coordinates. For example, with
            // y_ 250, limit 282 and offset 0, items ending within 32 mm of the band's top go here.
            const double cutoff = offset + (limit_ - y_);
            std::vector<PageItem> here, later;
            for (PageItem &p : rest)
                (p.rect.bottom() <= cutoff + eps ? here : later).push_back(std::move(p));
            if (here.empty() && pageEmpty() && !later.empty()) {
                // Taller than a page on its own: printed cut at the page end.
                here.push_back(std::move(later.front()));
                later.erase(later.begin());
            }
            if (!here.empty() && !begun) {
                begun = true;
                if (started)
                    started();
            }
            // Shifted so that the item at band position `offset` lands at the cursor.
            put(here, y_ - offset);
            if (later.empty()) {
                // The cursor moves past the rest of the band, capped at the limit.
                y_ = std::min(limit_, y_ + band.height - offset);
                return;
            }
            // The next page resumes at the highest item left, so the gap above it is not repeated.
            offset = later.front().rect.top();
            rest = std::move(later);
            newPage();
        }
    }

    void openGroups(std::size_t from, const Row &row, const Laid &detail, bool firstRow)
    {
        // Nothing changed, so no group opens.
        if (from >= r_.groups.size())
            return;
        for (std::size_t g = from; g < r_.groups.size(); ++g)
            groupSums_[g].clear();
        // Only the outer groups count as open while the new headers are placed. A page break among
        // them then reprints only headers already printed, and each is counted once placed.
        openGroups_ = from;
        std::vector<Laid> headers;
        double needed = 0;
        bool breakPage = false, newSection = false;
        for (std::size_t g = from; g < r_.groups.size(); ++g) {
            const Group &group = r_.groups[g];
            breakPage = breakPage || group.newPage;
            newSection = newSection || group.resetPageNumber;
            headers.push_back(lay(group.header, row));
            needed += headers.back().height;
        }
        // A header stays with the start of its first row.
        needed += std::min(detail.height, 12.0);
        // A group that starts a new page or section does not break before the first row, which
        // already begins a page. newSection restarts page numbering at the new page.
        if (!firstRow && (breakPage || newSection))
            newPage(newSection);
        else if (!pageEmpty() && needed > limit_ - y_ + eps)
            newPage();
        for (std::size_t i = 0; i < headers.size(); ++i) {
            place(headers[i]);
            openGroups_ = from + i + 1;
        }
    }

    void placeGroupFooter(std::size_t g, const Row &last)
    {
        // From here on this group is closed, so a page break inside its footer does not reprint
        // its header.
        openGroups_ = g;
        if (!r_.groups[g].footer.empty())
            place(lay(r_.groups[g].footer, last));
    }

    void placeSubList(const SubList &s, const Row &master)
    {
        // A sub-list without a row function has no rows; it prints its header and footer only when
        // printWhenEmpty asks for it.
        const std::vector<Row> rows = s.rows ? s.rows(master) : std::vector<Row>{};
        if (rows.empty() && !s.printWhenEmpty)
            return;
        // Sub-list sums restart for each master row.
        subSums_.clear();
        if (!s.header.empty())
            place(lay(s.header, master));
        for (const Row &row : rows) {
            // Each sub-row's numbers are added on the page where its detail begins.
            place(lay(s.detail, row), [this, &row] {
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (isNumber(it.value()))
                        subSums_[it.key()].add(it.value());
            });
        }
        if (!s.footer.empty())
            place(lay(s.footer, master));
    }

    void addToSums(const Row &row)
    {
        // Every open group's sums get the row; the groups that change are cleared in openGroups
        // before the next row is added.
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (!isNumber(it.value()))
                continue;
            reportSums_[it.key()].add(it.value());
            pageSums_[it.key()].add(it.value());
            for (auto &g : groupSums_)
                g[it.key()].add(it.value());
        }
    }

public:
    // After run(): the pages started, and per page the size of its section.
    int pages() const { return pages_; }
    std::vector<int> sectionSizes() const { return report::sectionSizes(sections_); }
    bool stopped() const { return stopped_; }

private:
    Document finish()
    {
        // The last page is handed over first; only Keep mode fills in page numbers here, since
        // streamed pages were numbered as they left.
        handOver();
        if (mode_ != Mode::Keep)
            return std::move(doc_);
        // Page numbers count within their section (a group may restart them).
        const std::vector<int> sizes = sectionSizes();
        for (std::size_t i = 0; i < doc_.pages.size(); ++i)
            fillSystemValues(doc_.pages[i], int(i) - sections_[i] + 1, sizes[i], r_.printDate);
        return std::move(doc_);
    }

    const Report &r_;
    const Mode mode_;
    const PageLayout::Sink sink_;
    const std::vector<int> *const counts_; // per page: its section's size
    std::size_t *const held_;              // pages laid out and not handed over
    int pages_ = 0;                        // pages started
    bool stopped_ = false;                 // the sink refused a page
    mutable QHash<QByteArray, QImage> images_;
    Document doc_;
    double left_ = 0, width_ = 0, limit_ = 0;
    // Positions in mm from the page's top edge: y_ is the cursor, bodyStart_ is where the body
    // begins below the repeated headers.
    double y_ = 0, bodyStart_ = 0;
    const Row *row_ = nullptr;        // the row being printed
    const Row *lastPlaced_ = nullptr; // the last row whose detail is on the pages
    // Number of outer groups whose headers are printed, and so reprinted on a new page.
    std::size_t openGroups_ = 0;
    // Index of the first page of the current section.
    int sectionStart_ = 0;
    std::vector<int> sections_; // per page: index of its section's first page
    QHash<QString, Total> reportSums_, pageSums_, subSums_;
    std::vector<QHash<QString, Total>> groupSums_;
};

// One section of a number picture: the literal text before and after the number, and the digits it
// asks for.
struct Section {
    QString text; // literal text before the number
    QString after;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

// '0' and '#' are digits, ',' and '.' count only inside the number, and quotes hold literal text.
// For example, "#,##0.00" gives thousands, minInteger 1, minDecimals 2 and maxDecimals 2.
Section parseSection(const QString &s)
{
    Section sec;
    bool inNumber = false, pastNumber = false, decimal = false;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (pastNumber ? sec.after : sec.text) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            // A quote right after the number ends the number, so what follows goes to `after`.
            if (inNumber)
                pastNumber = true;
            continue;
        }
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        const bool mark = c == QLatin1Char(',') || c == QLatin1Char('.');
        if (!pastNumber && (digit || (inNumber && mark))) {
            inNumber = true;
            if (c == QLatin1Char('.'))
                decimal = true;
            else if (c == QLatin1Char(','))
                sec.thousands = sec.thousands || !decimal;
            else if (decimal) {
                ++sec.maxDecimals;
                if (c == QLatin1Char('0'))
                    sec.minDecimals = sec.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++sec.minInteger;
            }
            continue;
        }
        // Any other character ends the number; later digits are treated as literal text.
        if (inNumber)
            pastNumber = true;
        // An unquoted "$" stands for the currency sign of the user's settings;
        // the reports are Brazilian, so it is always the real's.
        if (c == QLatin1Char('$'))
            (pastNumber ? sec.after : sec.text) += QStringLiteral("R$ ");
        else
            (pastNumber ? sec.after : sec.text) += c;
    }
    return sec;
}

// `n` is the magnitude already rounded to the section's decimals ("1234,5").
QString applySection(const Section &sec, const QString &n)
{
    // For example, "#,##0.00" with "1234567,50" gives the integer part 1.234.567 and keeps "50",
    // since two decimals are required: "1.234.567,50".
    QString integer = n.section(QLatin1Char(','), 0, 0);
    QString decimals = n.section(QLatin1Char(','), 1);
    while (decimals.size() > sec.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // A zero integer part that no '0' asks for disappears. For example, "#.##" with "0,50" gives
    // ",5".
    if (integer == QLatin1String("0") && sec.minInteger == 0)
        integer.clear();
    while (integer.size() < sec.minInteger)
        integer.prepend(QLatin1Char('0'));
    if (sec.thousands)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char('.'));
    QString out = integer;
    if (!decimals.isEmpty())
        out += QLatin1Char(',') + decimals;
    return sec.text + out + sec.after;
}

} // namespace

QStringList Page::texts() const
{
    // Blank texts are left out.
    std::vector<const PageItem *> t;
    for (const PageItem &p : items)
        if (p.kind == PageItem::Kind::Text && !p.text.isEmpty())
            t.push_back(&p);
    std::stable_sort(t.begin(), t.end(), [](const PageItem *a, const PageItem *b) {
        // Tops within 0.5 mm of each other count as one line, read left to right.
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem *p : t)
        out << p->text;
    return out;
}

bool Page::contains(const QString &text) const
{
    return std::any_of(items.begin(), items.end(), [&](const PageItem &p) {
        return p.kind == PageItem::Kind::Text && p.text.contains(text);
    });
}

Document layOut(const Report &report)
{
    // Keep mode: every page is held in the returned document.
    return Engine(report).run();
}

PageLayout::PageLayout(const Report &report) : report_(report) {}

// Returns the pages streamed, or -1 when the sink stopped them. Both passes report through held_.
int PageLayout::run(const Sink &sink)
{
    // "Página 3 de 12" needs the count before the first page is handed over:
    // a first pass only counts the pages of each section.
    std::vector<int> counts;
    if (printsCount(report_)) {
        // The counting pass has no sink; it only yields the section sizes used to fill in "de Y".
        Engine counting(report_, Engine::Mode::Count, {}, nullptr, &held_);
        counting.run();
        counts = counting.sectionSizes();
    }
    Engine streaming(report_, Engine::Mode::Stream, sink, &counts, &held_);
    streaming.run();
    return streaming.stopped() ? -1 : streaming.pages();
}

QRectF drawnTextRect(const PageItem &item)
{
    // The box the painter's text covers, in the item's own coordinates; any other kind of item, or
    // an empty text, gives an empty rect.
    if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
        return {};
    // The painter aligns the text without its trailing blanks; leading
    // blanks take their place but show nothing.
    QString shown = item.text;
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    qsizetype blanks = 0;
    while (blanks < shown.size() && shown.at(blanks).isSpace())
        ++blanks;
    const QFontMetricsF &fm = measured(item.font).metrics;
    const double width = toMm(fm.horizontalAdvance(shown));
    const double lead = toMm(fm.horizontalAdvance(shown.left(blanks)));
    // The height is ascent plus descent, placed by the item's vertical alignment.
    const double height = toMm(fm.ascent() + fm.descent());
    const QRectF &r = item.rect;
    double x = r.left();
    // For example, a 20 mm text right-aligned in a rect from 0 to 50 starts at 30; its leading
    // blanks are then cut from the left.
    if (item.align & Qt::AlignRight)
        x = r.right() - width;
    else if (item.align & Qt::AlignHCenter)
        x = r.center().x() - width / 2;
    double y = r.top();
    if (item.align & Qt::AlignBottom)
        y = r.bottom() - height;
    else if (item.align & Qt::AlignVCenter)
        y = r.center().y() - height / 2;
    return QRectF(x + lead, y, width - lead, height);
}

QString Overlap::describe() const
{
    const auto span = [](const QRectF &r) {
        return QStringLiteral("%1-%2 x %3-%4 mm")
            .arg(r.left(), 0, 'f', 1)
            .arg(r.right(), 0, 'f', 1)
            .arg(r.top(), 0, 'f', 1)
            .arg(r.bottom(), 0, 'f', 1);
    };
    QString s = QStringLiteral("page %1: \"%2\" drawn at %3 (its rect %4)")
                    .arg(page)
                    .arg(text, span(drawn), span(rect));
    // An empty `other` marks a crossed rule rather than another text.
    if (other.isEmpty())
        return s + QStringLiteral(" crosses the rule at %1").arg(span(otherRect));
    return s + QStringLiteral(" meets \"%1\" (rect %2)").arg(other, span(otherRect));
}

std::vector<Overlap> overlappingTexts(const Document &document)
{
    // Less than this (mm) is a touch nobody sees.
    constexpr double tolerance = 0.05;
    // Overlap must exceed the tolerance in both directions; touching edges do not count.
    const auto meet = [](const QRectF &a, const QRectF &b) {
        const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
        const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        return w > tolerance && h > tolerance;
    };
    // The parts of a drawn text outside its own rect.
    const auto spills = [](const QRectF &drawn, const QRectF &rect) {
        std::vector<QRectF> out;
        // One strip per side where the drawn text passes its rect.
        if (rect.left() - drawn.left() > tolerance)
            out.emplace_back(drawn.left(), drawn.top(), rect.left() - drawn.left(), drawn.height());
        if (drawn.right() - rect.right() > tolerance)
            out.emplace_back(rect.right(), drawn.top(), drawn.right() - rect.right(),
                             drawn.height());
        if (rect.top() - drawn.top() > tolerance)
            out.emplace_back(drawn.left(), drawn.top(), drawn.width(), rect.top() - drawn.top());
        if (drawn.bottom() - rect.bottom() > tolerance)
            out.emplace_back(drawn.left(), rect.bottom(), drawn.width(),
                             drawn.bottom() - rect.bottom());
        return out;
    };

    std::vector<Overlap> found;
    for (std::size_t n = 0; n < document.pages.size(); ++n) {
        struct Shown {
            const PageItem *item;
            QRectF drawn;
            std::vector<QRectF> outside;
        };
        std::vector<Shown> texts;
        std::vector<QRectF> rules; // vertical segments
        for (const PageItem &p : document.pages[n].items) {
            if (p.kind == PageItem::Kind::Text && !p.text.trimmed().isEmpty()) {
                const QRectF d = drawnTextRect(p);
                texts.push_back({&p, d, spills(d, p.rect)});
            } else if (p.kind == PageItem::Kind::Line && p.rect.height() > p.rect.width()) {
                rules.emplace_back(p.rect.left(), p.rect.top(), 0, p.rect.height());
            } else if (p.kind == PageItem::Kind::Box && p.pen > 0) {
                rules.emplace_back(p.rect.left(), p.rect.top(), 0, p.rect.height());
                rules.emplace_back(p.rect.right(), p.rect.top(), 0, p.rect.height());
            }
        }
        const auto report = [&](const Shown &a, const PageItem *b, const QRectF &otherRect) {
            // Pages are reported from 1.
            found.push_back({int(n) + 1, a.item->text, b ? b->text : QString(), a.drawn,
                             a.item->rect, otherRect});
        };
        const auto runsOnto = [&](const Shown &a, const QRectF &rect) {
            return std::any_of(a.outside.begin(), a.outside.end(),
                               [&](const QRectF &s) { return meet(s, rect); });
        };
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Shown &a = texts[i];
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Shown &b = texts[j];
                // Each pair is reported once: as a meeting, or as a spill onto the other's rect.
                // The reverse spill is checked only when neither holds.
                if (meet(a.drawn, b.drawn) || runsOnto(a, b.item->rect))
                    report(a, b.item, b.drawn);
                else if (runsOnto(b, a.item->rect))
                    report(b, a.item, a.drawn);
            }
            for (const QRectF &rule : rules) {
                const double h =
                    std::min(a.drawn.bottom(), rule.bottom()) - std::max(a.drawn.top(), rule.top());
                // A rule is reported only when it runs through the text's drawn width, not along
                // its edges.
                if (h > tolerance && rule.left() > a.drawn.left() + tolerance &&
                    rule.left() < a.drawn.right() - tolerance)
                    report(a, nullptr, rule);
            }
        }
    }
    return found;
}

namespace {

// A picture applied to a number given by its sign and a function that
// rounds its magnitude to a number of decimals ("1234,57").
QString formatRounded(const QString &picture, bool negative,
                      const std::function<QString(int)> &magnitude)
{
    // Split on ';' outside quotes; the quotes stay in the section for parseSection.
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;

    const Section positive = parseSection(sections.at(0));
    // A value that rounds to zero is zero, without a minus sign.
    const QString rounded = magnitude(positive.maxDecimals);
    const bool zero = std::all_of(rounded.begin(), rounded.end(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char(',');
    });
    if (zero) {
        // The third section, when present and not empty, formats zero; otherwise the positive one
        // does.
        const Section z = sections.size() > 2 && !sections.at(2).isEmpty()
                              ? parseSection(sections.at(2))
                              : positive;
        return applySection(z, FormataValor(z.maxDecimals, 0.0));
    }
    if (negative) {
        // A negative section gets the magnitude with its own decimals and no minus added; without
        // one, a '-' goes before the positive form.
        if (sections.size() > 1 && !sections.at(1).isEmpty()) {
            const Section n = parseSection(sections.at(1));
            return applySection(n, magnitude(n.maxDecimals));
        }
        return QLatin1Char('-') + applySection(positive, rounded);
    }
    return applySection(positive, rounded);
}

} // namespace

QString formatPicture(const QString &picture, double value)
{
    // NaN and infinities give an empty text.
    if (!std::isfinite(value))
        return QString();
    const double magnitude = std::fabs(value);
    return formatRounded(picture, value < 0,
                         [magnitude](int decimals) { return FormataValor(decimals, magnitude); });
}

QString formatPicture(const QString &picture, const QString &decimal)
{
    QString magnitude = decimal.trimmed();
    const bool negative = magnitude.startsWith(QLatin1Char('-'));
    if (negative || magnitude.startsWith(QLatin1Char('+')))
        magnitude.remove(0, 1);
    // A text that FormataDecimal gives back empty yields an empty result.
    if (FormataDecimal(0, magnitude).isEmpty())
        return QString();
    return formatRounded(picture, negative, [&magnitude](int decimals) {
        return FormataDecimal(decimals, magnitude);
    });
}

QString formatDate(const QString &picture, const QDate &date)
{
    if (!date.isValid())
        return QString();
    QString qt;
    for (qsizetype i = 0; i < picture.size();) {
        // Runs of one letter count together, whatever their case.
        const QChar c = picture.at(i).toLower();
        qsizetype n = 1;
        while (i + n < picture.size() && picture.at(i + n).toLower() == c)
            ++n;
        // d and m runs become Qt's d and M, up to four letters; y becomes yy for one or two
        // letters and yyyy otherwise. Any other run is quoted, so "dd/mm/yyyy" gives
        // "dd'/'MM'/'yyyy".
        if (c == QLatin1Char('d'))
            qt += QString(std::min<qsizetype>(n, 4), QLatin1Char('d'));
        else if (c == QLatin1Char('m'))
            qt += QString(std::min<qsizetype>(n, 4), QLatin1Char('M'));
        else if (c == QLatin1Char('y'))
            qt += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else
            qt += QLatin1Char('\'') + QString(n, picture.at(i)) + QLatin1Char('\'');
        i += n;
    }
    return date.toString(qt);
}

QString formatValue(const QVariant &value, Format format, const QString &picture)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<Cents>()) {
        // Amounts of money are formatted from their exact text, not from a double.
        const QString exact = TextoCentavos(value.value<Cents>().value);
        switch (format) {
        case Format::Picture:
            return formatPicture(picture, exact);
        case Format::Mask:
            return FormataMascara(picture, exact);
        default:
            // Any '.' in the text becomes ','.
            return QString(exact).replace(QLatin1Char('.'), QLatin1Char(','));
        }
    }
    const bool date = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    switch (format) {
    case Format::Picture:
        // An exact decimal given as text is formatted on its own digits.
        if (value.typeId() == QMetaType::QString) {
            const QString exact = formatPicture(picture, value.toString().trimmed());
            // The exact result, or an empty text for a blank string, is returned; otherwise the
            // value is tried as a double.
            if (!exact.isEmpty() || value.toString().trimmed().isEmpty())
                return exact;
        }
        if (isNumber(value) || !value.toString().trimmed().isEmpty())
            return formatPicture(picture, value.toDouble());
        return QString();
    case Format::Mask:
        if (value.typeId() == QMetaType::QString) {
            const QString exact = FormataMascara(picture, value.toString().trimmed());
            if (!exact.isEmpty())
                return exact;
        }
        return FormataMascara(picture, value.toDouble());
    case Format::Date:
        return formatDate(picture, value.toDate());
    case Format::Plain:
        break;
    }
    if (date)
        return formatDate(QStringLiteral("dd/mm/yyyy"), value.toDate());
    // Shortest digits with a comma: 2.5 gives "2,5".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    return value.toString();
}

QFont qFont(const Font &f)
{
    QFont font;
    // Family lists give fallbacks where the first font is missing.
    if (f.mono) {
        font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                          QStringLiteral("Courier New")});
        font.setStyleHint(QFont::TypeWriter);
    } else {
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial")});
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // With no hinting and no kerning, widths measured at 600 dpi scale to any printer or PDF, as
    // fitting and breakLines assume.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // Text is laid out letter by letter, without ligatures: "fi" stays two
    // letters, so the text of a PDF can be searched and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QSizeF paperSize(Paper paper, bool landscape)
{
    // In mm, portrait; any paper other than Carta gets A4's size.
    const QSizeF s = paper == Paper::Carta ? QSizeF(215.9, 279.4) : QSizeF(210, 297);
    return landscape ? s.transposed() : s;
}

Band signatureBand(const Signature &left, const Signature &centre, const Signature &right,
                   double width)
{
    Band band;
    band.height = signatureBandHeight;
    const Signature *blocks[] = {&left, &centre, &right};
    // Three equal columns, the hidden blocks leaving theirs empty. For example, a width of 186
    // gives 62 mm columns, and the centre block's line runs from 68 to 118.
    const double column = width / 3;
    for (int i = 0; i < 3; ++i) {
        const Signature &s = *blocks[i];
        if (!s.shown)
            continue;
        const double x = i * column;
        const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
        band.items.push_back(line(QRectF(x + 6, 9, column - 12, 0)));
        // Caption, name, post and CPF stack in 3.5 mm rows below the signature line at 9 mm.
        band.items.push_back(
            text(QRectF(x, 9.3, column, 3.5), s.caption, Font{7, false, true}, centred));
        band.items.push_back(text(QRectF(x, 12.8, column, 3.5), s.name, Font{8, true}, centred));
        band.items.push_back(text(QRectF(x, 16.3, column, 3.5), s.post, Font{8}, centred));
        band.items.push_back(text(QRectF(x, 19.8, column, 3.5), s.cpf, Font{8}, centred));
    }
    return band;
}

} // namespace tcerj::report
