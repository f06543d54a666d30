#include "reports/ui/tax_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/card_list_parts.h"
#include "core/report/ui/card_paint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

const QColor kGreen(16, 185, 129);
const QColor kRed(0xF2, 0x3B, 0x3D);
const QColor kViolet(0x7C, 0x3A, 0xED);

ReportScreenSpec taxSpec(const S& s, const ReportHooks& hooks)
{
    return card_list::periodPdfSpec(s, QStringLiteral("taxReportScreen"), s.taxReportList(),
                                    QStringLiteral("Search party, invoice, tax..."), QStringLiteral("taxReportPdf"), hooks);
}

} // namespace

// One card per shown invoice: party over day and invoice number, the tax's name, the amount
// over its tax.
class TaxReportScreen::Painter final : public ReportCardPainter
{
public:
    explicit Painter(const TaxReportScreen& screen)
        : m_screen(screen)
    {
    }
    int count() const override { return int(m_screen.m_shown.size()); }
    bool clickable(int) const override { return false; }

    void paint(QPainter& painter, const QRect& rect, int index, bool, int) const override
    {
        namespace cp = card_paint;
        const InvoiceModel& invoice = m_screen.m_shown.at(index);
        const S& s = S::of(&m_screen);
        cp::cardBox(painter, rect, false);
        const QRect inner = rect.adjusted(14, 10, -14, -10);
        const int first = inner.width() * 5 / 12;
        const int second = inner.width() * 3 / 12;
        card_list::paintPartyColumn(painter, QRect(inner.left(), inner.top(), first - 8, inner.height()), invoice.partyName,
                                    invoice.date, invoice.invoiceNumber);
        cp::text(painter, QRect(inner.left() + first, inner.top(), second, inner.height()), invoice.vatName.value_or(s.vat()),
                 cp::font(12, QFont::DemiBold), kViolet, Qt::AlignCenter);
        const QRect third(inner.left() + first + second, inner.top(), inner.width() - first - second, inner.height());
        const int half = third.height() / 2;
        cp::text(painter, QRect(third.left(), third.top(), third.width(), half), reportMoney(numberOrZero(invoice.totalAmount), true),
                 cp::font(14, QFont::Bold), cp::kInk, Qt::AlignRight | Qt::AlignBottom);
        cp::text(painter, QRect(third.left(), third.top() + half + 2, third.width(), third.height() - half - 2),
                 s.vat() + QStringLiteral(": ") + reportMoney(numberOrZero(invoice.vatAmount), true), cp::font(12), kViolet,
                 Qt::AlignRight | Qt::AlignTop);
    }

private:
    const TaxReportScreen& m_screen;
};

TaxReportScreen::TaxReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, taxSpec(S::current(), hooks), parent)
    , m_hooks(std::move(hooks))
    , m_painter(std::make_unique<Painter>(*this))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("taxReportPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const QString valueStyle = QStringLiteral("color: %1; font-size: 22px; font-weight: 700;");
    column->addWidget(card_list::summaryStrip(QStringLiteral("taxReport"),
                                              {{s.totalAmount(), valueStyle.arg(kGreen.name())},
                                               {s.discount(), valueStyle.arg(kRed.name())},
                                               {s.vat(), valueStyle.arg(kViolet.name())}},
                                              page, m_cards));

    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("taxReportTabs"));
    m_tabs->addTab(s.sales());
    m_tabs->addTab(s.purchase());
    m_tabs->setTabTextColor(0, kGreen);
    m_tabs->setTabTextColor(1, QColor(0x25, 0x63, 0xEB));
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_side = index == 1 ? TaxSide::Purchase : TaxSide::Sales;
        showSide();
    });
    column->addWidget(m_tabs);

    column->addWidget(card_list::columnHeader({{s.name(), 5},
                                               {s.vat(), 3, Qt::AlignCenter},
                                               {s.amount(), 4, Qt::AlignRight | Qt::AlignVCenter}},
                                              page));

    m_grid = card_list::rowGrid(*m_painter, QStringLiteral("taxReportRows"), page);
    column->addWidget(m_grid);

    m_empty = card_list::emptyState(QStringLiteral("taxReportEmpty"), s.listIsEmpty(),
                                    QStringLiteral("No tax records found for the selected duration"), page)
                  .box;
    column->addWidget(m_empty);

    const card_list::FooterBar footer = card_list::footerBar(QStringLiteral("taxReport"), page);
    m_footerCount = footer.count;
    m_footerSum = footer.sum;
    column->addWidget(footer.bar);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    bindPeriod(filteredTaxReportProvider);
    start();
}

TaxReportScreen::~TaxReportScreen() = default;

void TaxReportScreen::showState()
{
    const auto value = container().read(filteredTaxReportProvider(periodKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    if (!m_model || !(*m_model == *value.valueOrNull()))
        showModel(*value.valueOrNull());
    else if (m_shownSearch != searchText())
        showSide();
    setExportsAvailable(business() != nullptr, !taxReportHasRows(*m_model));
}

void TaxReportScreen::showModel(const TaxReportModel& model)
{
    m_model = model;
    const S& s = S::of(this);
    m_tabs->setTabText(0, QStringLiteral("%1  %2").arg(s.sales()).arg(model.sales.size()));
    m_tabs->setTabText(1, QStringLiteral("%1  %2").arg(s.purchase()).arg(model.purchases.size()));
    showSide();
}

void TaxReportScreen::showSide()
{
    if (!m_model)
        return;
    const S& s = S::of(this);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(int(m_side));
    }
    const OverviewModel& overview = m_model->overview[std::size_t(m_side)];
    m_cards[0]->setText(reportMoney(overview.totalAmount, true));
    m_cards[1]->setText(reportMoney(overview.totalDiscount, true));
    m_cards[2]->setText(reportMoney(overview.totalVat, true));
    m_shownSearch = searchText();
    m_shown = taxShown(*m_model, m_side, m_shownSearch);
    m_grid->reload();
    m_grid->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    const TaxFooter footer = taxFooter(m_shown);
    m_footerCount->setText(QStringLiteral("Total (") + QString::number(footer.count) + QStringLiteral(" items):"));
    m_footerSum->setText(reportMoney(footer.amount, true) + QStringLiteral("   ") + s.vat() + QStringLiteral(": ") + reportMoney(footer.vat, true));
}

void TaxReportScreen::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !m_model)
        return;
    exportReportPdf(*services, this,
                    taxReportPdfSpec(*m_model, m_side, periodFilter().periodStart(), periodFilter().periodEnd()),
                    reportBusiness(*record), QStringLiteral("report"));
}

} // namespace orvella::reports
