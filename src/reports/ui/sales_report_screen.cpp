#include "reports/ui/sales_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/navigator.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/widgets/empty_widget_updated.h"
#include "l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_export.h"
#include "reports/ui/card_paint.h"

#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

enum Page { CardsPage = 0, EmptyPage = 1 };

const QColor kGreen(16, 185, 129);
const QColor kBlue(59, 130, 246);
const QColor kAmber(245, 158, 11);
const QColor kViolet(139, 92, 246);
const QColor kRed(244, 63, 94);
const QColor kOrange(0xF9, 0x73, 0x16);

QColor tint(QColor color, int alpha = 28)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

// Paints one sale per card: customer line, date and status line, the amounts box and the
// footer with the item count and the invoice buttons.
class SalesReportScreen::Painter final : public ReportCardPainter
{
public:
    explicit Painter(const SalesReportScreen& screen)
        : m_screen(screen)
    {
    }

    int count() const override { return int(m_screen.m_shown.size()); }

    const sales::SalesTransactionModel& sale(int index) const
    {
        return m_screen.m_sales.at(m_screen.m_shown.at(std::size_t(index)));
    }

    void paint(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const override
    {
        const sales::SalesTransactionModel& s = sale(index);
        const S& texts = S::of(&m_screen);
        cp::cardBox(painter, rect, cardHovered);
        const QRect inner = rect.adjusted(14, 12, -14, -12);

        // Customer line.
        const QString customer = saleCardCustomer(s, texts.guest());
        const QRect badge(inner.left(), inner.top(), 36, 36);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint(cp::kBrand, 30));
        painter.drawRoundedRect(badge, 8, 8);
        painter.restore();
        cp::text(painter, badge, customer.isEmpty() ? QStringLiteral("C") : customer.left(1).toUpper(),
                 cp::font(16, QFont::Bold), cp::kBrand, Qt::AlignCenter);
        const QString invoice = QStringLiteral("#") + s.invoiceNumber.value_or(QString());
        const QRect chipBox = cp::chip(painter, QRect(inner.left(), inner.top(), inner.width(), 36), invoice, cp::kBrand,
                                       cp::kSurface, true);
        const QRect nameBox(badge.right() + 10, inner.top(), chipBox.left() - badge.right() - 18, 36);
        const QString phone = s.party.phone.value_or(QString());
        if (phone.isEmpty()) {
            cp::text(painter, nameBox, customer, cp::font(15, QFont::Bold), cp::kInk);
        } else {
            cp::text(painter, nameBox.adjusted(0, 0, 0, -18), customer, cp::font(15, QFont::Bold), cp::kInk);
            cp::text(painter, nameBox.adjusted(0, 18, 0, 0), phone, cp::font(12), cp::kMuted);
        }

        // Date and status.
        const int dateTop = inner.top() + 44;
        const QRect dateRow(inner.left(), dateTop, inner.width(), 22);
        report_glyphs::paint(painter, QRectF(dateRow.left(), dateRow.top() + 3, 16, 16), Glyph::Calendar, cp::kMuted);
        const QDate today = m_screen.clock() ? m_screen.clock()->now().date() : QDate::currentDate();
        cp::text(painter, dateRow.adjusted(22, 0, -160, 0), saleCardDate(s.saleDate, QStringLiteral("dd MMM, yyyy"), today),
                 cp::font(13), cp::kMuted);
        QRect right = dateRow;
        if (s.salesReturns && !s.salesReturns->isEmpty()) {
            const QRect tag = cp::chip(painter, right, texts.returned(), Qt::white, kOrange, true, 11);
            right.setRight(tag.left() - 6);
        }
        const SaleStatus status = saleStatus(s);
        const QString statusText = status == SaleStatus::Paid      ? texts.paid()
                                   : status == SaleStatus::Partial ? QStringLiteral("Partial")
                                                                   : texts.unPaid();
        cp::chip(painter, right, statusText, saleStatusColor(status), tint(saleStatusColor(status)), true);

        // Amounts.
        const QRect amounts(inner.left(), dateTop + 30, inner.width(), 48);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(cp::kSurface);
        painter.drawRoundedRect(amounts, 8, 8);
        painter.restore();
        const double due = amountOf(s.dueAmount);
        const QList<std::tuple<QString, QString, QColor>> columns{
            {texts.total(), reportMoney(amountOf(s.totalAmount)), cp::kInk},
            {texts.paid(), reportMoney(amountOf(s.paidAmount)), saleStatusColor(SaleStatus::Paid)},
            {texts.due(), reportMoney(due), due > 0 ? kRed : cp::kMuted}};
        const int third = amounts.width() / 3;
        for (int c = 0; c < 3; ++c) {
            const QRect cell(amounts.left() + c * third + 10, amounts.top() + 4, third - 14, amounts.height() - 8);
            cp::text(painter, cell.adjusted(0, 0, 0, -20), std::get<0>(columns.at(c)), cp::font(11), cp::kMuted);
            cp::text(painter, cell.adjusted(0, 18, 0, 0), std::get<1>(columns.at(c)), cp::font(14, QFont::Bold),
                     std::get<2>(columns.at(c)));
        }

        // Footer.
        const QRect footer(inner.left(), rect.bottom() - 12 - 30, inner.width(), 30);
        if (s.salesDetails && !s.salesDetails->isEmpty())
            cp::text(painter, footer, QStringLiteral("%1 Items").arg(s.salesDetails->size()), cp::font(12), cp::kMuted);
        for (int a = 0; a < actionCount(index); ++a)
            cp::iconButton(painter, actionRect(rect, index, a), actionGlyph(a), hovered == a);
    }

    int actionCount(int) const override { return m_screen.business() ? 4 : 0; }

    QRect actionRect(const QRect& rect, int, int action) const override
    {
        const int size = 30;
        const int right = rect.right() - 14;
        const int top = rect.bottom() - 12 - size;
        return {right - (4 - action) * (size + 6) + 6, top, size, size};
    }

    QString actionTooltip(int, int action) const override
    {
        static const char* tips[] = {"PDF Invoice", "Print Invoice", "Share", "View Details"};
        return QString::fromLatin1(tips[action]);
    }

    static Glyph actionGlyph(int action)
    {
        static const Glyph glyphs[] = {Glyph::Pdf, Glyph::Print, Glyph::Share, Glyph::Eye};
        return glyphs[action];
    }

private:
    const SalesReportScreen& m_screen;
};

namespace {

ReportScreenSpec salesReportSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("salesReportScreen");
    spec.title = s.salesReport();
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.period = PeriodFilterPolicy::salesReport();
    spec.customLabel = CustomDateLabel::CustomDate;
    spec.periodInTopBar = true;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("salesReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.icon = Glyph::Pdf;
    pdf.emptyText = s.listIsEmpty();
    pdf.emptyKind = ReportScreenSpec::Toast::Error;
    ReportScreenSpec::ExportAction excel;
    excel.objectName = QStringLiteral("salesReportExcel");
    excel.tooltip = QStringLiteral("Excel Report");
    excel.icon = Glyph::Sheet;
    excel.emptyText = s.noDataAvailableForGeneratePdf();
    excel.emptyKind = ReportScreenSpec::Toast::Info;
    spec.exports = {pdf, excel};
    return spec;
}

} // namespace

SalesReportScreen::SalesReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, salesReportSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
    , m_painter(std::make_unique<Painter>(*this))
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_page = new QStackedWidget(page);

    auto* cardsPage = new QWidget(m_page);
    auto* cardsColumn = new QVBoxLayout(cardsPage);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(14);
    ReportSummaryLayout summary;
    summary.columns = [](int width) { return width >= 850 ? 4 : 2; };
    summary.gap = [](int width) { return width >= 850 ? 14 : 12; };
    m_summary = new ReportSummaryCards(summary, cardsPage);
    cardsColumn->addWidget(m_summary);
    ReportCardLayout layout;
    layout.columns = [](int width) { return width < 650 ? 1 : width < 1000 ? 2 : 3; };
    layout.gap = 12;
    layout.cardHeight = 196;
    m_grid = new ReportCardGrid(*m_painter, layout, cardsPage);
    cardsColumn->addWidget(m_grid);
    m_page->addWidget(cardsPage);

    auto* emptyPage = new QWidget(m_page);
    emptyPage->setObjectName(QStringLiteral("salesReportEmpty"));
    m_emptyColumn = new QVBoxLayout(emptyPage);
    auto* emptyColumn = m_emptyColumn;
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addWidget(new EmptyWidgetUpdated(S::current().addSale(), emptyPage), 0, Qt::AlignHCenter);
    m_page->addWidget(emptyPage);
    column->addWidget(m_page);
    setDataPage(page);

    connect(m_grid, &ReportCardGrid::cardClicked, this, [this](int index) { openSale(index, ViewDetails); });
    connect(m_grid, &ReportCardGrid::actionClicked, this, &SalesReportScreen::openSale);

    // The exports are the frame's buttons; their work is this screen's.
    setExportRun(0, [this] { exportPdf(); });
    setExportRun(1, [this] { exportExcel(); });

    bindPeriod(filteredSaleProvider);
    start();
}

SalesReportScreen::~SalesReportScreen() = default;

QList<sales::SalesTransactionModel> SalesReportScreen::shownSales() const
{
    QList<sales::SalesTransactionModel> shown;
    for (int i : m_shown)
        shown.append(m_sales.at(i));
    return shown;
}

void SalesReportScreen::showState()
{
    if (!permitted())
        return;
    const auto value = container().read(filteredSaleProvider(periodKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    const QList<sales::SalesTransactionModel>& sales = *value.valueOrNull();
    if (m_sales.constData() != sales.constData() || m_sales.size() != sales.size() || m_index.size() != sales.size()) {
        m_sales = sales;
        m_index = SaleSearchIndex(m_sales, SaleSearch::SellerOrInvoice);
    }
    m_shown = m_index.matching(searchText());
    const SaleSearchIndex::Sums sums = m_index.sums(m_shown);
    setExportsAvailable(business() != nullptr, m_sales.isEmpty());
    if (m_shown.empty()) {
        // The picture stands 15 % of the window's height below the search field.
        m_emptyColumn->setContentsMargins(0, int(0.15 * window()->height()), 0, 0);
        m_page->setCurrentIndex(EmptyPage);
        m_grid->reload();
        return;
    }
    const S& s = S::of(this);
    m_summary->setCards({{s.totalSales(), reportMoney(sums.total), kGreen, Glyph::Money},
                         {s.paidAmount(), reportMoney(sums.paid), kBlue, Glyph::Wallet},
                         {s.balanceDue(), reportMoney(sums.due), kAmber, Glyph::Receipt},
                         {s.salesList(), QString::number(sums.count), kViolet, Glyph::Analytics}});
    m_page->setCurrentIndex(CardsPage);
    m_grid->reload();
}

void SalesReportScreen::openSale(int shownIndex, int action)
{
    const BusinessInformationModel* record = business();
    if (!record || shownIndex < 0 || shownIndex >= int(m_shown.size()))
        return;
    const sales::SalesTransactionModel sale = m_sales.at(m_shown.at(std::size_t(shownIndex)));
    const BusinessInformationModel businessCopy = *record;
    switch (CardAction(action)) {
    case PdfInvoice:
    case Share:
        if (m_hooks.saleInvoicePdf)
            m_hooks.saleInvoicePdf(this, sale, businessCopy, action == Share);
        return;
    case PrintInvoice:
    case ViewDetails:
        break;
    }
    QWidget* page = m_hooks.saleInvoice ? m_hooks.saleInvoice(sale, businessCopy) : nullptr;
    if (!page)
        page = reportPlaceholder(m_hooks, QStringLiteral("Invoice"));
    if (auto* navigator = navigation::Navigator::of(this))
        [[maybe_unused]] auto pushed = navigator->push(page);
    else
        delete page;
}

void SalesReportScreen::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    generateSaleReportPdf(*services, this, m_sales, reportBusiness(*record), periodFilter().periodStart(),
                          periodFilter().periodEnd());
}

void SalesReportScreen::exportExcel()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    generateSaleReportExcel(*services, m_sales, reportBusiness(*record), periodFilter().periodStart(),
                            periodFilter().periodEnd());
}

} // namespace orvella::reports
