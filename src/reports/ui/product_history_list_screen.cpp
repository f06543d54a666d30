#include "reports/ui/product_history_list_screen.h"

#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/product_history_details_screen.h"
#include "reports/ui/product_history_table.h"

#include <QVBoxLayout>

namespace orvella::reports {

namespace {

ReportScreenSpec listSpec(const S& s, ProductHistoryKind kind)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    ReportScreenSpec spec;
    spec.objectName
        = purchase ? QStringLiteral("productPurchaseHistoryList") : QStringLiteral("productSaleHistoryList");
    spec.title = purchase ? s.productPurchaseHistory() : s.productSaleHistory();
    spec.search = ReportScreenSpec::Search::None;
    spec.period = PeriodFilterPolicy::productHistory();
    spec.periodInTopBar = true;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("productHistoryPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.emptyText = s.listIsEmpty();
    spec.exports = { pdf };
    return spec;
}

} // namespace

ProductHistoryReportList::ProductHistoryReportList(
    AppContext& context, ProductHistoryKind kind, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, listSpec(S::current(), kind), parent)
    , m_kind(kind)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("productHistoryPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    m_table
        = new ProductHistoryTable({ s.name(), s.purchase(), s.sold(), s.remaining() }, { 4, 2, 2, 2 }, page);
    column->addWidget(m_table);
    column->addStretch(1);
    setDataPage(page);
    connect(m_table, &ProductHistoryTable::rowClicked, this, &ProductHistoryReportList::openLine);

    setExportRun(0, [this] { exportPdf(); });
    bindPeriod(filteredProductSaleHistoryReportProvider);
    start();
}

ProductHistoryReportList::~ProductHistoryReportList() = default;

void ProductHistoryReportList::showState()
{
    const auto value = container().read(filteredProductSaleHistoryReportProvider(periodKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    const ProductHistoryListModel& list = *value.valueOrNull();
    if (!m_list || !(*m_list == list)) {
        m_list = list;
        const S& s = S::of(this);
        const QString label = m_kind == ProductHistoryKind::Purchase ? s.cost() : s.price();
        std::vector<ProductHistoryRow> rows;
        rows.reserve(std::size_t(list.items.size()));
        for (const ProductHistoryItemModel& item : list.items) {
            const ProductHistoryListLine line
                = productHistoryListLine(item, m_kind, label, orvella::currency());
            rows.push_back(
                { line.name, line.price, { line.purchased, line.sold, line.remaining }, line.opens });
        }
        m_table->setRows(std::move(rows));
        m_table->setTotals(QStringList { s.total() } + productHistoryListTotals(list));
    }
    setExportsAvailable(business() != nullptr, list.items.isEmpty());
}

void ProductHistoryReportList::openLine(int index)
{
    if (!m_list || index < 0 || index >= m_list->items.size())
        return;
    const ProductHistoryItemModel& item = m_list->items.at(index);
    if (!item.productId)
        return;
    pushReportPage(this, new ProductHistoryReportDetails(context(), m_kind, item, m_hooks));
}

void ProductHistoryReportList::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !m_list)
        return;
    exportReportPdf(*services, this,
        productHistoryListPdfSpec(*m_list, m_kind, periodFilter().periodStart(), periodFilter().periodEnd()),
        reportBusiness(*record), QStringLiteral("report"));
}

} // namespace orvella::reports
