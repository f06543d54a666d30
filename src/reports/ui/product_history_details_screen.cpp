/*
 * Shows the invoice lines of one product for a period, either its sales or its purchases, and
 * exports them as a PDF. The kind given to the constructor picks the provider family, the headers,
 * the cells of each row and the checks before an export. A loaded model reaches showModel, which
 * fills the table's rows and then its totals, while exportPdf works from the model that the base
 * class holds.
 */
#include "reports/ui/product_history_details_screen.h"

#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/product_history_table.h"

namespace orvella::reports {

namespace {

ReportScreenSpec detailsSpec(const S& s, ProductHistoryKind kind, const ProductHistoryItemModel& item)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    // The purchase history asks for its right before it looks at the lines.
    return productHistorySpec(
        purchase ? QStringLiteral("productPurchaseHistoryDetails") : QStringLiteral("productSaleHistoryDetails"),
        item.productName.value_or(s.product()), purchase ? QString() : s.listIsEmpty());
}

} // namespace

ProductHistoryReportDetails::ProductHistoryReportDetails(AppContext& context, ProductHistoryKind kind,
    ProductHistoryItemModel item, ReportHooks hooks, QWidget* parent)
    : HeldReportScreen(context, detailsSpec(S::current(), kind, item), parent)
    , m_kind(kind)
    , m_item(std::move(item))
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    // The order of these headers binds showModel: row cells and totals are matched to them by
    // position alone.
    const QStringList headers = kind == ProductHistoryKind::Purchase
        ? QStringList { s.invoice(), s.type(), s.qty(), s.cost() }
        : QStringList { s.invoice(), s.qty(), s.cost(), s.sale() };
    setDataPage(productHistoryPage(headers, m_table));

    // Export 0 runs exportPdf, and holdPeriod gets an empty last argument instead of a PDF
    // builder, so the purchase checks come before any file is built. The key is read through a
    // callback because it contains the period, which can change while the screen lives.
    setExportRun(0, [this] { exportPdf(); });
    holdPeriod(family(), [this] { return requestKey(); }, {});
}

ProductHistoryReportDetails::~ProductHistoryReportDetails() = default;

const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>&
ProductHistoryReportDetails::family() const
{
    return m_kind == ProductHistoryKind::Purchase ? filteredProductPurchaseHistoryReportDetailsProvider
                                                  : filteredProductSaleHistoryReportDetailsProvider;
}


void ProductHistoryReportDetails::showModel(const ProductHistoryDetailsModel& details)
{
    const S& s = S::of(this);
    const bool purchase = m_kind == ProductHistoryKind::Purchase;
    std::vector<ProductHistoryRow> rows;
    rows.reserve(std::size_t(details.items.size()));
    for (const ProductHistoryDetailsItem& item : details.items) {
        const ProductHistoryDetailsLine line = productHistoryDetailsLine(item, orvella::currency());
        // Invoice and date share the first cell, so the list holds only the three further columns.
        // The closing false is the row's opens flag: no hover colour and no click.
        rows.push_back({ line.invoice, line.date,
            purchase ? QStringList { ProductHistoryDetailsItem::type(), line.quantity, line.cost }
                     : QStringList { line.quantity, line.cost, line.sale },
            false });
    }
    m_table->setRows(std::move(rows));
    QStringList totals { s.total() };
    // Types have no sum. The blank keeps the figures after it in their columns: "Total", "",
    // quantity, cost.
    if (purchase)
        totals.append(QString());
    m_table->setTotals(totals + productHistoryDetailsTotals(details, m_kind, orvella::currency()));
}

void ProductHistoryReportDetails::exportPdf()
{
    const S& s = S::of(this);
    if (m_kind == ProductHistoryKind::Purchase) {
        if (!hasRight(QString::fromLatin1(kPurchasePdfRight))) {
            ui::TolvaneCustomSnackBar::show(this, false, s.youDoNotHavePermissionProfitAndLoss());
            return;
        }
        // An empty purchase list is answered here, after the right was checked. With no model held
        // the test is skipped and exportHeldPdf gets the call.
        if (held() && held()->items.isEmpty()) {
            if (context().overlay)
                context().overlay->showError(s.listIsEmpty());
            return;
        }
    }
    exportHeldPdf([this](const ProductHistoryDetailsModel& details) {
        return productHistoryDetailsPdfSpec(details, m_kind, periodFilter().periodStart(), periodFilter().periodEnd());
    });
}

} // namespace orvella::reports
