/*
 * Lists the products of a period with their purchased, sold and remaining quantities, and opens
 * the details screen of a clicked product. The model that arrives is turned into one table row per
 * item, in the same order, so a row index from the table is also an index into the held items.
 */
#include "reports/ui/product_history_list_screen.h"

#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/product_history_details_screen.h"
#include "reports/ui/product_history_table.h"

namespace orvella::reports {

namespace {

ReportScreenSpec listSpec(const S& s, ProductHistoryKind kind)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    return productHistorySpec(purchase ? QStringLiteral("productPurchaseHistoryList") : QStringLiteral("productSaleHistoryList"),
                              purchase ? s.productPurchaseHistory() : s.productSaleHistory(), s.listIsEmpty());
}

} // namespace

ProductHistoryReportList::ProductHistoryReportList(
    AppContext& context, ProductHistoryKind kind, ReportHooks hooks, QWidget* parent)
    : HeldReportScreen(context, listSpec(S::current(), kind), parent)
    , m_kind(kind)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    setDataPage(productHistoryPage({ s.name(), s.purchase(), s.sold(), s.remaining() }, m_table));
    connect(m_table, &ProductHistoryTable::rowClicked, this, &ProductHistoryReportList::openLine);

    // The sale history provider feeds the purchase kind too. The kind changes only the object
    // name, the title, the money label, the line and PDF building and the details screen that
    // opens.
    holdPeriod(filteredProductSaleHistoryReportProvider, [this](const ProductHistoryListModel& list) {
        return productHistoryListPdfSpec(list, m_kind, periodFilter().periodStart(), periodFilter().periodEnd());
    });
}

ProductHistoryReportList::~ProductHistoryReportList() = default;


void ProductHistoryReportList::showModel(const ProductHistoryListModel& list)
{
    const S& s = S::of(this);
    const QString label = m_kind == ProductHistoryKind::Purchase ? s.cost() : s.price();
    std::vector<ProductHistoryRow> rows;
    rows.reserve(std::size_t(list.items.size()));
    for (const ProductHistoryItemModel& item : list.items) {
        const ProductHistoryListLine line = productHistoryListLine(item, m_kind, label, orvella::currency());
        rows.push_back({ line.name, line.price, { line.purchased, line.sold, line.remaining }, line.opens });
    }
    m_table->setRows(std::move(rows));
    m_table->setTotals(QStringList { s.total() } + productHistoryListTotals(list));
}

void ProductHistoryReportList::openLine(int index)
{
    // This method is public and not only reached by clicks, so it checks for a held model and a
    // valid index itself.
    if (!held() || index < 0 || index >= held()->items.size())
        return;
    const ProductHistoryItemModel& item = held()->items.at(index);
    if (!item.productId)
        return;
    // The details constructor takes the item by value, so the new screen keeps its own copy when
    // this list loads another model.
    pushReportPage(this, new ProductHistoryReportDetails(context(), m_kind, item, m_hooks));
}

} // namespace orvella::reports
