/*
 * Lays a ReportPdfSpec out as a single multi-page section. reportPdf first checks that rows and
 * totals fit the columns, then settles styles, header and footer, then fills the body in print
 * order: gap, main table, totals band, trailing blocks. Header and footer are builders called with
 * a page, so they hold copies of what they print. Widths and alignments are worked out for the
 * main table, and the totals band starts from a copy of them so that the two line up.
 */
#include "core/report/report_document.h"

#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf/text.h"
#include "core/period/pdf_date_range.h"
#include "core/period/request_date.h"

#include <algorithm>
#include <stdexcept>

namespace orvella {

namespace {

constexpr double kTextSize = 10;

pdf::TextStyle faceStyle(const pdf::FontSet& fonts, double size, bool bold, QColor color = Qt::black)
{
    pdf::TextStyle style;
    style.font = fonts.face(bold ? pdf::FontRole::Medium : pdf::FontRole::Regular);
    // The regular face comes first even behind the medium one, so a glyph missing from the bold
    // face is looked for there before the script faces, in this order.
    style.fontFallback = QList<pdf::FontFace>{fonts.face(pdf::FontRole::Regular), fonts.face(pdf::FontRole::Bengali),
                                              fonts.face(pdf::FontRole::Arabic), fonts.face(pdf::FontRole::Devanagari)};
    style.fontSize = size;
    style.bold = bold;
    style.color = color;
    return style;
}

pdf::TextAlign textAlign(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Left:
        return pdf::TextAlign::Left;
    case ReportAlign::Centre:
        return pdf::TextAlign::Center;
    case ReportAlign::Right:
        break;
    }
    return pdf::TextAlign::Right;
}

// Places the cell's content as a block, while textAlign sets the lines within the text; both start
// from the same ReportAlign and have to agree.
pdf::Alignment cellAlignment(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Left:
        return pdf::Alignment::centerLeft();
    case ReportAlign::Centre:
        return pdf::Alignment::center();
    case ReportAlign::Right:
        break;
    }
    return pdf::Alignment::centerRight();
}

std::shared_ptr<const pdf::TableTextStyle> rowStyle(const pdf::TextStyle& style, const std::vector<ReportAlign>& aligns)
{
    auto rowStyle = std::make_shared<pdf::TableTextStyle>();
    rowStyle->style = style;
    for (const ReportAlign align : aligns)
        rowStyle->aligns.push_back(textAlign(align));
    return rowStyle;
}

pdf::TableRow textRow(const QStringList& texts, const std::shared_ptr<const pdf::TableTextStyle>& style,
                      std::optional<QColor> fill, bool repeat)
{
    pdf::TableRow row;
    row.fill = fill;
    row.repeat = repeat;
    row.texts = texts;
    row.textStyle = style;
    return row;
}

QString duration(const QDateTime& start, const QDateTime& end)
{
    return QStringLiteral("Duration: ") + documentDate(start.date()) + QStringLiteral(" to ")
        + documentDate(end.date());
}

} // namespace

std::optional<QString> reportPeriodLine(const ReportPdfSpec& spec, const QDateTime& now)
{
    const ReportPeriod& period = spec.period;
    switch (spec.periodLine) {
    case PeriodLine::None:
        return std::nullopt;
    case PeriodLine::ScreenDates:
    case PeriodLine::ScreenDatesIfStart:
        // An end without a start is dropped: ScreenDates then gives an empty text, which still
        // takes a line in the header, and ScreenDatesIfStart gives nothing, which takes no room.
        if (!period.start)
            return spec.periodLine == PeriodLine::ScreenDates ? std::optional<QString>(QString()) : std::nullopt;
        // A start without an end prints the start at both ends.
        return duration(*period.start, period.end.value_or(*period.start));
    case PeriodLine::PeriodKey: {
        const PdfDateRange range = getPdfDateRangeForSelectedTime(period.key, period.start, period.end, now);
        return range.from + QStringLiteral(" TO ") + range.to;
    }
    }
    return std::nullopt;
}

pdf::PageBuilder reportPageFooter(const QString& developedBy, const pdf::TextStyle& style)
{
    // Copies the text and style, since the builder can run after this call has returned.
    return [developedBy, style](const pdf::PageContext& page) {
        return pdf::make<pdf::Row>(pdf::childList(pdf::make<pdf::Text>(developedBy, style),
                                                  pdf::make<pdf::Text>(QStringLiteral("Page-%1").arg(page.pageNumber), style)),
                                   pdf::MainAxisAlignment::SpaceBetween);
    };
}

pdf::Document reportPdf(const ReportPdfSpec& spec, const ReportBusiness& business, const pdf::FontSet& fonts,
                        const QDateTime& now)
{
    using namespace pdf;
    const std::size_t columns = spec.columns.size();
    for (const QStringList& row : spec.rows) {
        if (std::size_t(row.size()) != columns)
            throw std::invalid_argument("a report row does not fit its columns");
    }
    // A band whose every cell has its own width may have cells of its own, centred.
    const bool ownBand = !spec.totals.empty()
                         && std::all_of(spec.totals.begin(), spec.totals.end(),
                                        [](const ReportTotalCell& cell) { return cell.flex.has_value(); });
    // With five columns, a band of three cells passes only when all three have a flex; five cells
    // pass with or without one.
    if (!spec.totals.empty() && spec.totals.size() != columns && !ownBand)
        throw std::invalid_argument("the report totals do not fit the columns");

    ReportPdfStyles styles;
    styles.text = faceStyle(fonts, kTextSize, false);
    styles.bold = faceStyle(fonts, kTextSize, true);
    styles.periodLine = faceStyle(fonts, spec.periodLineSize, false);

    Document document;
    document.setTitle(spec.title);
    document.setDefaultTextStyle(styles.text);
    MultiPage section;
    section.format = PageFormat::letter();
    section.margin = EdgeInsets::only(16, 0, 16, 0);

    // The test is for presence, not content: a company name that is set but empty prints empty and
    // does not fall back to headerNameWhenNone.
    const QString name = business.companyName ? business.headerName() : spec.headerNameWhenNone;
    const QString title = spec.title;
    // Worked out once here, so every page prints the same period even when the range depends on
    // now.
    const std::optional<QString> periodLine = reportPeriodLine(spec, now);
    const TextStyle nameStyle = faceStyle(fonts, 20, true);
    const TextStyle titleStyle = faceStyle(fonts, 16, true);
    const double gapUnderName = spec.gapUnderName;
    const double gapAbovePeriod = spec.gapAbovePeriod;
    const double gapUnderHeader = spec.gapUnderHeader;
    const TextStyle lineStyle = styles.periodLine;
    // Captures by value because the builder moves into the returned document and may outlive spec.
    section.header = [=](const PageContext&) {
        WidgetList block;
        block.push_back(make<Text>(name, nameStyle, TextAlign::Center));
        if (gapUnderName > 0)
            block.push_back(SizedBox::gap(gapUnderName));
        block.push_back(make<Text>(title, titleStyle, TextAlign::Center));
        if (periodLine) {
            block.push_back(SizedBox::gap(gapAbovePeriod));
            block.push_back(make<Text>(*periodLine, lineStyle, TextAlign::Center));
        }
        if (gapUnderHeader > 0)
            block.push_back(SizedBox::gap(gapUnderHeader));
        return make<Column>(std::move(block), MainAxisAlignment::Start, CrossAxisAlignment::Stretch);
    };
    section.footer = reportPageFooter(business.developedBy, styles.text);

    std::vector<ReportAlign> aligns;
    Table::Options options;
    QStringList titles;
    // Titles, widths and both alignments grow in step, so index i means the same column in each
    // list and in every row's texts.
    for (const ReportColumn& column : spec.columns) {
        aligns.push_back(column.align);
        titles.append(column.title);
        options.columnWidths.push_back(TableColumnWidth::flex(column.flex));
        options.cellAlignments.push_back(cellAlignment(column.align));
    }
    options.border = TableBorder::all(report_colors::kGrid, 1);
    options.cellPadding = EdgeInsets::all(spec.cellMargin);

    const bool plain = spec.look == ReportLook::Plain;
    const TextStyle headStyle = plain ? styles.bold : faceStyle(fonts, kTextSize, true, Qt::white);
    const QColor headFill = plain ? report_colors::kStripe : report_colors::kHeaderFill;
    std::vector<TableRow> rows;
    rows.reserve(spec.rows.size() + 1);
    const auto headRowStyle = rowStyle(headStyle, aligns);
    const auto cellRowStyle = rowStyle(styles.text, aligns);
    // The title row goes first and is the only one that repeats on later pages; the totals band is
    // a table of its own and passes false.
    rows.push_back(textRow(titles, headRowStyle, headFill, true));
    // The index counts data rows without the title row: in the Red look rows 0 and 2 are white and
    // row 1 is striped.
    for (std::size_t i = 0; i < spec.rows.size(); ++i)
        rows.push_back(textRow(spec.rows[i], cellRowStyle,
                               plain || i % 2 == 0 ? QColor(Qt::white) : report_colors::kStripe, false));

    section.body.push_back(SizedBox::gap(spec.bodyGap));
    section.body.push_back(make<Table>(std::move(rows), options));

    if (!spec.totals.empty()) {
        Table::Options totalOptions = options;
        const BorderSide line{report_colors::kGrid, 1};
        // The first side stays empty because the main table above already draws its bottom line
        // there.
        if (!plain)
            totalOptions.border = TableBorder{{}, line, line, line, {}, {}};
        QStringList texts;
        std::vector<ReportAlign> bandAligns = aligns;
        // Only a band whose cells all carry a flex gets here. The column lists no longer fit its
        // count, so all three are sized to the band; the share of 1 is overwritten for every cell
        // by the loop below.
        if (spec.totals.size() != columns) {
            bandAligns.assign(spec.totals.size(), ReportAlign::Centre);
            totalOptions.columnWidths.assign(spec.totals.size(), TableColumnWidth::flex(1));
            totalOptions.cellAlignments.assign(spec.totals.size(), cellAlignment(ReportAlign::Centre));
        }
        for (std::size_t i = 0; i < spec.totals.size(); ++i) {
            texts.append(spec.totals[i].text);
            // A cell without a flex keeps the width of the column above it; the widths match the
            // band's size by now, so index i is in range.
            if (spec.totals[i].flex)
                totalOptions.columnWidths[i] = TableColumnWidth::flex(*spec.totals[i].flex);
        }
        std::vector<TableRow> band;
        if (plain)
            band.push_back(textRow(texts, rowStyle(styles.bold, bandAligns), QColor(Qt::white), false));
        else
            band.push_back(textRow(texts, rowStyle(headStyle, bandAligns), report_colors::kHeaderFill, false));
        section.body.push_back(make<Table>(std::move(band), totalOptions));
    }
    // Runs after the totals and before the section is moved away, so what it appends to the body
    // prints last.
    if (spec.trailing)
        spec.trailing(section.body, styles);
    document.addMultiPage(std::move(section));
    return document;
}

} // namespace orvella
