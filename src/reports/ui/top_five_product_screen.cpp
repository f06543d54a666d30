#include "reports/ui/top_five_product_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/widgets/empty_widget.h"
#include "l10n/s.h"
#include "products/models/product_providers.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/product_rankings.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

ReportScreenSpec productSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("topFiveProductScreen");
    spec.title = s.top5Product();
    spec.right = QStringLiteral("products.read");
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::None;
    spec.exports = {ReportScreenSpec::pdfReport(QStringLiteral("topFiveProductPdf"), QStringLiteral("products.read"),
                                                s.listIsEmpty())};
    return spec;
}

QTableWidgetItem* item(const QString& text, bool bold = false)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled);
    if (bold) {
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
    }
    return cell;
}

} // namespace

TopFiveProductScreen::TopFiveProductScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, productSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 4, page);
    m_table->setObjectName(QStringLiteral("topFiveProductTable"));
    m_table->setHorizontalHeaderLabels({s.product(), s.code(), s.totalSales(), s.totalAmount()});
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFixedHeight(6 * 40);
    column->addWidget(m_table);
    m_empty = new EmptyWidget(s.listIsEmpty(), page);
    m_empty->setObjectName(QStringLiteral("topFiveProductEmpty"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setDataPage(page);

    setDocumentExport(0, [this](const DocumentServices& services, const ReportBusiness& business) {
        exportReportPdf(services, this, topFiveProductPdfSpec(m_list.ranked()), business,
                        QString::fromLatin1(kReportFileWord));
    });
    // Retry reads the list again.
    bindList(products::productProvider);
    start();
}

TopFiveProductScreen::~TopFiveProductScreen() = default;

void TopFiveProductScreen::showState()
{
    const auto value = container().read(products::productProvider);
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    if (m_list.take(*value.valueOrNull(), [](const QList<products::Product>& all) { return topFiveProducts(all); }))
        showRanking();
    setExportsAvailable(business() != nullptr && permitted(), m_list.all().isEmpty());
}

void TopFiveProductScreen::showRanking()
{
    const QList<products::Product>& ranked = m_list.ranked();
    m_table->setRowCount(int(ranked.size()));
    for (int row = 0; row < ranked.size(); ++row) {
        const products::Product& product = ranked.at(row);
        m_table->setItem(row, 0, item(product.productName.value_or(QStringLiteral("N/A")), true));
        m_table->setItem(row, 1, item(product.productCode.value_or(QStringLiteral("-"))));
        m_table->setItem(row, 2, item(product.saleDetailsSumQuantities ? product.saleDetailsSumQuantities->toString()
                                                                       : QStringLiteral("0")));
        const double amount = product.totalSaleAmount ? product.totalSaleAmount->toDouble() : 0.0;
        m_table->setItem(row, 3, item(formatPointNumber(amount, true), true));
    }
    m_table->setVisible(!ranked.isEmpty());
    m_empty->setVisible(ranked.isEmpty());
}

} // namespace orvella::reports
