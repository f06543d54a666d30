#include "reports/ui/tax_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/card_list_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

const QColor kGreen(16, 185, 129);
const QColor kRed(0xF2, 0x3B, 0x3D);
const QColor kViolet(0x7C, 0x3A, 0xED);

QString money(double value)
{
    return orvella::currency() + formatPointNumber(value, true);
}

double valueOf(const std::optional<JsonNumber>& value)
{
    return value ? value->toDouble() : 0.0;
}

ReportScreenSpec taxSpec(const S& s, const ReportHooks& hooks)
{
    return card_list::periodPdfSpec(s, QStringLiteral("taxReportScreen"), s.taxReportList(),
                                    QStringLiteral("Search party, invoice, tax..."), QStringLiteral("taxReportPdf"), hooks);
}

QWidget* invoiceCard(const InvoiceModel& invoice, const S& s, QWidget* parent)
{
    using card_list::plainLabel;
    QHBoxLayout* line = nullptr;
    QFrame* card = card_list::rowCard(QStringLiteral("taxReportRow"), parent, line);
    line->addLayout(card_list::partyColumn(invoice.partyName, invoice.date, invoice.invoiceNumber, card), 5);
    auto* vat = plainLabel(invoice.vatName.value_or(s.vat()),
                      QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(kViolet.name()), card);
    vat->setAlignment(Qt::AlignCenter);
    line->addWidget(vat, 3);
    auto* third = new QVBoxLayout;
    auto* amount = plainLabel(money(valueOf(invoice.totalAmount)), QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 700;"), card);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    third->addWidget(amount);
    auto* vatAmount = plainLabel(s.vat() + QStringLiteral(": ") + money(valueOf(invoice.vatAmount)),
                            QStringLiteral("color: %1; font-size: 12px;").arg(kViolet.name()), card);
    vatAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    third->addWidget(vatAmount);
    line->addLayout(third, 4);
    return card;
}

} // namespace

TaxReportScreen::TaxReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, taxSpec(S::current(), hooks), parent)
    , m_hooks(std::move(hooks))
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

    const card_list::CardList list = card_list::cardList(QStringLiteral("taxReportRows"), page);
    m_rowsBox = list.box;
    m_rows = list.rows;
    column->addWidget(m_rowsBox);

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
    m_cards[0]->setText(money(overview.totalAmount));
    m_cards[1]->setText(money(overview.totalDiscount));
    m_cards[2]->setText(money(overview.totalVat));
    m_shownSearch = searchText();
    card_list::clearCards(m_rows);
    const QList<InvoiceModel> shown = taxShown(*m_model, m_side, m_shownSearch);
    for (const InvoiceModel& invoice : shown)
        m_rows->addWidget(invoiceCard(invoice, s, m_rowsBox));
    m_rowsBox->setVisible(!shown.isEmpty());
    m_empty->setVisible(shown.isEmpty());
    const TaxFooter footer = taxFooter(shown);
    m_footerCount->setText(QStringLiteral("Total (") + QString::number(footer.count) + QStringLiteral(" items):"));
    m_footerSum->setText(money(footer.amount) + QStringLiteral("   ") + s.vat() + QStringLiteral(": ") + money(footer.vat));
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
