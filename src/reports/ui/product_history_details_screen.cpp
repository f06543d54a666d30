#include "reports/ui/product_history_details_screen.h"

#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/product_history_table.h"

#include <QVBoxLayout>

namespace orvella::reports {

namespace {

ReportScreenSpec detailsSpec(const S& s, ProductHistoryKind kind, const ProductHistoryItemModel& item)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    ReportScreenSpec spec;
    spec.objectName = purchase ? QStringLiteral("productPurchaseHistoryDetails")
                               : QStringLiteral("productSaleHistoryDetails");
    spec.title = item.productName.value_or(s.product());
    spec.search = ReportScreenSpec::Search::None;
    spec.period = PeriodFilterPolicy::productHistory();
    spec.periodInTopBar = true;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("productHistoryPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    // The purchase history asks for its right before it looks at the lines.
    if (!purchase)
        pdf.emptyText = s.listIsEmpty();
    spec.exports = { pdf };
    return spec;
}

} // namespace

ProductHistoryReportDetails::ProductHistoryReportDetails(AppContext& context, ProductHistoryKind kind,
    ProductHistoryItemModel item, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, detailsSpec(S::current(), kind, item), parent)
    , m_kind(kind)
    , m_item(std::move(item))
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("productHistoryPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    const QStringList headers = kind == ProductHistoryKind::Purchase
        ? QStringList { s.invoice(), s.type(), s.qty(), s.cost() }
        : QStringList { s.invoice(), s.qty(), s.cost(), s.sale() };
    m_table = new ProductHistoryTable(headers, { 4, 2, 2, 2 }, page);
    column->addWidget(m_table);
    column->addStretch(1);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    bindPeriod(family(), [this] { return requestKey(); });
    start();
}

ProductHistoryReportDetails::~ProductHistoryReportDetails() = default;

const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>&
ProductHistoryReportDetails::family() const
{
    return m_kind == ProductHistoryKind::Purchase ? filteredProductPurchaseHistoryReportDetailsProvider
                                                  : filteredProductSaleHistoryReportDetailsProvider;
}

void ProductHistoryReportDetails::showState()
{
    const auto value = container().read(family()(requestKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    const ProductHistoryDetailsModel& details = *value.valueOrNull();
    if (!m_details || !(*m_details == details)) {
        m_details = details;
        const S& s = S::of(this);
        const bool purchase = m_kind == ProductHistoryKind::Purchase;
        std::vector<ProductHistoryRow> rows;
        rows.reserve(std::size_t(details.items.size()));
        for (const ProductHistoryDetailsItem& item : details.items) {
            const ProductHistoryDetailsLine line = productHistoryDetailsLine(item, orvella::currency());
            rows.push_back({ line.invoice, line.date,
                purchase ? QStringList { ProductHistoryDetailsItem::type(), line.quantity, line.cost }
                         : QStringList { line.quantity, line.cost, line.sale },
                false });
        }
        m_table->setRows(std::move(rows));
        QStringList totals { s.total() };
        if (purchase)
            totals.append(QString());
        m_table->setTotals(totals + productHistoryDetailsTotals(details, m_kind, orvella::currency()));
    }
    setExportsAvailable(business() != nullptr, details.items.isEmpty());
}

void ProductHistoryReportDetails::exportPdf()
{
    const S& s = S::of(this);
    if (m_kind == ProductHistoryKind::Purchase) {
        if (!hasRight(QString::fromLatin1(kPurchasePdfRight))) {
            ui::TolvaneCustomSnackBar::show(this, false, s.youDoNotHavePermissionProfitAndLoss());
            return;
        }
        if (m_details && m_details->items.isEmpty()) {
            if (context().overlay)
                context().overlay->showError(s.listIsEmpty());
            return;
        }
    }
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !m_details)
        return;
    exportReportPdf(*services, this,
        productHistoryDetailsPdfSpec(
            *m_details, m_kind, periodFilter().periodStart(), periodFilter().periodEnd()),
        reportBusiness(*record), QStringLiteral("report"));
}

} // namespace orvella::reports
