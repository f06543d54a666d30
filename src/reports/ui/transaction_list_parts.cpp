/*
 * Supplies the parts of a transaction list with three columns: the screen's spec, the summary
 * cards, the header band, the painted lines and the empty page. header and paintLine divide their
 * width in the same proportion, one through layout stretches and the other through the rectangles
 * from columns(), so that the titles stand over their texts. The functions keep no state of their
 * own. Whoever calls emptyPage keeps the column it hands out and passes it to lowerEmpty to set
 * the height of the message.
 */
#include "reports/ui/transaction_list_parts.h"

#include "core/report/ui/held_report_screen.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/centred_empty_state.h"
#include "core/l10n/s.h"
#include "core/report/ui/card_paint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvella::reports::transaction_list {

namespace cp = card_paint;

namespace {

// Details, kind and amount share the width 4 : 3 : 2.
constexpr int kFlex[] = {4, 3, 2};

QList<QRect> columns(const QRect& rect)
{
    // The nine units are 4 + 3 + 2, and the last column also takes what the division leaves over.
    // A width of 400 gives units of 44 and columns of 176, 132 and 92. The factors are written out
    // here, so a change to kFlex has to be repeated below.
    const int unit = rect.width() / 9;
    return {QRect(rect.left(), rect.top(), unit * 4, rect.height()),
            QRect(rect.left() + unit * 4, rect.top(), unit * 3, rect.height()),
            QRect(rect.left() + unit * 7, rect.top(), rect.width() - unit * 7, rect.height())};
}

} // namespace

ReportScreenSpec spec(const QString& objectName, const QString& title, const PeriodFilterPolicy& period,
                      const QString& pdfName, const QString& pdfTooltip)
{
    ReportScreenSpec spec = reportSpec(objectName, title, period, ReportScreenSpec::exportButton(pdfName, pdfTooltip, S::current().listIsEmpty()));
    // Set after reportSpec has filled the spec, so it replaces whatever search that chose.
    spec.search = ReportScreenSpec::Search::None;
    return spec;
}

ReportSummaryCards* summary(int columns, int cardHeight, QWidget* parent)
{
    ReportSummaryLayout layout;
    // The count is captured by value because the layout keeps this function after the call
    // returns. Its argument is ignored, so the number of columns stays as given.
    layout.columns = [columns](int) { return columns; };
    layout.gap = [](int) { return 14; };
    layout.cardHeight = cardHeight;
    layout.valueFirst = true;
    return new ReportSummaryCards(layout, parent);
}

QFrame* header(const QString& objectName, const QStringList& titles, QWidget* parent, QList<QLabel*>* labels)
{
    auto* band = new QFrame(parent);
    band->setObjectName(objectName);
    band->setStyleSheet(QStringLiteral("#%1 { background: #F1F5F9; border-radius: 10px; }"
                                       " QLabel { color: #475569; font-size: 13px; font-weight: 600; }")
                            .arg(objectName));
    auto* row = ui::row(band, {12, 10, 12, 10});
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // Exactly three titles are read: a shorter list breaks at(), and further entries are ignored.
    for (int c = 0; c < 3; ++c) {
        auto* label = new QLabel(titles.at(c), band);
        label->setAlignment(aligns[c] | Qt::AlignVCenter);
        row->addWidget(label, kFlex[c]);
        // The labels are appended in column order, for a caller that wants to change the titles
        // later.
        if (labels)
            labels->append(label);
    }
    return band;
}

ReportCardGrid* lines(const ReportCardPainter& painter, QWidget* parent)
{
    ReportCardLayout layout;
    // One column without gaps makes the cards read as a continuous list, divided by the line that
    // paintLine draws at the bottom of each.
    layout.columns = [](int) { return 1; };
    layout.gap = 0;
    layout.cardHeight = 58;
    return new ReportCardGrid(painter, layout, parent);
}

void paintLine(QPainter& painter, const QRect& rect, const QStringList& texts, const QColor& amountColor)
{
    // Four texts are needed: the two lines of the details, the kind and the amount. A 58 pixel
    // line leaves 46 inside the margins, of which the first text has the upper 24 and the second
    // the lower 24.
    const QList<QRect> boxes = columns(rect.adjusted(12, 6, -12, -6));
    cp::text(painter, boxes.at(0).adjusted(0, 0, 0, -22), texts.at(0), cp::font(14, QFont::DemiBold), cp::kInk);
    cp::text(painter, boxes.at(0).adjusted(0, 22, 0, 0), texts.at(1), cp::font(12), cp::kMuted);
    cp::text(painter, boxes.at(1), texts.at(2), cp::font(13), cp::kInk, Qt::AlignCenter);
    cp::text(painter, boxes.at(2), texts.at(3), cp::font(14, QFont::Bold), amountColor, Qt::AlignRight | Qt::AlignVCenter);
    painter.save();
    painter.setPen(QPen(cp::kBorder, 1));
    // The line uses the full rectangle and not the inset one, so it runs from edge to edge on the
    // last pixel row of the card.
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.restore();
}

QWidget* emptyPage(const QString& objectName, QWidget* parent, QVBoxLayout*& column)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    // The layout goes back through the reference parameter, replacing whatever pointer the caller
    // had there.
    column = new QVBoxLayout(page);
    column->addWidget(new CentredEmptyState(S::current().noTransactionFound(), page), 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

void lowerEmpty(QVBoxLayout* column, const QWidget* window)
{
    // The top margin is 15 percent of the window's height, cut to whole pixels: 805 gives 120.
    // Nothing here follows the window, so a new height takes another call.
    column->setContentsMargins(0, int(0.15 * window->height()), 0, 0);
}

} // namespace orvella::reports::transaction_list
