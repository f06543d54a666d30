/*
 * Builds a searchable table of low-stock products with an empty page, a value bar and a PDF
 * export. Typing stores the text in m_search and asks for a refill; buildView makes the rows from
 * that text, and rowsChanged picks the page to match the row count. The export reads the products
 * shown at the moment of the click.
 */
#include "products/stock/ui/low_stock_screen.h"

#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "products/stock/ui/stock_document_services.h"
#include "products/stock/ui/stock_table_model.h"
#include "products/stock/ui/stock_table_view.h"
#include "products/stock/logic/stock_report.h"
#include "products/ui/widgets/product_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products {

LowStockScreen::LowStockScreen(AppContext& context, QWidget* parent)
    : StockScreenBase(context, QStringLiteral("lowStockScreen"), parent)
{
    // The content is built here because buildContent sets members of this class, which do not
    // exist while the base constructor runs.
    setUp(buildContent());
}

QWidget* LowStockScreen::buildContent()
{
    const S& s = S::of(this);
    auto* content = new QWidget;
    auto* column = ui::column(content, {50, 12, 50, 16}, 12);

    auto* bar = new QWidget(content);
    auto* row = ui::row(bar, {0, 4, 0, 4});
    auto* title = ui::pageTitle(s.lowStock(), QStringLiteral("lowStockTitle"), bar);
    auto* pdf
        = style::iconButton(style::Icon::Pdf, ui::role::kWarning, QStringLiteral("PDF Report"), 40, bar);
    pdf->setObjectName(QStringLiteral("lowStockPdfButton"));
    connect(pdf, &QToolButton::clicked, this, &LowStockScreen::exportPdf);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(pdf);
    column->addWidget(bar);

    QLineEdit* search = makeSearchField(QStringLiteral("lowStockSearchField"));
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        refill();
    });
    column->addWidget(search);

    m_body = new QStackedWidget(content);
    m_body->setObjectName(QStringLiteral("lowStockBody"));
    auto* empty = new EmptyWidget(s.noProductFound(), m_body);
    empty->setObjectName(QStringLiteral("lowStockEmpty"));
    // The order of the two addWidget calls matters: rowsChanged picks index 0 for this page and
    // index 1 for the table.
    m_body->addWidget(empty);
    m_body->addWidget(
        makeTable(int(StockTableModel::Kind::LowStock), { s.product(), s.qty(), s.cost(), s.sale() }, 56));
    table()->setLeastWidths({ 150, 70, 100, 100 });
    column->addWidget(m_body, 1);
    column->addWidget(makeValueBar());
    return content;
}

// The time goes unnamed because being low on stock depends on quantities, not on the date.
StockListView LowStockScreen::buildView(const ProductSearchIndex& source, const QDateTime&)
{
    return buildLowStockList(source, m_search);
}

void LowStockScreen::rowsChanged()
{
    m_body->setCurrentIndex(tableModel()->rowCount() == 0 ? 0 : 1);
}

void LowStockScreen::exportPdf()
{
    const QList<const Product*> shown = shownProducts();
    if (shown.isEmpty()) {
        if (m_context.overlay)
            m_context.overlay->showError(S::of(this).genPdfWarn());
        return;
    }
    // The shown products come as pointers while the report is given a list of values, so each
    // product is copied.
    QList<Product> listed;
    listed.reserve(shown.size());
    for (const Product* product : shown)
        listed.append(*product);
    // Without the services the click ends here with no report. The last argument is true here,
    // where the full stock list passes false.
    if (const std::optional<DocumentServices> services = stockDocumentServices(m_context))
        generateStockReportPdf(*services, this, listed, business(), answer(), true);
}

} // namespace orvella::products
