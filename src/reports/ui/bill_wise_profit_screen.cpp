#include "reports/ui/bill_wise_profit_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_glyphs.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/widgets/overlay_dialog.h"
#include "l10n/s.h"
#include "reports/logic/report_providers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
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

const QColor kGreen(16, 185, 129);
const QColor kRed(0xF2, 0x3B, 0x3D);
const QString kFigure = QStringLiteral("color: #1E293B; font-size: 13px;");
// The shares of the details' six columns.
constexpr int kColumnShares[] = {4, 3, 3, 3, 3, 3};

QString money(double value)
{
    return orvella::currency() + formatPointNumber(value, true);
}

QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

QString coloured(bool on, const QColor& colour)
{
    return on ? QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(colour.name()) : kFigure;
}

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
    spec.periodInTopBar = true;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("billWiseProfitPdf");
    pdf.tooltip = QStringLiteral("PDF");
    pdf.emptyText = s.listIsEmpty();
    ReportScreenSpec::ExportAction excel;
    excel.objectName = QStringLiteral("billWiseProfitExcel");
    excel.tooltip = QStringLiteral("Excel Report");
    excel.icon = report_glyphs::Glyph::Sheet;
    excel.emptyText = s.listIsEmpty();
    spec.exports = {pdf, excel};
    spec.retryOnError = true;
    return spec;
}

// A card that runs its action when clicked.
class TapCard final : public QFrame
{
public:
    TapCard(std::function<void()> tapped, QWidget* parent)
        : QFrame(parent)
        , m_tapped(std::move(tapped))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_tapped;
};

// "<caption>: <figure>", end-aligned, the figure styled on its own.
QWidget* figureLine(const QString& caption, const QString& figure, const QString& figureStyle, const QString& name,
                    QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(label(caption, QStringLiteral("color: #64748B; font-size: 13px;"), line));
    auto* value = label(figure, figureStyle, line);
    value->setObjectName(name);
    row->addWidget(value);
    return line;
}

QWidget* billCard(const Bill& bill, const S& s, std::function<void()> tapped, QWidget* parent)
{
    auto* card = new TapCard(std::move(tapped), parent);
    card->setObjectName(QStringLiteral("billWiseProfitRow"));
    card->setStyleSheet(QStringLiteral("#billWiseProfitRow { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(12);

    auto* icon = new QLabel(card);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(report_glyphs::pixmap(report_glyphs::Glyph::Receipt, 20, QColor(0xC5, 0x21, 0x27)));
    icon->setStyleSheet(QStringLiteral("background: #FDECEC; border-radius: 20px;"));
    line->addWidget(icon, 0, Qt::AlignVCenter);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    const QString na = QStringLiteral("N/A");
    auto* name = label(bill.name.value_or(na), QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;"), card);
    name->setMinimumWidth(1);
    middle->addWidget(name);
    middle->addWidget(label(bill.invoiceNumber.value_or(na), QStringLiteral("color: #64748B; font-size: 12px;"), card));
    middle->addWidget(label(bill.saleDate ? QLocale().toString(bill.saleDate->date(), QStringLiteral("dd MMM yyyy")) : na,
                            QStringLiteral("color: #64748B; font-size: 12px;"), card));
    line->addLayout(middle, 1);

    const bill_wise::ProfitLossParts parts = bill_wise::profitLossParts(bill.lossProfit);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(figureLine(s.sales() + QStringLiteral(":  "), money(bill.totalAmount.value_or(0)),
                                QStringLiteral("color: #1E293B; font-size: 13px; font-weight: 600;"),
                                QStringLiteral("billSales"), card));
    right->addWidget(figureLine(s.profit() + QStringLiteral(": "), money(parts.profit), coloured(bill.isProfit(), kGreen),
                                QStringLiteral("billProfit"), card));
    right->addWidget(figureLine(s.loss() + QStringLiteral(": "), money(parts.loss), coloured(!bill.isProfit(), kRed),
                                QStringLiteral("billLoss"), card));
    line->addLayout(right);
    return card;
}

QWidget* summaryCard(const QString& title, const QString& ground, const QColor& accent, QLabel*& value,
                     const QString& name, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(name + QStringLiteral("Box"));
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }").arg(card->objectName(), ground));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(16, 12, 16, 12);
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
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(6);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* cell = label(texts.at(i), styles.at(i), line);
        cell->setObjectName(cellName + QString::number(i));
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cell->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        row->addWidget(cell, kColumnShares[i]);
    }
    return line;
}

} // namespace

TestModal::TestModal(const Bill& bill, QWidget* parent)
    : QWidget(parent)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("testModal"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#testModal { background: white; border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    auto* title = label(s.invoice() + QStringLiteral(": ") + bill.invoiceNumber.value_or(QStringLiteral("N/A"))
                            + QStringLiteral(" - ") + bill.name.value_or(QString()),
                        QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 700;"), this);
    title->setObjectName(QStringLiteral("testModalTitle"));
    title->setMinimumWidth(1);
    titleRow->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("testModalClose"));
    close->setIcon(report_glyphs::icon(report_glyphs::Glyph::Clear, 18, QColor(0x47, 0x55, 0x69)));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &TestModal::closeRequested);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    const QString head = QStringLiteral("color: #475569; font-size: 13px; font-weight: 700;");
    auto* header = detailsLine({s.itemName(), s.qty(), bill_wise::purchaseColumnTitle(languageCode(), s.purchase()),
                                s.salePrice(), s.profit(), s.loss()},
                               QStringList(6, head), QStringLiteral("testModalHead"), this);
    header->setStyleSheet(QStringLiteral("background: #F1F5F9;"));
    column->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget(scroll);
    lines->setObjectName(QStringLiteral("testModalLines"));
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(0);
    for (const BillLine& item : bill.details) {
        const bill_wise::ProfitLossParts parts = bill_wise::profitLossParts(item.lossProfit);
        auto* line = detailsLine({item.productName.value_or(QStringLiteral("N/A")), QString::number(item.quantities.value_or(0)),
                                  money(item.productPurchasePrice.value_or(0)), money(item.price.value_or(0)),
                                  money(parts.profit), money(parts.loss)},
                                 {kFigure, kFigure, kFigure, kFigure, coloured(item.isProfit(), kGreen),
                                  coloured(!item.isProfit(), kRed)},
                                 QStringLiteral("testModalCell"), lines);
        line->setObjectName(QStringLiteral("testModalLine"));
        linesColumn->addWidget(line);
    }
    linesColumn->addStretch(1);
    scroll->setWidget(lines);
    scroll->viewport()->setAutoFillBackground(false);
    lines->setAutoFillBackground(false);
    // As tall as the lines need, up to about ten of them; beyond that they scroll.
    scroll->setMinimumHeight(int(std::min<qsizetype>(bill.details.size(), 10)) * 30);
    column->addWidget(scroll, 1);

    const bill_wise::BillDetailsTotals totals = bill_wise::billDetailsTotals(bill);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
    column->addWidget(divider);
    column->addWidget(detailsLine({s.total(), QString::number(totals.quantities), QStringLiteral("--"), QStringLiteral("--"),
                                   money(totals.profit), money(totals.loss)},
                                  QStringList(6, head), QStringLiteral("testModalTotal"), this));
}

TestModal::~TestModal() = default;

BillWiseProfitScreen::BillWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, billWiseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("billWiseProfitPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    cards->addWidget(summaryCard(s.profit(), QStringLiteral("#E7F8F0"), kGreen, m_profit, QStringLiteral("billWiseProfitCard"), page), 1);
    cards->addWidget(summaryCard(s.loss(), QStringLiteral("#FDECEC"), kRed, m_loss, QStringLiteral("billWiseLossCard"), page), 1);
    column->addLayout(cards);

    m_rowsBox = new QWidget(page);
    m_rowsBox->setObjectName(QStringLiteral("billWiseProfitRows"));
    m_rows = new QVBoxLayout(m_rowsBox);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    column->addWidget(m_rowsBox);
    column->addStretch(1);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    setExportRun(1, [this] { exportExcel(); });
    bindPeriod(filteredBillWiseLossProfitReportProvider);
    start();
}

BillWiseProfitScreen::~BillWiseProfitScreen() = default;

void BillWiseProfitScreen::showState()
{
    const auto value = container().read(filteredBillWiseLossProfitReportProvider(periodKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    if (!m_model || !(*m_model == *value.valueOrNull()))
        showModel(*value.valueOrNull());
    setExportsAvailable(business() != nullptr, m_model->data.isEmpty());
}

void BillWiseProfitScreen::showModel(const BillWiseLossProfitReportModel& model)
{
    m_model = model;
    const S& s = S::of(this);
    // The summary cards are written without grouping, the loss as its absolute value.
    m_profit->setText(orvella::currency() + formatPointNumber(model.totalBillProfit.value_or(0)));
    m_loss->setText(orvella::currency() + formatPointNumber(std::abs(model.totalBillLoss.value_or(0))));
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Bill& bill : model.data) {
        QPointer<BillWiseProfitScreen> self(this);
        m_rows->addWidget(billCard(bill, s, [self, bill] {
            if (self)
                self->handleShowInvoiceDetails(bill);
        }, m_rowsBox));
    }
    m_rowsBox->setVisible(!model.data.isEmpty());
}

OverlayDialog* BillWiseProfitScreen::handleShowInvoiceDetails(const Bill& bill)
{
    auto* dialog = new OverlayDialog(this, true, OverlayDialog::Placement::Bottom);
    auto* sheet = new TestModal(bill);
    connect(sheet, &TestModal::closeRequested, dialog, [dialog] { dialog->done(); });
    dialog->setContent(sheet);
    dialog->open();
    return dialog;
}

void BillWiseProfitScreen::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !m_model)
        return;
    exportReportPdf(*services, this,
                    bill_wise::billWiseProfitPdfSpec(*m_model, periodFilter().periodStart(), periodFilter().periodEnd()),
                    reportBusiness(*record), QStringLiteral("report"));
}

void BillWiseProfitScreen::exportExcel()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !m_model)
        return;
    exportReportExcel(*services,
                      bill_wise::billWiseProfitSheetSpec(*m_model, periodFilter().periodStart(), periodFilter().periodEnd()),
                      reportBusiness(*record), QStringLiteral("Bill_Wise_Profit_Report"),
                      QStringLiteral("Excel Generated Successfully!"));
}

} // namespace orvella::reports
