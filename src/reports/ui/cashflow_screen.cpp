#include "reports/ui/cashflow_screen.h"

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
const QColor kDark(0x24, 0x36, 0x42);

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

ReportScreenSpec cashflowSpec(const S& s, const ReportHooks& hooks)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("cashflowScreen");
    spec.title = s.cashFlow();
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.searchHint = QStringLiteral("Search party, invoice, type...");
    spec.period = PeriodFilterPolicy::invalidating();
    spec.periodInTopBar = true;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("cashflowPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.emptyText = s.listIsEmpty();
    spec.exports = {pdf};
    spec.backToHome = true;
    spec.retryOnError = true;
    spec.home = hooks.home;
    return spec;
}

QWidget* rowCard(const CashflowData& row, QWidget* parent)
{
    const bool in = row.type == QLatin1String(kCashIn);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("cashflowRow"));
    card->setStyleSheet(QStringLiteral("#cashflowRow { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(14, 10, 14, 10);

    auto* first = new QVBoxLayout;
    const QString party = row.partyName && !row.partyName->isEmpty() ? *row.partyName : QStringLiteral("N/A");
    auto* name = label(party, QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;"), card);
    name->setMinimumWidth(1);
    first->addWidget(name);
    QString second = row.date ? QLocale().toString(row.date->date(), QStringLiteral("dd MMM yyyy")) : QStringLiteral("N/A");
    if (row.invoiceNo && !row.invoiceNo->isEmpty())
        second += QStringLiteral("   #") + *row.invoiceNo;
    first->addWidget(label(second, QStringLiteral("color: #64748B; font-size: 12px;"), card));
    line->addLayout(first, 4);

    QString kind = row.platform ? toTitleCase(*row.platform) : QStringLiteral("N/A");
    if (row.paymentName && !row.paymentName->isEmpty())
        kind += QStringLiteral(" • ") + *row.paymentName;
    auto* type = label(kind, QStringLiteral("color: #334155; font-size: 12px;"), card);
    type->setAlignment(Qt::AlignCenter);
    line->addWidget(type, 3);

    auto* amount = label((in ? QStringLiteral("+") : QStringLiteral("-")) + money(valueOf(row.amount)),
                         QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg((in ? kGreen : kRed).name()),
                         card);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(amount, 3);
    return card;
}

} // namespace

CashflowScreen::CashflowScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, cashflowSpec(S::current(), hooks), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cashflowPage"));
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
    for (int i = 0; i < 3; ++i) {
        auto* card = new QFrame(cardsRow);
        card->setObjectName(QStringLiteral("cashflowCardBox%1").arg(i));
        card->setMinimumWidth(160);
        card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }")
                                .arg(card->objectName()));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(16, 12, 16, 12);
        auto* value = label(QString(), QString(), card);
        value->setObjectName(QStringLiteral("cashflowCard%1").arg(i));
        inside->addWidget(value);
        const QString title = i == 0 ? s.cashIn() : i == 1 ? s.cashOut() : s.runningCash();
        inside->addWidget(label(title, QStringLiteral("color: #64748B; font-size: 12px;"), card));
        cards->addWidget(card, 1);
        m_cards.append(value);
    }
    cardsScroll->setWidget(cardsRow);
    column->addWidget(cardsScroll);

    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("cashflowTabs"));
    m_tabs->addTab(s.cashIn());
    m_tabs->addTab(s.cashOut());
    m_tabs->setTabTextColor(0, kGreen);
    m_tabs->setTabTextColor(1, kRed);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_type = QString::fromLatin1(index == 1 ? kCashOut : kCashIn);
        showRows();
    });
    column->addWidget(m_tabs);

    auto* header = new QWidget(page);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 0, 14, 0);
    const QString headerStyle = QStringLiteral("color: #64748B; font-size: 12px; font-weight: 600;");
    headerRow->addWidget(label(s.name().toUpper(), headerStyle, header), 4);
    auto* typeTitle = label(s.type().toUpper(), headerStyle, header);
    typeTitle->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(typeTitle, 3);
    m_header = label(QString(), headerStyle, header);
    m_header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerRow->addWidget(m_header, 3);
    column->addWidget(header);

    m_rowsBox = new QWidget(page);
    m_rowsBox->setObjectName(QStringLiteral("cashflowRows"));
    m_rows = new QVBoxLayout(m_rowsBox);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    column->addWidget(m_rowsBox);

    m_empty = new QWidget(page);
    m_empty->setObjectName(QStringLiteral("cashflowEmpty"));
    auto* empty = new QVBoxLayout(m_empty);
    empty->addWidget(label(s.listIsEmpty(), QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 600;"), m_empty),
                     0, Qt::AlignHCenter);
    m_emptyLine = label(QString(), QStringLiteral("color: #64748B; font-size: 13px;"), m_empty);
    empty->addWidget(m_emptyLine, 0, Qt::AlignHCenter);
    column->addWidget(m_empty);

    auto* footer = new QFrame(page);
    footer->setObjectName(QStringLiteral("cashflowFooter"));
    footer->setStyleSheet(QStringLiteral("#cashflowFooter { background: #F8FAFC; border-radius: 12px; }"));
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 12, 16, 12);
    m_footerLabel = label(QString(), QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;"), footer);
    footerRow->addWidget(m_footerLabel, 1);
    m_footerSum = label(QString(), QString(), footer);
    m_footerSum->setObjectName(QStringLiteral("cashflowFooterSum"));
    footerRow->addWidget(m_footerSum);
    column->addWidget(footer);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    bindPeriod(filteredCashflowProvider);
    start();
}

CashflowScreen::~CashflowScreen() = default;

void CashflowScreen::showState()
{
    const auto value = container().read(filteredCashflowProvider(periodKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    if (!m_model || !(*m_model == *value.valueOrNull()))
        showModel(*value.valueOrNull());
    else if (m_shownSearch != searchText())
        showRows();
    setExportsAvailable(business() != nullptr, m_model->data.isEmpty());
}

void CashflowScreen::showModel(const CashflowModel& model)
{
    m_model = model;
    const S& s = S::of(this);
    m_cards[0]->setText(QStringLiteral("+") + money(valueOf(model.cashIn)));
    m_cards[1]->setText(QStringLiteral("-") + money(valueOf(model.cashOut)));
    const double running = valueOf(model.runningCash);
    m_cards[2]->setText(money(running));
    const QString cardStyle = QStringLiteral("color: %1; font-size: 22px; font-weight: 700;");
    m_cards[0]->setStyleSheet(cardStyle.arg(kGreen.name()));
    m_cards[1]->setStyleSheet(cardStyle.arg(kRed.name()));
    m_cards[2]->setStyleSheet(cardStyle.arg((running >= 0 ? kDark : kRed).name()));
    m_tabs->setTabText(0, QStringLiteral("%1  %2").arg(s.cashIn()).arg(cashflowTypeCount(model, QString::fromLatin1(kCashIn))));
    m_tabs->setTabText(1, QStringLiteral("%1  %2").arg(s.cashOut()).arg(cashflowTypeCount(model, QString::fromLatin1(kCashOut))));
    showRows();
}

void CashflowScreen::showRows()
{
    if (!m_model)
        return;
    const S& s = S::of(this);
    const bool in = m_type == QLatin1String(kCashIn);
    {
        // The tab bar follows the held type, also after a new period.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(in ? 0 : 1);
    }
    m_shownSearch = searchText();
    const QString tabLabel = in ? s.cashIn() : s.cashOut();
    m_header->setText(tabLabel.toUpper());
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<CashflowData> listed = cashflowListed(*m_model, m_type, m_shownSearch);
    for (const CashflowData& row : listed)
        m_rows->addWidget(rowCard(row, m_rowsBox));
    m_rowsBox->setVisible(!listed.isEmpty());
    m_empty->setVisible(listed.isEmpty());
    m_emptyLine->setText(QStringLiteral("No cash ") + (in ? QStringLiteral("in") : QStringLiteral("out"))
                         + QStringLiteral(" records for the selected period"));
    m_footerLabel->setText(QStringLiteral("Total ") + tabLabel + QStringLiteral(" (") + QString::number(listed.size())
                           + QStringLiteral(" items):"));
    m_footerSum->setText((in ? QStringLiteral("+") : QStringLiteral("-")) + money(cashflowSum(listed)));
    m_footerSum->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg((in ? kGreen : kRed).name()));
}

void CashflowScreen::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !m_model)
        return;
    exportReportPdf(*services, this, cashflowPdfSpec(*m_model), reportBusiness(*record), QStringLiteral("report"));
}

} // namespace orvella::reports
