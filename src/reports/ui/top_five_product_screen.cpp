/*
 * Shows the ranking made by topFiveProducts as a read-only table of four columns, or an empty
 * state when the ranking has no products. The constructor builds both widgets, registers the PDF
 * export and the ranking function, and then starts the list. showRanking copies ranked() into the
 * table, and the export reads the same list when it runs.
 */
#include "reports/ui/top_five_product_screen.h"

#include "core/documents/format/number_format.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "products/logic/product_providers.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/product_rankings.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

QTableWidgetItem* item(const QString& text, bool bold = false)
{
    auto* cell = new QTableWidgetItem(text);
    // Enabled is the only flag kept, so the text is not greyed out but the cell can be neither
    // edited nor selected.
    cell->setFlags(Qt::ItemIsEnabled);
    if (bold) {
        // font() returns a copy, so the changed font has to be set on the cell again.
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
    }
    return cell;
}

} // namespace

TopFiveProductScreen::TopFiveProductScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : RankingScreen(context,
                    rankingSpec(QStringLiteral("topFiveProductScreen"), S::current().top5Product(),
                                QStringLiteral("products.read"), QStringLiteral("topFiveProductPdf")),
                    parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0});
    m_table = new QTableWidget(0, 4, page);
    m_table->setObjectName(QStringLiteral("topFiveProductTable"));
    m_table->setHorizontalHeaderLabels({s.product(), s.code(), s.totalSales(), s.totalAmount()});
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height stays at 6 * 40 = 240 pixels whatever the number of rows, and with the scroll bar
    // off nothing would hint at rows below that edge.
    m_table->setFixedHeight(6 * 40);
    column->addWidget(m_table);
    m_empty = new EmptyWidget(s.listIsEmpty(), page);
    m_empty->setObjectName(QStringLiteral("topFiveProductEmpty"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setDataPage(page);

    setExportRun(0, [this] {
        // The inner function reads ranked() when it is called, so the PDF follows the latest
        // ranking.
        exportScreenPdf(this->context(), business(), this, [this] { return topFiveProductPdfSpec(ranked()); });
    });
    bindList(products::productProvider, topFiveProducts);
    // Start comes last because showRanking needs the table and the empty state to exist.
    start();
}

TopFiveProductScreen::~TopFiveProductScreen() = default;

void TopFiveProductScreen::showRanking()
{
    const QList<products::Product>& ranking = ranked();
    // A shorter ranking drops the surplus rows here. The rows that stay need no clearing, since
    // setItem deletes the item it replaces.
    m_table->setRowCount(int(ranking.size()));
    for (int row = 0; row < ranking.size(); ++row) {
        const products::Product& product = ranking.at(row);
        // The fallbacks stand in for missing values only; an empty name or code is shown as an
        // empty cell.
        m_table->setItem(row, 0, item(product.productName.value_or(QStringLiteral("N/A")), true));
        m_table->setItem(row, 1, item(product.productCode.value_or(QStringLiteral("-"))));
        // The quantity keeps the number's own text, while the amount below goes through a double
        // to be formatted. Either one shows zero when it is missing.
        m_table->setItem(row, 2, item(product.saleDetailsSumQuantities ? product.saleDetailsSumQuantities->toString()
                                                                       : QStringLiteral("0")));
        const double amount = product.totalSaleAmount ? product.totalSaleAmount->toDouble() : 0.0;
        m_table->setItem(row, 3, item(formatPointNumber(amount, true), true));
    }
    // Exactly one of the two is visible, so an empty ranking does not leave a bare header row.
    m_table->setVisible(!ranking.isEmpty());
    m_empty->setVisible(ranking.isEmpty());
}

} // namespace orvella::reports
