/*
 * Shows a period's bills with their profit and loss, and one bill's item lines in a sheet along
 * the bottom. The constructor builds every widget once with empty values; showModel then fills the
 * two totals and reloads the grid. The bill cards are not widgets: Painter draws them from the
 * held report, so a card's index is also the bill's index in that report. A click comes back as
 * such an index and opens TestModal, which copies the bill into labels. Both the cards and the
 * sheet split lossProfit with profitLossParts, so their profit and loss figures follow one rule.
 */
#include "reports/ui/bill_wise_profit_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_glyphs.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace orvella::reports {

using bill_wise::BillWiseLossProfitReportModel;
// The bill of this report, not the transactions answer of the day book.
using Bill = bill_wise::TransactionModel;
using BillLine = bill_wise::TransactionItem;

namespace {

using namespace colours;
const QString kFigure = QStringLiteral("color: #1E293B; font-size: 13px;");
// The shares of the details' six columns.
constexpr int kColumnShares[] = {4, 3, 3, 3, 3, 3};

// Plain text is forced because QLabel otherwise guesses the format, and a product or customer name
// holding something like "<b>" would be rendered as markup.
QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

// When off, the cell falls back to kFigure, so both forms must keep the same font size for the
// line to look even.
QString coloured(bool on, const QColor& colour)
{
    return on ? QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(colour.name()) : kFigure;
}

// Cuts the locale name at the first underscore or hyphen: "pt_BR" and "pt-BR" both give "pt", and
// a name without either passes through whole.
QString languageCode()
{
    return S::localeName().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
}

ReportScreenSpec billWiseSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("billWiseProfitScreen");
    spec.title = s.billWiseProfit();
    spec.search = ReportScreenSpec::Search::None;
    spec.period = PeriodFilterPolicy::separateAreas(PeriodFilterPolicy::Placeholders::Localised,
                                                    PeriodFilterPolicy::RefreshForm::Refresh);
    // The order matters: the constructor binds exportExcel to position 1, which is the Excel
    // button here. Putting another export before it means changing that number too.
    spec.exports = {ReportScreenSpec::exportButton(QStringLiteral("billWiseProfitPdf"), QStringLiteral("PDF"), s.listIsEmpty()),
                    ReportScreenSpec::exportButton(QStringLiteral("billWiseProfitExcel"), QStringLiteral("Excel Report"),
                                                   s.listIsEmpty(), ReportScreenSpec::Toast::Error,
                                                   report_glyphs::Glyph::Sheet)};
    return spec;
}

// Hands the figure's label back through value, still empty, for showModel to fill. The label
// carries name itself and the frame carries name plus "Box", so the two can be found separately.
QWidget* summaryCard(const QString& title, const QString& ground, const QColor& accent, QLabel*& value,
                     const QString& name, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(name + QStringLiteral("Box"));
    // The selector uses the object name, which therefore has to be set before this line. Without
    // the selector the ground and the rounded corners would spread to the labels inside.
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }").arg(card->objectName(), ground));
    auto* inside = ui::column(card, {16, 12, 16, 12});
    value = label(QString(), QStringLiteral("color: %1; font-size: 22px; font-weight: 700;").arg(accent.name()), card);
    value->setObjectName(name);
    inside->addWidget(value);
    inside->addWidget(label(title, QStringLiteral("color: #475569; font-size: 13px;"), card));
    return card;
}

// One line of the details: six cells at the columns' shares, the first start-aligned.
QWidget* detailsLine(const QStringList& texts, const QStringList& styles, const QString& cellName, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = ui::row(line, {0, 6, 0, 6}, 6);
    // styles needs an entry for each text, and there can be at most six texts, because
    // kColumnShares is indexed by the same i.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* cell = label(texts.at(i), styles.at(i), line);
        cell->setObjectName(cellName + QString::number(i));
        // Ignoring the width hint leaves the stretch shares alone to decide the widths. Otherwise
        // a long product name would widen its own line's first cell and the columns of header,
        // lines and totals would no longer line up.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cell->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        row->addWidget(cell, kColumnShares[i]);
    }
    return line;
}

// The sales, profit and loss lines of bill's card: profit green only for a profit, loss red
// unless it is one; the amounts grouped.
QList<BillFigure> billCardFigures(const bill_wise::TransactionModel& bill, const S& s)
{
    // The profit and loss lines swap emphasis on isProfit(), so exactly one of them is coloured
    // and strong, while the sales line is strong in plain ink either way.
    const bill_wise::ProfitLossParts parts = bill_wise::profitLossParts(bill.lossProfit);
    const QColor ink(0x1E, 0x29, 0x3B);
    return {{s.sales() + QStringLiteral(":  "), reportMoney(bill.totalAmount.value_or(0), true), ink, true},
            {s.profit() + QStringLiteral(": "), reportMoney(parts.profit, true), bill.isProfit() ? kGreen : ink, bill.isProfit()},
            {s.loss() + QStringLiteral(": "), reportMoney(parts.loss, true), bill.isProfit() ? ink : kRed, !bill.isProfit()}};
}

} // namespace

// One card per bill: a receipt badge, the customer over invoice and day, and the sales, profit
// and loss figures at the end.
class BillWiseProfitScreen::Painter final : public ReportCardPainter
{
public:
    explicit Painter(const BillWiseProfitScreen& screen)
        : m_screen(screen)
    {
    }
    // With no report held the count is 0, which is what lets paint() use held() without a check of
    // its own.
    int count() const override { return m_screen.held() ? int(m_screen.held()->data.size()) : 0; }

    // Lays the card out from both ends: the badge at the left, the figures at the right with a
    // measured width, and the name column in whatever remains. index must be below count().
    void paint(QPainter& painter, const QRect& rect, int index, bool cardHovered, int) const override
    {
        namespace cp = card_paint;
        const Bill& bill = m_screen.held()->data.at(index);
        cp::cardBox(painter, rect, cardHovered);
        const QRect inner = rect.adjusted(14, 10, -14, -10);
        const QRect badge(inner.left(), inner.center().y() - 20, 40, 40);
        // The state is saved so that the missing pen and the badge's brush don't carry over into
        // the drawing that follows.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFD, 0xEC, 0xEC));
        painter.drawEllipse(badge);
        painter.restore();
        report_glyphs::paint(painter, QRectF(badge.adjusted(10, 10, -10, -10)), report_glyphs::Glyph::Receipt,
                             QColor(0xC5, 0x21, 0x27));

        const QList<BillFigure> figures = m_screen.cardFigures(index);
        const QFont captionFont = cp::font(13);
        const QFontMetrics captions(captionFont);
        // The three figure lines share one width, that of the widest. Each value is measured in
        // the weight it will be painted with, since a semi-bold amount can be wider than a normal
        // one.
        int figuresWidth = 0;
        for (const BillFigure& figure : figures) {
            const QFontMetrics values(cp::font(13, figure.strong ? QFont::DemiBold : QFont::Normal));
            figuresWidth = qMax(figuresWidth, captions.horizontalAdvance(figure.caption) + values.horizontalAdvance(figure.value));
        }
        // A little slack, so that rounding never cuts a caption that fits.
        figuresWidth = qMin(figuresWidth + 8, inner.width() / 2);
        // A card 78 high leaves 58 inside the margins, so each of the three lines gets 19 and one
        // pixel stays unused at the bottom. The text on the left and the figures on the right use
        // the same height and so sit on common rows.
        const int lineHeight = inner.height() / 3;

        // The 24 covers the gaps on both sides of this column. With an inner width of 600 and
        // figures 150 wide, 600 - 40 - 24 - 150 leaves 386 for the name, invoice number and day.
        const QRect middle(badge.right() + 12, inner.top(), inner.width() - badge.width() - 24 - figuresWidth, inner.height());
        const QString na = QStringLiteral("N/A");
        cp::text(painter, QRect(middle.left(), middle.top(), middle.width(), lineHeight), bill.name.value_or(na),
                 cp::font(14, QFont::DemiBold), cp::kInk);
        cp::text(painter, QRect(middle.left(), middle.top() + lineHeight, middle.width(), lineHeight),
                 bill.invoiceNumber.value_or(na), cp::font(12), cp::kMuted);
        cp::text(painter, QRect(middle.left(), middle.top() + 2 * lineHeight, middle.width(), lineHeight),
                 bill.saleDate ? QLocale().toString(bill.saleDate->date(), QStringLiteral("dd MMM yyyy")) : na, cp::font(12),
                 cp::kMuted);

        for (int i = 0; i < int(figures.size()); ++i) {
            const BillFigure& figure = figures.at(i);
            // QRect::right() is left + width - 1, so the + 1 makes the line end exactly on the
            // inner edge.
            const QRect line(inner.right() - figuresWidth + 1, inner.top() + i * lineHeight, figuresWidth, lineHeight);
            // The value is painted first because the width it returns tells where the caption has
            // to end.
            const int valueWidth = cp::text(painter, line, figure.value,
                                            cp::font(13, figure.strong ? QFont::DemiBold : QFont::Normal), figure.colour,
                                            Qt::AlignRight | Qt::AlignVCenter);
            cp::text(painter, line.adjusted(0, 0, -valueWidth, 0), figure.caption, captionFont, cp::kMuted,
                     Qt::AlignRight | Qt::AlignVCenter);
        }
    }

private:
    // The screen owns this painter through m_painter, so the reference stays valid for as long as
    // the painter exists.
    const BillWiseProfitScreen& m_screen;
};

// Everything shown is copied into labels here and bill itself is not kept, so it need not outlive
// the constructor.
TestModal::TestModal(const Bill& bill, QWidget* parent)
    : QWidget(parent)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("testModal"));
    // A QWidget subclass doesn't paint a style sheet background by itself; without this attribute
    // the white ground and rounded corners would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#testModal { background: white; border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    auto* column = ui::column(this, {20, 16, 20, 20}, 8);

    auto* titleRow = new QHBoxLayout;
    auto* title = label(s.invoice() + QStringLiteral(": ") + bill.invoiceNumber.value_or(QStringLiteral("N/A"))
                            + QStringLiteral(" - ") + bill.name.value_or(QString()),
                        QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 700;"), this);
    title->setObjectName(QStringLiteral("testModalTitle"));
    // Lets the title shrink below its text width, so a long customer name is cut off instead of
    // forcing the sheet wider.
    title->setMinimumWidth(1);
    titleRow->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("testModalClose"));
    close->setIcon(report_glyphs::icon(report_glyphs::Glyph::Clear, 18, QColor(0x47, 0x55, 0x69)));
    close->setAutoRaise(true);
    // The sheet only announces the wish to close; whoever opened it has to close the dialog around
    // it.
    connect(close, &QToolButton::clicked, this, &TestModal::closeRequested);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    const QString head = QStringLiteral("color: #475569; font-size: 13px; font-weight: 700;");
    auto* header = detailsLine({s.itemName(), s.qty(), bill_wise::purchaseColumnTitle(languageCode(), s.purchase()),
                                s.salePrice(), s.profit(), s.loss()},
                               QStringList(6, head), QStringLiteral("testModalHead"), this);
    header->setStyleSheet(QStringLiteral("background: #F1F5F9;"));
    column->addWidget(header);

    auto* scroll = ui::scrollArea(this);
    // No sideways scrolling is needed, as the cells ignore their text width and share whatever
    // width there is.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget(scroll);
    lines->setObjectName(QStringLiteral("testModalLines"));
    auto* linesColumn = ui::column(lines, {0, 0, 0, 0}, 0);
    // Missing quantities and prices count as 0 and a missing product name reads "N/A", so each
    // item line still fills its six cells. Unlike on the bill's card, the colour here follows the
    // item's own isProfit(), and a line can therefore differ from its bill.
    for (const BillLine& item : bill.details) {
        const bill_wise::ProfitLossParts parts = bill_wise::profitLossParts(item.lossProfit);
        auto* line = detailsLine({item.productName.value_or(QStringLiteral("N/A")), QString::number(item.quantities.value_or(0)),
                                  reportMoney(item.productPurchasePrice.value_or(0), true), reportMoney(item.price.value_or(0), true),
                                  reportMoney(parts.profit, true), reportMoney(parts.loss, true)},
                                 {kFigure, kFigure, kFigure, kFigure, coloured(item.isProfit(), kGreen),
                                  coloured(!item.isProfit(), kRed)},
                                 QStringLiteral("testModalCell"), lines);
        line->setObjectName(QStringLiteral("testModalLine"));
        linesColumn->addWidget(line);
    }
    // Takes up the spare height, so that a bill with few items keeps its lines at the top instead
    // of spreading them out.
    linesColumn->addStretch(1);
    scroll->setWidget(lines);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which switches this property on; set earlier, it would be
    // undone and the sheet's white ground covered.
    lines->setAutoFillBackground(false);
    // As tall as the lines need, up to about ten of them; beyond that they scroll.
    scroll->setMinimumHeight(int(std::min<qsizetype>(bill.details.size(), 10)) * 30);
    column->addWidget(scroll, 1);

    const bill_wise::BillDetailsTotals totals = bill_wise::billDetailsTotals(bill);
    column->addWidget(ui::ruleLine(this));
    // The two price columns get "--" so that the totals line keeps six cells and stays aligned
    // with the columns above.
    column->addWidget(detailsLine({s.total(), QString::number(totals.quantities), QStringLiteral("--"), QStringLiteral("--"),
                                   reportMoney(totals.profit, true), reportMoney(totals.loss, true)},
                                  QStringList(6, head), QStringLiteral("testModalTotal"), this));
}

TestModal::~TestModal() = default;

// The painter is created in the initialiser list because the grid built below takes a reference to
// it. It only stores a reference to the screen at that point, so the unfinished screen is not
// read.
BillWiseProfitScreen::BillWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : HeldReportScreen(context, billWiseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
    , m_painter(std::make_unique<Painter>(*this))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("billWiseProfitPage"));
    auto* column = ui::column(page, {0, 0, 0, 0}, 12);

    auto* cards = ui::row(nullptr, 14);
    cards->addWidget(summaryCard(s.profit(), QStringLiteral("#E7F8F0"), kGreen, m_profit, QStringLiteral("billWiseProfitCard"), page), 1);
    cards->addWidget(summaryCard(s.loss(), QStringLiteral("#FDECEC"), kRed, m_loss, QStringLiteral("billWiseLossCard"), page), 1);
    column->addLayout(cards);

    ReportCardLayout layout;
    layout.columns = [](int) { return 1; };
    layout.gap = 8;
    layout.cardHeight = 78;
    m_grid = new ReportCardGrid(*m_painter, layout, page);
    m_grid->setObjectName(QStringLiteral("billWiseProfitRows"));
    // The index is checked against the report held at the moment of the click, since at() must not
    // be called out of range.
    connect(m_grid, &ReportCardGrid::cardClicked, this, [this](int index) {
        if (held() && index >= 0 && index < held()->data.size())
            handleShowInvoiceDetails(held()->data.at(index));
    });
    column->addWidget(m_grid);
    column->addStretch(1);
    setDataPage(page);

    setExportRun(1, [this] { exportExcel(); });
    // Comes last, when the labels and the grid that showModel writes to exist, however early a
    // report arrives.
    holdPeriod(filteredBillWiseLossProfitReportProvider, bill_wise::billWiseProfitPdfSpec);
}

// Defined here because the header only declares Painter, and the unique_ptr needs the complete
// type to delete it.
BillWiseProfitScreen::~BillWiseProfitScreen() = default;


// Missing totals show as 0. The grid's painter reads held() and not the model argument, so the
// same report must already be held when this runs.
void BillWiseProfitScreen::showModel(const BillWiseLossProfitReportModel& model)
{
    // The summary cards are written without grouping, the loss as its absolute value.
    m_profit->setText(orvella::currency() + formatPointNumber(model.totalBillProfit.value_or(0)));
    m_loss->setText(orvella::currency() + formatPointNumber(std::abs(model.totalBillLoss.value_or(0))));
    m_grid->reload();
    m_grid->setVisible(!model.data.isEmpty());
}

// Safe to call with a stale index or before a report is held: both give an empty list.
QList<BillFigure> BillWiseProfitScreen::cardFigures(int index) const
{
    if (!held() || index < 0 || index >= held()->data.size())
        return {};
    return billCardFigures(held()->data.at(index), S::of(this));
}

// The sheet is built without a parent and handed to the dialog by setContent. As it holds its own
// copies of the texts, a reload of the report while it is open doesn't change what it shows.
OverlayDialog* BillWiseProfitScreen::handleShowInvoiceDetails(const Bill& bill)
{
    auto* dialog = new OverlayDialog(this, true, OverlayDialog::Placement::Bottom);
    auto* sheet = new TestModal(bill);
    // Using the dialog as the context object drops the connection with it, so the lambda can't run
    // on a deleted dialog.
    connect(sheet, &TestModal::closeRequested, dialog, [dialog] { dialog->done(); });
    dialog->setContent(sheet);
    dialog->open();
    return dialog;
}

// Returns silently unless the document services, the business record and a report are all there.
// The period's bounds are read from the filter at the time of the export.
void BillWiseProfitScreen::exportExcel()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !held())
        return;
    exportReportExcel(*services,
                      bill_wise::billWiseProfitSheetSpec(*held(), periodFilter().periodStart(), periodFilter().periodEnd()),
                      reportBusiness(*record), QStringLiteral("Bill_Wise_Profit_Report"),
                      QStringLiteral("Excel Generated Successfully!"));
}

} // namespace orvella::reports
