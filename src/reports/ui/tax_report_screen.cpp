#include "reports/ui/tax_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "l10n/s.h"
#include "reports/logic/report_providers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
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

QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

ReportScreenSpec taxSpec(const S& s, const ReportHooks& hooks)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("taxReportScreen");
    spec.title = s.taxReportList();
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.searchHint = QStringLiteral("Search party, invoice, tax...");
    spec.period = PeriodFilterPolicy::invalidating();
    spec.periodInTopBar = true;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("taxReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.emptyText = s.listIsEmpty();
    spec.exports = {pdf};
    spec.backToHome = true;
    spec.retryOnError = true;
    spec.home = hooks.home;
    return spec;
}

QWidget* invoiceCard(const InvoiceModel& invoice, const S& s, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("taxReportRow"));
    card->setStyleSheet(QStringLiteral("#taxReportRow { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(14, 10, 14, 10);
    auto* first = new QVBoxLayout;
    const QString party = invoice.partyName && !invoice.partyName->isEmpty() ? *invoice.partyName : QStringLiteral("N/A");
    auto* name = label(party, QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;"), card);
    name->setMinimumWidth(1);
    first->addWidget(name);
    QString second = invoice.date ? QLocale().toString(invoice.date->date(), QStringLiteral("dd MMM yyyy")) : QStringLiteral("N/A");
    if (invoice.invoiceNumber && !invoice.invoiceNumber->isEmpty())
        second += QStringLiteral("   #") + *invoice.invoiceNumber;
    first->addWidget(label(second, QStringLiteral("color: #64748B; font-size: 12px;"), card));
    line->addLayout(first, 5);
    auto* vat = label(invoice.vatName.value_or(s.vat()),
                      QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(kViolet.name()), card);
    vat->setAlignment(Qt::AlignCenter);
    line->addWidget(vat, 3);
    auto* third = new QVBoxLayout;
    auto* amount = label(money(valueOf(invoice.totalAmount)), QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 700;"), card);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    third->addWidget(amount);
    auto* vatAmount = label(s.vat() + QStringLiteral(": ") + money(valueOf(invoice.vatAmount)),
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

    auto* cardsScroll = new QScrollArea(page);
    cardsScroll->setFrameShape(QFrame::NoFrame);
    cardsScroll->setWidgetResizable(true);
    cardsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cardsScroll->setFixedHeight(104);
    auto* cardsRow = new QWidget(cardsScroll);
    auto* cards = new QHBoxLayout(cardsRow);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(14);
    const QList<std::pair<QString, QColor>> kinds{{s.totalAmount(), kGreen}, {s.discount(), kRed}, {s.vat(), kViolet}};
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        auto* card = new QFrame(cardsRow);
        card->setObjectName(QStringLiteral("taxReportCardBox%1").arg(i));
        card->setMinimumWidth(160);
        card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }")
                                .arg(card->objectName()));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(16, 12, 16, 12);
        auto* value = label(QString(), QStringLiteral("color: %1; font-size: 22px; font-weight: 700;").arg(kinds.at(i).second.name()),
                            card);
        value->setObjectName(QStringLiteral("taxReportCard%1").arg(i));
        inside->addWidget(value);
        inside->addWidget(label(kinds.at(i).first, QStringLiteral("color: #64748B; font-size: 12px;"), card));
        cards->addWidget(card, 1);
        m_cards.append(value);
    }
    cardsScroll->setWidget(cardsRow);
    column->addWidget(cardsScroll);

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

    auto* header = new QWidget(page);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 0, 14, 0);
    const QString headerStyle = QStringLiteral("color: #64748B; font-size: 12px; font-weight: 600;");
    headerRow->addWidget(label(s.name().toUpper(), headerStyle, header), 5);
    auto* vatTitle = label(s.vat().toUpper(), headerStyle, header);
    vatTitle->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(vatTitle, 3);
    auto* amountTitle = label(s.amount().toUpper(), headerStyle, header);
    amountTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerRow->addWidget(amountTitle, 4);
    column->addWidget(header);

    m_rowsBox = new QWidget(page);
    m_rowsBox->setObjectName(QStringLiteral("taxReportRows"));
    m_rows = new QVBoxLayout(m_rowsBox);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    column->addWidget(m_rowsBox);

    m_empty = new QWidget(page);
    m_empty->setObjectName(QStringLiteral("taxReportEmpty"));
    auto* empty = new QVBoxLayout(m_empty);
    empty->addWidget(label(s.listIsEmpty(), QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 600;"), m_empty),
                     0, Qt::AlignHCenter);
    empty->addWidget(label(QStringLiteral("No tax records found for the selected duration"),
                           QStringLiteral("color: #64748B; font-size: 13px;"), m_empty),
                     0, Qt::AlignHCenter);
    column->addWidget(m_empty);

    auto* footer = new QFrame(page);
    footer->setObjectName(QStringLiteral("taxReportFooter"));
    footer->setStyleSheet(QStringLiteral("#taxReportFooter { background: #F8FAFC; border-radius: 12px; }"));
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 12, 16, 12);
    m_footerCount = label(QString(), QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;"), footer);
    m_footerCount->setObjectName(QStringLiteral("taxReportFooterCount"));
    footerRow->addWidget(m_footerCount, 1);
    m_footerSum = label(QString(), QStringLiteral("color: #1E293B; font-size: 15px; font-weight: 700;"), footer);
    m_footerSum->setObjectName(QStringLiteral("taxReportFooterSum"));
    footerRow->addWidget(m_footerSum);
    column->addWidget(footer);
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
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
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
