#pragma once

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/page.h"
#include "core/documents/pdf/text_style.h"
#include "core/documents/pdf/widget.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orvella::pdf {
class FontSet;
}

// The report document frame. A report's PDF is a value, ReportPdfSpec: its title, period line,
// columns, row texts and totals; reportPdf() lays it out on US Letter pages with the same
// header on every page (business name, title, period line), a red title row repeated on every
// page the table continues on, the totals band under the table and the footer
// ("develop_by_level develop_by" left, "Page-N" right). A report's exporter is a pure function
// from its records to a layout:
//
//   ReportPdfSpec spec;
//   spec.title = "Sales Report";
//   spec.columns = {{"Reference", 4, ReportAlign::Centre}, {"Total", 4, ReportAlign::Right}};
//   for (const Sale& s : sales) spec.rows.push_back({s.invoice, formatPointNumber(s.total)});
//   spec.totals = {{"Total"}, {formatPointNumber(sum)}};
//   exportReportPdf(services, caller, std::move(spec), ReportBusiness::of(business), ...);
//
// Everything that differs between reports is a field; the defaults are the frame of the
// financial reports (body gap 16, cell margin 8, a 12-point period line 4 points under the
// title).
namespace orvella {

enum class ReportAlign { Left, Centre, Right };

// One column of the main table: its title, its share of the width and how its title and cells
// align.
struct ReportColumn
{
    QString title;
    double flex = 1;
    ReportAlign align = ReportAlign::Left;
};

// One cell of the totals band. Without a flex of its own it takes its column's share of the
// width (so a band of such cells lines up with the table); a flex of its own takes the place of
// the column's in the band.
struct ReportTotalCell
{
    QString text;
    std::optional<double> flex;
};

// How the header prints the period:
//   None          no period line;
//   ScreenDates   "Duration: <start> to <end>" (dd-MM-yyyy) of the screen's dates; an empty
//                 line while the start is unset; the start at both ends while only the end is;
//   ScreenDatesIfStart  the same, but no line at all while the start is unset;
//   PeriodKey     the "from" and "to" of getPdfDateRangeForSelectedTime for the period's key
//                 and dates, joined by " TO ".
enum class PeriodLine { None, ScreenDates, ScreenDatesIfStart, PeriodKey };

// The look of the table:
//   Red    the title row red with white bold text, the rows striped white and light grey, the
//          totals band in the title row's style with lines at its left, right and bottom;
//   Plain  the title row light grey with black bold text, the rows white, the totals band
//          white with black bold text and the grid all round.
enum class ReportLook { Red, Plain };

// The period a report was run for: the chosen key and the screen's start and end dates.
struct ReportPeriod
{
    QString key;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

// The business texts of the frame: the name on top of each page and in the file name, and
// the footer's credit line.
struct ReportBusiness
{
    std::optional<QString> companyName;
    QString developedBy; // "develop_by_level develop_by", each empty when absent

    // The name on the PDF header (empty without one) and the PDF file's company part
    // ("Orvella" without one).
    QString headerName() const { return companyName.value_or(QString()); }
    QString pdfFileCompany() const { return companyName.value_or(QStringLiteral("Orvella")); }
};

// The styles the frame lays out with, for blocks a report adds after its totals.
struct ReportPdfStyles
{
    pdf::TextStyle text;     // the default, 10 pt regular
    pdf::TextStyle bold;     // the same in bold
    pdf::TextStyle periodLine;
};

struct ReportPdfSpec
{
    QString title;
    // The header's first line for a business without a name (most reports leave it empty).
    QString headerNameWhenNone;
    PeriodLine periodLine = PeriodLine::None;
    ReportPeriod period;

    // The header block: gap under the business name, gap above the period line, its size,
    // gap under the block.
    double gapUnderName = 0;
    double gapAbovePeriod = 4;
    double periodLineSize = 12;
    double gapUnderHeader = 0;

    // The body: the gap above the table and the inner margin of every cell.
    double bodyGap = 16;
    double cellMargin = 8;

    ReportLook look = ReportLook::Red;
    std::vector<ReportColumn> columns;
    std::vector<QStringList> rows; // one text per column
    std::vector<ReportTotalCell> totals; // empty: no totals band

    // Further blocks under the totals band (the profit and loss report's net line and boxes).
    std::function<void(pdf::WidgetList& body, const ReportPdfStyles& styles)> trailing;
};

// The frame's colours.
namespace report_colors {
inline const QColor kHeaderFill{0xC5, 0x21, 0x27};
inline const QColor kGrid{0xD9, 0xD9, 0xD9};
inline const QColor kStripe{0xF7, 0xF7, 0xF7};
} // namespace report_colors

// The period line of a report layout as of now; nothing when the layout has none.
std::optional<QString> reportPeriodLine(const ReportPdfSpec& spec, const QDateTime& now);

// The footer of every report page: the credit text at the left edge, "Page-<n>" at the right.
pdf::PageBuilder reportPageFooter(const QString& developedBy, const pdf::TextStyle& style);

// Lays the report out as one multi-page section: US Letter, 16-point side margins and none at
// top and bottom. The texts are set in the document faces (the script faces behind the regular
// one). Throws std::invalid_argument when a row or the totals do not fit the columns.
pdf::Document reportPdf(const ReportPdfSpec& spec, const ReportBusiness& business, const pdf::FontSet& fonts,
                        const QDateTime& now);

} // namespace orvella
