#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_glyphs.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "reports/ui/report_hooks.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QDateTime;
class QFrame;
class QPainter;
class QRect;
class QLabel;
class QVBoxLayout;
class QWidget;

// The widget pieces of the reports that list their rows as cards under a strip of summary
// cards: the cards, a column header, the row list, the empty state and the footer bar.
namespace orvella::reports::card_list {

// A plain-text label with its style sheet.
QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent);

// The screen frame's settings of a server report with a PDF: the search (trimmed, lower case),
// the invalidating period in the top bar, one "PDF Report" export named pdfName that answers an
// empty list with "List is Empty" and back to Home alone.
ReportScreenSpec periodPdfSpec(const S& s, const QString& objectName, const QString& title, const QString& searchHint,
                               const QString& pdfName, const ReportHooks& hooks);

struct SummaryCard
{
    QString title;
    QString valueStyle; // empty when the screen styles the value itself
};

// The summary strip, 104 high: one white card per entry, the value above its title. The value
// labels are named prefix + "Card" + i and their boxes prefix + "CardBox" + i.
QWidget* summaryStrip(const QString& prefix, const QList<SummaryCard>& cards, QWidget* parent,
                          QList<QLabel*>& values);

struct IconCard
{
    QString title;
    QColor color;
    report_glyphs::Glyph icon;
};

// The summary cards with icons, 96 high, in a row that scrolls sideways: one box per entry
// tinted in its colour (at least 180 wide), its icon and title over the value in that colour.
// The value labels are named prefix + "Card" + i and their boxes prefix + "CardBox" + i.
QWidget* iconSummaryStrip(const QString& prefix, const QList<IconCard>& cards, QWidget* parent,
                          QList<QLabel*>& values);

// color laid over white at share (0 to 1): an opaque light tint.
QColor tint(const QColor& color, double share = 0.12);

struct HeaderColumn
{
    QString title;
    int stretch = 1;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// The column titles over the rows, in upper case; labels (when given) receives them.
QWidget* columnHeader(const QList<HeaderColumn>& columns, QWidget* parent, QList<QLabel*>* labels = nullptr);

// The rows as one painted card each, one column, for the rows in view only; named objectName.
ReportCardGrid* rowGrid(const ReportCardPainter& painter, const QString& objectName, QWidget* parent, int cardHeight = 64);

// "List is Empty" (or title) over a muted line, named objectName.
struct EmptyState
{
    QWidget* box = nullptr;
    QLabel* line = nullptr;
};
EmptyState emptyState(const QString& objectName, const QString& title, const QString& line, QWidget* parent);

// The footer bar: a count on the left (prefix + "FooterCount"), a sum on the right
// (prefix + "FooterSum"); the bar is named prefix + "Footer".
struct FooterBar
{
    QFrame* bar = nullptr;
    QLabel* count = nullptr;
    QLabel* sum = nullptr;
};
FooterBar footerBar(const QString& prefix, QWidget* parent);

// The listed rows' part of a page: the rows (prefix + "Rows"), the empty state (prefix +
// "Empty": "List is Empty" over emptyLine) and the footer bar (footerBar(prefix)).
struct CardListBody
{
    ReportCardGrid* grid = nullptr;
    EmptyState empty;
    FooterBar footer;

    // Paints the rows again and shows them, or the empty state when there are none.
    void showRows(bool none) const;
};
// Adds the three to column in turn.
CardListBody cardListBody(QVBoxLayout* column, const QString& prefix, const ReportCardPainter& painter,
                          const QString& emptyLine, QWidget* parent);

// A row's card without hover, its first column painted: the party ("N/A" when absent or blank)
// over the day and "#number". The columns share the inner width as first, second and the rest
// of shares; gives the boxes of the second and the last column.
struct PartyCardColumns
{
    QRect second;
    QRect last;
};
PartyCardColumns paintPartyCard(QPainter& painter, const QRect& rect, int first, int second, int shares,
                                const std::optional<QString>& party, const std::optional<QDateTime>& date,
                                const std::optional<QString>& number);

} // namespace orvella::reports::card_list
