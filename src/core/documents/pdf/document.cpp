#include "core/documents/pdf/document.h"

#include "core/documents/pdf/document_error.h"
#include "core/documents/pdf/page_stream_writer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <utility>

namespace orvella::pdf {

struct Document::Section
{
    std::variant<Page, MultiPage> content;
    bool bodyLaidOut = false;
};

namespace {

constexpr double kFitTolerance = 0.01;

// One block, or the part [start, end) of a block split over pages, placed on a page of a flow.
struct Placement
{
    Widget* widget = nullptr;
    double y = 0;
    double start = 0;
    double end = -1; // -1: the whole block
};

struct LaidOutPage
{
    PageFormat format;
    EdgeInsets margin;
    WidgetPtr header;
    WidgetPtr footer;
    WidgetPtr single; // content of a single page
    double bodyTop = 0;
    double bodyBottom = 0;
    std::vector<Placement> items;
};

class Paginator
{
public:
    Paginator(LayoutContext& context, std::vector<LaidOutPage>& pages, int pagesCount)
        : m_context(context)
        , m_pages(pages)
        , m_pagesCount(pagesCount)
    {
    }

    void singlePage(Page& page)
    {
        LaidOutPage out;
        out.format = page.format;
        out.margin = page.margin.value_or(page.format.margins);
        const QSizeF box(std::max(0.0, page.format.width - out.margin.horizontal()),
                         std::max(0.0, page.format.height - out.margin.vertical()));
        if (page.build) {
            out.single = page.build(PageContext { int(m_pages.size()) + 1, m_pagesCount });
            if (out.single)
                out.single->layout(m_context, Constraints::tight(box));
        }
        m_pages.push_back(std::move(out));
    }

    // The body does not depend on page numbers, so it is laid out once for all passes.
    void flow(MultiPage& section, bool& bodyLaidOut)
    {
        m_section = &section;
        const EdgeInsets margin = section.margin.value_or(section.format.margins);
        m_width = std::max(0.0, section.format.width - margin.horizontal());
        if (!bodyLaidOut) {
            for (WidgetPtr& block : section.body)
                if (block)
                    block->layout(m_context, Constraints { 0, m_width, 0, kInfinity });
            bodyLaidOut = true;
        }

        newPage();
        for (WidgetPtr& block : section.body) {
            if (!block)
                continue;
            const double h = block->size().height();
            // What a block draws decides where it goes: the space below its content may run
            // past the bottom of a page, and a block of space alone never starts one.
            const double content = block->contentHeight();
            if (content <= 0 || m_y + content <= bottom() + kFitTolerance) {
                place({ block.get(), m_y });
                m_y += h;
                continue;
            }
            // A block that fits on a page of its own moves there whole, unless it flows (a
            // table, a wrap, a container holding one); the rest is split where it stands.
            if (!block->flowsAcrossPages() && content <= emptyBodyHeight() + kFitTolerance) {
                newPage();
                place({ block.get(), m_y });
                m_y += h;
                continue;
            }
            split(*block);
        }
    }

private:
    // Places the block part by part, each ending at the lowest break that fits on its page. A
    // part that fits nowhere, not even on an empty page, is an error: nothing is cut off.
    void split(Widget& block)
    {
        const double height = block.size().height();
        const double content = block.contentHeight();
        // Whether the block from `from` on is more than an empty page holds, with no break of
        // its own (between a table's rows) on such a page: it is then split inside (between
        // the lines of a row), as a long text is, where it stands.
        const auto fitsNoPage = [&](double from) {
            const double repeated = from > 0 ? block.repeatedHeight(from) : 0.0;
            const double room = emptyBodyHeight() - repeated;
            if (content - from <= room + kFitTolerance)
                return false;
            const auto next = block.lastBreak(from, from + room);
            return !next || next->end <= from;
        };
        double start = 0;
        for (;;) {
            const double repeated = start > 0 ? block.repeatedHeight(start) : 0.0;
            const double available = bottom() - m_y;
            if (content - start + repeated <= available + kFitTolerance) {
                place({ &block, m_y, start, height });
                m_y += height - start + repeated;
                return;
            }
            const double limit = start + available - repeated;
            auto pageBreak = block.lastBreak(start, limit);
            if (!pageBreak || pageBreak->end <= start) {
                if (fitsNoPage(start))
                    pageBreak = block.lastBreak(start, limit, BreakAt::Within);
            } else if (fitsNoPage(std::max(pageBreak->resume, pageBreak->end))) {
                if (const auto within = block.lastBreak(start, limit, BreakAt::Within);
                    within && within->end > pageBreak->end)
                    pageBreak = within;
            }
            if (!pageBreak || pageBreak->end <= start) {
                if (!atTop()) {
                    newPage();
                    continue;
                }
                throw DocumentError(QStringLiteral("Part of the document (%1 pt high) does not fit on a page (%2 pt) and "
                                                   "cannot be split there")
                                        .arg(qRound(height - start + repeated))
                                        .arg(qRound(available)));
            }
            place({ &block, m_y, start, pageBreak->end });
            start = std::max(pageBreak->resume, pageBreak->end);
            // Only space is left of the block: it starts no page, and this one is full.
            if (content <= start + kFitTolerance) {
                m_y = bottom();
                return;
            }
            newPage();
        }
    }

    void newPage()
    {
        LaidOutPage page;
        page.format = m_section->format;
        page.margin = m_section->margin.value_or(m_section->format.margins);
        const PageContext pageContext { int(m_pages.size()) + 1, m_pagesCount };
        // Header and footer take the height of their content, as body blocks do.
        const Constraints box { 0, m_width, 0, kInfinity };
        double top = page.margin.top;
        double bottomEdge = page.format.height - page.margin.bottom;
        if (m_section->header) {
            page.header = m_section->header(pageContext);
            if (page.header)
                top += page.header->layout(m_context, box).height();
        }
        if (m_section->footer) {
            page.footer = m_section->footer(pageContext);
            if (page.footer)
                bottomEdge -= page.footer->layout(m_context, box).height();
        }
        page.bodyTop = top;
        page.bodyBottom = std::max(top, bottomEdge);
        m_pages.push_back(std::move(page));
        m_y = top;
    }

    void place(Placement p) { m_pages.back().items.push_back(p); }
    bool atTop() const { return m_pages.back().items.empty(); }
    double bottom() const { return m_pages.back().bodyBottom; }
    double emptyBodyHeight() const { return m_pages.back().bodyBottom - m_pages.back().bodyTop; }

    LayoutContext& m_context;
    std::vector<LaidOutPage>& m_pages;
    int m_pagesCount;
    MultiPage* m_section = nullptr;
    double m_width = 0;
    double m_y = 0;
};

void paintPage(QPainter& painter, const LaidOutPage& page)
{
    const double left = page.margin.left;
    if (page.single) {
        page.single->paint(painter, QPointF(left, page.margin.top));
        return;
    }
    if (page.header)
        page.header->paint(painter, QPointF(left, page.margin.top));
    for (const Placement& item : page.items) {
        if (item.end < 0 || (item.start <= 0 && item.end >= item.widget->size().height()))
            item.widget->paint(painter, QPointF(left, item.y));
        else
            item.widget->paintPart(painter, QPointF(left, item.y), item.start, item.end);
    }
    if (page.footer)
        page.footer->paint(painter, QPointF(left, page.format.height - page.margin.bottom - page.footer->size().height()));
}

// QPdfWriter writes page boxes in whole points (A4 becomes 595 × 842). The exact size is put
// into each page's MediaBox afterwards; the numbers keep their length, so every byte offset
// of the file stays valid. Content keeps its place to within a fraction of a point.
void writeExactPageSizes(QByteArray& pdf, const std::vector<PageFormat>& formats)
{
    static const QByteArray key = QByteArrayLiteral("/MediaBox [0 0 ");
    qsizetype from = 0;
    for (const PageFormat& format : formats) {
        const qsizetype at = pdf.indexOf(key, from);
        if (at < 0)
            return;
        const qsizetype start = at + key.size();
        const qsizetype close = pdf.indexOf(']', start);
        if (close < 0)
            return;
        from = close;
        const QList<QByteArray> numbers = pdf.mid(start, close - start).trimmed().split(' ');
        if (numbers.size() != 2)
            continue;
        auto exact = [](const QByteArray& old, double value) {
            const qsizetype dot = old.indexOf('.');
            const int decimals = dot < 0 ? 0 : int(old.size() - dot - 1);
            return QByteArray::number(value, 'f', decimals);
        };
        const QByteArray width = exact(numbers[0], format.width);
        const QByteArray height = exact(numbers[1], format.height);
        if (width.size() != numbers[0].size() || height.size() != numbers[1].size())
            continue;
        const QByteArray replaced = width + ' ' + height;
        const QByteArray original = numbers[0] + ' ' + numbers[1];
        const qsizetype numbersAt = pdf.indexOf(original, start);
        if (numbersAt == start)
            pdf.replace(start, original.size(), replaced);
    }
}

QPageLayout layoutOf(const PageFormat& format)
{
    return QPageLayout(QPageSize(QSizeF(format.width, format.height), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::addPage(Page page)
{
    m_sections.push_back(Section { std::move(page) });
}

void Document::addMultiPage(MultiPage section)
{
    m_sections.push_back(Section { std::move(section) });
}

QByteArray Document::save(Writer kind)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setCreator(m_creator);
    writer.setTitle(m_title);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);

    LayoutContext context;
    context.device = &writer;
    context.defaultStyle = m_defaultStyle;
    if (!context.defaultStyle.fontSize)
        context.defaultStyle.fontSize = 12.0;
    if (!context.defaultStyle.color)
        context.defaultStyle.color = QColor(Qt::black);

    // Page numbers and the page count are known only once the pages are laid out: lay out
    // again while a header or footer built with the last count changes the number of pages.
    std::vector<LaidOutPage> pages;
    for (Section& section : m_sections)
        section.bodyLaidOut = false;
    int estimate = 1;
    for (int pass = 0; pass < 4; ++pass) {
        pages.clear();
        Paginator paginator(context, pages, estimate);
        for (Section& section : m_sections) {
            if (auto* page = std::get_if<Page>(&section.content))
                paginator.singlePage(*page);
            else
                paginator.flow(std::get<MultiPage>(section.content), section.bodyLaidOut);
        }
        if (int(pages.size()) == estimate)
            break;
        estimate = int(pages.size());
    }
    if (pages.empty())
        throw DocumentError(QStringLiteral("The document has no pages"));

    m_pageCount = int(pages.size());
    if (kind == Writer::PageStream) {
        PageStreamWriter stream;
        stream.setTitle(m_title);
        stream.setCreator(m_creator);
        stream.setPageSize(pages.front().format.width, pages.front().format.height);
        QPainter painter;
        if (!painter.begin(&stream))
            throw DocumentError(QStringLiteral("Cannot start the PDF writer"));
        for (std::size_t i = 0; i < pages.size() && stream.ok(); ++i) {
            if (i > 0)
                stream.newPage(pages[i].format.width, pages[i].format.height);
            paintPage(painter, pages[i]);
        }
        painter.end();
        if (stream.ok()) {
            QByteArray file = stream.takeFile();
            if (stream.ok())
                return file;
        }
    }
    // Asked for, or the page-stream writer failed (a stream it could not compress, a subset
    // HarfBuzz could not cut): the pages are written by QPdfWriter.
    writer.setPageLayout(layoutOf(pages.front().format));
    QPainter painter;
    if (!painter.begin(&writer))
        throw DocumentError(QStringLiteral("Cannot start the PDF writer"));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(pages[i].format));
            if (!writer.newPage())
                throw DocumentError(QStringLiteral("Cannot add a page to the PDF"));
        }
        paintPage(painter, pages[i]);
    }
    if (!painter.end())
        throw DocumentError(QStringLiteral("Cannot finish the PDF"));
    buffer.close();
    // Taken from the buffer, not shared with it: the page sizes are then put in without a
    // copy of the whole file.
    QByteArray bytes = std::exchange(buffer.buffer(), QByteArray());
    std::vector<PageFormat> formats;
    formats.reserve(pages.size());
    for (const LaidOutPage& page : pages)
        formats.push_back(page.format);
    writeExactPageSizes(bytes, formats);
    return bytes;
}

} // namespace orvella::pdf
