/*
 * Draws the purchases of a period as a table made of a painted heading and a one-column card grid.
 * Heading and rows both take their cells from columnBoxes, which keeps them aligned at any width.
 * The constructor hands the base class the provider, the search index and the PDF generator
 * through startList; showState then shows the list once readList reports that it is ready. For
 * each row, paintRow asks rowCells for the texts, and rowCells reads the record at that position
 * among the shown ones.
 */
#include "reports/ui/item_purchase_report.h"

#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/centred_empty_state.h"
#include "core/l10n/s.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/report_providers.h"
#include "core/report/ui/card_paint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;

namespace {

const QColor kHeadingInk(0x47, 0x55, 0x69);
const QColor kCellGrey(0x4B, 0x55, 0x63);
constexpr int kRowHeight = 56;
// The relative widths of the six columns.
constexpr int kFlex[] = {5, 3, 4, 3, 2, 3};

ReportScreenSpec itemPurchaseSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("itemPurchaseReport");
    spec.title = s.productWisePurchase();
    spec.right = QStringLiteral("purchase-reports.read");
    spec.searchHint = s.searchH();
    spec.period = PeriodFilterPolicy::itemSale();
    spec.customLabel = CustomDateLabel::CustomerDate;
    spec.periodInTopBar = false;
    ReportScreenSpec::ExportAction pdf
        = ReportScreenSpec::exportButton(QStringLiteral("itemPurchaseReportPdf"), QStringLiteral("PDF"), s.listIsEmpty());
    // The export holds the whole period's purchases: only for those who may read them.
    pdf.right = QStringLiteral("purchase-reports.read");
    spec.exports = {pdf};
    return spec;
}

// Splits a row into boxes by the shares in kFlex, after taking off 16 pixels at each side and five
// gaps of 20. At a width of 1000, 868 pixels remain for 20 shares: the first column gets 868 * 5 /
// 20 = 217, the second 130, the fifth 86. Division rounds down, so a pixel or two may stay free at
// the right. A seventh column would also need the gap count changed.
QList<QRect> columnBoxes(const QRect& rect)
{
    int total = 0;
    for (int f : kFlex)
        total += f;
    const int gap = 20;
    const int usable = rect.width() - 32 - gap * 5;
    QList<QRect> boxes;
    int x = rect.left() + 16;
    for (int f : kFlex) {
        const int w = usable * f / total;
        boxes << QRect(x, rect.top(), w, rect.height());
        x += w + gap;
    }
    return boxes;
}

// The heading row: painted with the same columns as the rows.
class Heading final : public QWidget
{
public:
    explicit Heading(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("itemPurchaseHeading"));
        setFixedHeight(kRowHeight);
        const S& s = S::current();
        // One title per entry of kFlex, in the same order: paintEvent looks up a title for each
        // box.
        m_titles = {s.product(), QStringLiteral("Invoice No"), s.supplier(), QStringLiteral("Date"), s.purchaseQty(),
                    s.totalAmount()};
    }
    QStringList titles() const { return m_titles; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), cp::kSurface);
        const QList<QRect> boxes = columnBoxes(rect());
        for (int c = 0; c < boxes.size(); ++c)
            cp::text(painter, boxes.at(c), m_titles.at(c), cp::font(13, QFont::Bold), kHeadingInk);
    }

private:
    QStringList m_titles;
};

} // namespace

ItemPurchaseReport::ItemPurchaseReport(AppContext& context, ReportHooks hooks, QWidget* parent)
    : PeriodListScreen(context, itemPurchaseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    cardPainter().paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int) { paintRow(p, r, i, h); };

    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 100});
    auto* table = new QFrame(page);
    table->setObjectName(QStringLiteral("itemPurchaseTable"));
    table->setStyleSheet(QStringLiteral("#itemPurchaseTable { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    // The one-pixel margins keep the frame's border visible, since heading and rows fill their
    // whole rectangles.
    auto* tableColumn = ui::column(table, {1, 1, 1, 1}, 0);
    tableColumn->addWidget(new Heading(table));
    ReportCardLayout layout;
    // One column without gaps makes the cards read as adjoining table rows.
    layout.columns = [](int) { return 1; };
    layout.gap = 0;
    layout.cardHeight = kRowHeight;
    auto* grid = new ReportCardGrid(cardPainter(), layout, table);
    tableColumn->addWidget(grid);
    column->addWidget(table);
    auto* empty = new QWidget(page);
    empty->setObjectName(QStringLiteral("itemPurchaseEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addWidget(new CentredEmptyState(S::current().addPurchase(), empty), 0, Qt::AlignHCenter);
    column->addWidget(empty);
    // The frame is passed next to the grid so that the heading counts as part of the list. The
    // sale screen has no heading and passes its grid twice.
    setListParts(grid, table, empty);
    setDataPage(page);

    openOnClick(grid, [this](const purchases::PurchaseTransaction& purchase, const BusinessInformationModel& shop) {
        // Without a purchaseInvoice hook the page is null, and pushInvoicePage opens the
        // placeholder instead.
        pushInvoicePage(this, m_hooks, m_hooks.purchaseInvoice ? m_hooks.purchaseInvoice(purchase, shop) : nullptr);
    });
    startList(
        filterPurchaseProvider, [](const auto& purchases) { return UserInvoiceIndex(purchases); },
        generateProductPurchaseReport);
}

ItemPurchaseReport::~ItemPurchaseReport() = default;

QStringList ItemPurchaseReport::rowCells(int index) const
{
    const purchases::PurchaseTransaction& p = records().shownAt(index);
    const ItemPurchaseRow line = itemPurchaseRow(p);
    // The order must match the heading's titles and kFlex, because paintRow picks cells by column
    // number. A purchase without a party or party name gets an empty supplier cell; one without an
    // invoice number shows just "#".
    return {line.product,
            QStringLiteral("#") + p.invoiceNumber.value_or(QString()),
            p.party && p.party->name ? *p.party->name : QString(),
            screenDate(p.purchaseDate, QStringLiteral("dd MMM yyyy")),
            line.quantity,
            orvella::currency() + sentAmount(p.totalAmount)};
}

void ItemPurchaseReport::showState()
{
    if (readList())
        showList();
}

void ItemPurchaseReport::paintRow(QPainter& painter, const QRect& rect, int index, bool hovered) const
{
    // Hover takes precedence over the striping. Otherwise row 0 is white, row 1 tinted, row 2
    // white again.
    painter.fillRect(rect, hovered ? QColor(0xEE, 0xF2, 0xF7) : index % 2 ? cp::kSurface : QColor(Qt::white));
    const QStringList cells = rowCells(index);
    const QList<QRect> boxes = columnBoxes(rect);
    for (int c = 0; c < boxes.size(); ++c) {
        // Product (0) and amount (5) stand out in medium weight; columns 1 to 3 are grey, and the
        // quantity (4) keeps the normal weight in the darker ink.
        const bool strong = c == 0 || c == 5;
        const QColor color = c >= 1 && c <= 3 ? kCellGrey : cp::kInk;
        cp::text(painter, boxes.at(c), cells.at(c), cp::font(13, strong ? QFont::Medium : QFont::Normal), color);
    }
}

} // namespace orvella::reports
