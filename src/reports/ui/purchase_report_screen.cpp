#include "reports/ui/purchase_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/session/session.h"
#include "core/runtime/app_context.h"
#include "core/l10n/s.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/report_providers.h"
#include "core/report/ui/card_paint.h"

#include <QPainter>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

ReportScreenSpec purchaseReportSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("purchaseReportScreen");
    spec.title = s.purchaseReport();
    spec.right = QStringLiteral("purchase-reports.read");
    spec.searchHint = s.searchH();
    spec.period = PeriodFilterPolicy::salesReport();
    spec.customLabel = CustomDateLabel::CustomDate;
    spec.exports = ReportScreenSpec::listExports(s, QStringLiteral("purchaseReport"), QStringLiteral("PDF Report"),
                                                 QStringLiteral("Excel Report"));
    return spec;
}

} // namespace

PurchaseReportScreen::PurchaseReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, purchaseReportSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    m_painter.countFn = [this] { return m_purchases.shownCount(); };
    m_painter.paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int a) { paintCard(p, r, i, h, a); };
    setInvoiceButtons(
        m_painter, this, [this] { return business() != nullptr; },
        [](const QRect& rect, int button) { return invoiceActionRect(rect, button); });

    // The cards flow as the grid's default has them.
    m_page = new ReportListPage(m_painter,
                                {.summary = {.columns = [](int) { return 2; }, .gap = [](int) { return 16; }},
                                 .cards = {.cardHeight = 168},
                                 .emptyName = QStringLiteral("purchaseReportEmpty"),
                                 .emptyCaption = S::current().addPurchase()});
    setDataPage(m_page);

    connect(m_page->grid(), &ReportCardGrid::actionClicked, this, &PurchaseReportScreen::runAction);
    setDocumentExport(0, [this](const DocumentServices& services, const ReportBusiness& shop) {
        generatePurchaseReport(services, this, m_purchases.all(), shop, periodFilter().periodStart(),
                               periodFilter().periodEnd());
    });
    setDocumentExport(1, [this](const DocumentServices& services, const ReportBusiness& shop) {
        generatePurchaseReportExcel(services, m_purchases.all(), shop, periodFilter().periodStart(),
                                    periodFilter().periodEnd());
    });
    bindPeriod(filterPurchaseProvider);
    start();
}

PurchaseReportScreen::~PurchaseReportScreen() = default;

QList<purchases::PurchaseTransaction> PurchaseReportScreen::shownPurchases() const
{
    return m_purchases.shownRecords();
}

void PurchaseReportScreen::showState()
{
    const auto list = readPeriod(filterPurchaseProvider);
    if (!list)
        return;
    m_purchases.take(*list, [](const auto& purchases) { return UserInvoiceIndex(purchases); });
    m_purchases.search(searchText());
    setExportsAvailable(business() != nullptr, m_purchases.all().isEmpty());
    if (m_purchases.shown().empty()) {
        m_page->showEmpty();
        return;
    }
    const UserInvoiceIndex::Sums sums = m_purchases.sums();
    const S& s = S::of(this);
    m_page->showCards({{s.totalPurchase(), reportMoney(sums.total), QColor(16, 185, 129), Glyph::Money},
                       {s.balanceDue(), reportMoney(sums.due), kReportOrange, Glyph::Receipt}});
}

void PurchaseReportScreen::paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const
{
    const purchases::PurchaseTransaction& p = m_purchases.shownAt(index);
    const PurchaseCardFigures figures = purchaseCardFigures(p);
    const S& s = S::of(this);
    cp::cardBox(painter, rect, cardHovered);
    const QRect inner = rect.adjusted(14, 12, -14, -12);
    const QRect top(inner.left(), inner.top(), inner.width(), 24);
    cp::chip(painter, top, QStringLiteral("#") + p.invoiceNumber.value_or(QString()), cp::kInk, cp::kSurface, false);
    const QColor status = figures.settled ? kReportGreen : kReportRed;
    cp::chip(painter, top, figures.settled ? s.paid() : s.unPaid(), status, cp::faded(status, 31), true);
    cp::text(painter, QRect(inner.left(), inner.top() + 30, inner.width(), 18),
             screenDate(p.purchaseDate, QStringLiteral("MMM d, yyyy")), cp::font(12), cp::kMuted);
    auto amountRow = [&](int row, const QString& label, const QString& value, const QColor& color) {
        const QRect line(inner.left(), inner.top() + 54 + row * 22, inner.width() / 2 + 60, 20);
        const int used = cp::text(painter, line, label + QStringLiteral(": "), cp::font(13), cp::kMuted);
        cp::text(painter, line.adjusted(used, 0, 0, 0), value, cp::font(13, QFont::Bold), color);
    };
    const QString symbol = orvella::currency() + QLatin1Char(' ');
    amountRow(0, s.total(), symbol + formatPointNumber(figures.total), cp::kInk);
    amountRow(1, s.paid(), symbol + formatPointNumber(figures.shownPaid), kReportGreen);
    if (figures.due > 0)
        amountRow(2, s.due(), symbol + formatPointNumber(figures.due), kReportOrange);
    paintInvoiceButtons(painter, m_painter, this, rect, index, hovered, business() != nullptr);
}

void PurchaseReportScreen::runAction(int index, int action)
{
    const BusinessInformationModel* record = business();
    if (!record || !m_purchases.isShown(index))
        return;
    const purchases::PurchaseTransaction purchase = m_purchases.shownAt(index);
    if (action == Print) {
        // The receipt printer is reached from here only on the mobile target.
        return;
    }
    if (!m_hooks.purchaseInvoicePdf)
        return;
    m_hooks.purchaseInvoicePdf(this, purchase, *record, invoicePdfAction(action, ReportPdfAction::Open));
}

} // namespace orvella::reports
