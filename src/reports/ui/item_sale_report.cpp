/*
 * Shows the sales of a period as painted cards under a row of four summary figures. The
 * constructor wires the card painter, the click handler and the list parts, then startList
 * supplies the provider, the search index and the PDF generator. On each state change showState
 * waits for readList, fills the summary from the index's sums and lets the base class show the
 * list. paintCard draws what card() returns, so callers of card() get the same texts as the
 * screen.
 */
#include "reports/ui/item_sale_report.h"

#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/centred_empty_state.h"
#include "core/l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_export.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

using namespace colours;

ReportScreenSpec itemSaleSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("itemSaleReport");
    spec.title = s.productWiseSale();
    spec.right = QStringLiteral("sale-reports.read");
    spec.period = PeriodFilterPolicy::itemSale();
    spec.customLabel = CustomDateLabel::CustomerDate;
    spec.periodInTopBar = false;
    spec.periodRowHeight = 46;
    ReportScreenSpec::ExportAction pdf
        = ReportScreenSpec::exportButton(QStringLiteral("itemSaleReportPdf"), QStringLiteral("Export PDF"), s.listIsEmpty());
    pdf.right = QStringLiteral("sale-reports.read");
    spec.exports = {pdf};
    return spec;
}

} // namespace

ItemSaleReport::ItemSaleReport(AppContext& context, ReportHooks hooks, QWidget* parent)
    : PeriodListScreen(context, itemSaleSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    // The grid has no child widget per card: it calls back here with a rectangle, the index and
    // the hover state. The last argument is not used.
    cardPainter().paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int) { paintCard(p, r, i, h); };

    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 14);
    ReportSummaryLayout summary;
    // The limits are exclusive here: 900 still gives two columns and 901 four, 550 gives one and
    // 551 two. The card grid below includes its limits, so 650 already gives two columns and 1100
    // three.
    summary.columns = [](int width) { return width > 900 ? 4 : width > 550 ? 2 : 1; };
    summary.gap = [](int) { return 14; };
    summary.cardHeight = 94;
    summary.valueFirst = true;
    m_summary = new ReportSummaryCards(summary, page);
    column->addWidget(m_summary);
    ReportCardLayout layout;
    layout.columns = [](int width) { return width >= 1100 ? 3 : width >= 650 ? 2 : 1; };
    layout.gap = 12;
    // paintCard places its lines at fixed offsets made for this height, so change the two
    // together.
    layout.cardHeight = 148;
    auto* grid = new ReportCardGrid(cardPainter(), layout, page);
    column->addWidget(grid);
    auto* empty = new QFrame(page);
    empty->setObjectName(QStringLiteral("itemSaleEmpty"));
    empty->setStyleSheet(QStringLiteral("#itemSaleEmpty { border: 1px solid #E2E8F0; border-radius: 12px; }"));
    auto* emptyColumn = ui::column(empty, {12, 24, 12, 24});
    emptyColumn->addWidget(new CentredEmptyState(S::current().addSale(), empty), 0, Qt::AlignHCenter);
    column->addWidget(empty);
    setListParts(grid, grid, empty);
    setDataPage(page);

    openOnClick(grid, [this](const sales::SalesTransactionModel& sale, const BusinessInformationModel& shop) {
        // A missing saleInvoice hook yields a null page, which pushInvoicePage replaces with the
        // placeholder.
        pushInvoicePage(this, m_hooks, m_hooks.saleInvoice ? m_hooks.saleInvoice(sale, shop) : nullptr);
    });
    startList(
        filteredSaleProvider,
        [](const auto& list) { return SaleSearchIndex(list, SaleSearch::SellerInvoiceOrProducts); },
        generateSaleReportPdf);
}

ItemSaleReport::~ItemSaleReport() = default;

ItemSaleCard ItemSaleReport::card(int index) const
{
    // The date is read on every call, so a screen left open past midnight uses the new day at its
    // next repaint. Without an application clock the system date serves.
    const QDate today = clock() ? clock()->now().date() : QDate::currentDate();
    return itemSaleCard(records().shownAt(index), orvella::currency(), today);
}

void ItemSaleReport::showState()
{
    // Until the list is ready the summary keeps the figures of the last successful pass.
    if (!readList())
        return;
    const SaleSearchIndex::Sums sums = records().sums();
    const S& s = S::of(this);
    m_summary->setCards({{s.totalSales(), reportMoney(sums.total), kGreen, Glyph::Money},
                         {s.balanceDue(), reportMoney(sums.due), kAmber, Glyph::Receipt},
                         {QStringLiteral("Total Transactions"), QString::number(sums.count), kIndigo, Glyph::Analytics},
                         {QStringLiteral("Total Sale Qty"), plainQuantity(sums.quantity), kViolet, Glyph::Box}});
    showList();
}

void ItemSaleReport::paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered) const
{
    const ItemSaleCard card = this->card(index);
    cp::cardBox(painter, rect, cardHovered);
    // A card of 148 leaves 124 pixels inside. Measured from the inner top, the lines start at 0,
    // 32 and 62, the divider lies at 94, and the bottom line starts at 100 with a height of 23.
    const QRect inner = rect.adjusted(14, 12, -14, -12);
    // Invoice badge and date.
    const QRect top(inner.left(), inner.top(), inner.width(), 24);
    const QRect badge = cp::chip(painter, top, card.invoice, cp::kBrand, cp::kSurface, false);
    // The measured width, plus two spare pixels, also places the calendar icon: it starts 20
    // pixels left of the date and is 16 wide, which leaves a gap of 4.
    const int dateWidth = QFontMetrics(cp::font(12)).horizontalAdvance(card.date) + 2;
    cp::text(painter, QRect(top.right() - dateWidth, top.top(), dateWidth, top.height()), card.date, cp::font(12),
             cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
    report_glyphs::paint(painter, QRectF(top.right() - dateWidth - 20, top.top() + 4, 16, 16), Glyph::Calendar,
                         cp::kMuted);
    Q_UNUSED(badge);
    // Product and the further lines.
    const QRect product(inner.left(), inner.top() + 32, inner.width(), 24);
    // The name has the full width unless there are further products. The chip is then drawn first,
    // because its left edge is known only afterwards, and the name ends 8 pixels before it.
    QRect name = product;
    if (!card.more.isEmpty()) {
        const QRect more = cp::chip(painter, product, card.more, kViolet, QColor(139, 92, 246, 30), true);
        name.setRight(more.left() - 8);
    }
    cp::text(painter, name, card.product, cp::font(15, QFont::Bold), cp::kInk);
    // Person and quantity.
    const QRect person(inner.left(), inner.top() + 62, inner.width(), 24);
    // Drawn before the person for the same reason. The 30 taken off the text width below is the 22
    // pixel indent past the icon plus a gap of 8 before this chip.
    const QRect quantity = cp::chip(painter, person, card.quantity, kIndigo, QColor(99, 102, 241, 30), true);
    report_glyphs::paint(painter, QRectF(person.left(), person.top() + 4, 16, 16), Glyph::Person, cp::kMuted);
    cp::text(painter, QRect(person.left() + 22, person.top(), quantity.left() - person.left() - 30, 24), card.person,
             cp::font(13), cp::kMuted);
    // Divider and total.
    const int line = inner.top() + 94;
    // Saving and restoring the painter keeps the divider's pen from carrying over to what is
    // painted next.
    painter.save();
    painter.setPen(QPen(cp::kBorder, 1));
    painter.drawLine(inner.left(), line, inner.right(), line);
    painter.restore();
    const QRect bottom(inner.left(), line + 6, inner.width(), inner.bottom() - line - 6);
    // Painted text, not a button of its own: clicks are handled by the openOnClick handler set on
    // the grid. Its left edge limits the width of the total.
    const QRect details = cp::chip(painter, bottom, QStringLiteral("Details  \u203A"), cp::kBrand, cp::kSurface, true);
    cp::text(painter, QRect(bottom.left(), bottom.top(), details.left() - bottom.left() - 8, bottom.height()),
             card.total, cp::font(14, QFont::Bold), cp::kInk);
}

} // namespace orvella::reports
