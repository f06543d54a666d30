#include "reports/ui/cashflow_screen.h"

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
const QColor kDark(0x24, 0x36, 0x42);

ReportScreenSpec cashflowSpec(const S& s, const ReportHooks& hooks)
{
    return card_list::periodPdfSpec(s, QStringLiteral("cashflowScreen"), s.cashFlow(),
                                    QStringLiteral("Search party, invoice, type..."), QStringLiteral("cashflowPdf"), hooks);
}

} // namespace

// One card per listed row: party over day and invoice, platform and payment, the signed amount.
class CashflowScreen::Painter final : public ReportCardPainter
{
public:
    explicit Painter(const CashflowScreen& screen)
        : m_screen(screen)
    {
    }
    int count() const override { return int(m_screen.m_listed.size()); }
    bool clickable(int) const override { return false; }

    void paint(QPainter& painter, const QRect& rect, int index, bool, int) const override
    {
        namespace cp = card_paint;
        const CashflowData& row = m_screen.m_listed.at(index);
        const bool in = row.type == QLatin1String(kCashIn);
        cp::cardBox(painter, rect, false);
        const QRect inner = rect.adjusted(14, 10, -14, -10);
        const int first = inner.width() * 4 / 10;
        const int second = inner.width() * 3 / 10;
        card_list::paintPartyColumn(painter, QRect(inner.left(), inner.top(), first - 8, inner.height()), row.partyName,
                                    row.date, row.invoiceNo);
        QString kind = row.platform ? toTitleCase(*row.platform) : QStringLiteral("N/A");
        if (row.paymentName && !row.paymentName->isEmpty())
            kind += QStringLiteral(" • ") + *row.paymentName;
        cp::text(painter, QRect(inner.left() + first, inner.top(), second, inner.height()), kind, cp::font(12),
                 QColor(0x33, 0x41, 0x55), Qt::AlignCenter);
        cp::text(painter, QRect(inner.left() + first + second, inner.top(), inner.width() - first - second, inner.height()),
                 (in ? QStringLiteral("+") : QStringLiteral("-")) + reportMoney(numberOrZero(row.amount), true), cp::font(14, QFont::Bold),
                 in ? kGreen : kRed, Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    const CashflowScreen& m_screen;
};

CashflowScreen::CashflowScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, cashflowSpec(S::current(), hooks), parent)
    , m_hooks(std::move(hooks))
    , m_painter(std::make_unique<Painter>(*this))
{
    const S& s = S::current();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cashflowPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Built as the balance sheet's cards: a tinted box, its icon and title over the value.
    column->addWidget(card_list::iconSummaryStrip(QStringLiteral("cashflow"),
                                                  {{s.cashIn(), kGreen, report_glyphs::Glyph::ArrowDown},
                                                   {s.cashOut(), kRed, report_glyphs::Glyph::ArrowUp},
                                                   {s.runningCash(), kDark, report_glyphs::Glyph::Wallet}},
                                                  page, m_cards));

    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("cashflowTabs"));
    m_tabs->addTab(s.cashIn());
    m_tabs->addTab(s.cashOut());
    m_tabs->setTabTextColor(0, kGreen);
    m_tabs->setTabTextColor(1, kRed);
    m_tabs->setTabIcon(0, report_glyphs::icon(report_glyphs::Glyph::ArrowDown, 16, kGreen));
    m_tabs->setTabIcon(1, report_glyphs::icon(report_glyphs::Glyph::ArrowUp, 16, kRed));
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_type = QString::fromLatin1(index == 1 ? kCashOut : kCashIn);
        showRows();
    });
    column->addWidget(m_tabs);

    QList<QLabel*> titles;
    column->addWidget(card_list::columnHeader({{s.name(), 4},
                                               {s.type(), 3, Qt::AlignCenter},
                                               {QString(), 3, Qt::AlignRight | Qt::AlignVCenter}},
                                              page, &titles));
    m_header = titles.last();

    m_grid = card_list::rowGrid(*m_painter, QStringLiteral("cashflowRows"), page);
    column->addWidget(m_grid);

    const card_list::EmptyState empty = card_list::emptyState(QStringLiteral("cashflowEmpty"), s.listIsEmpty(), QString(), page);
    m_empty = empty.box;
    m_emptyLine = empty.line;
    column->addWidget(m_empty);

    const card_list::FooterBar footer = card_list::footerBar(QStringLiteral("cashflow"), page);
    m_footerLabel = footer.count;
    m_footerSum = footer.sum;
    column->addWidget(footer.bar);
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
    m_cards[0]->setText(QStringLiteral("+") + reportMoney(numberOrZero(model.cashIn), true));
    m_cards[1]->setText(QStringLiteral("-") + reportMoney(numberOrZero(model.cashOut), true));
    const double running = numberOrZero(model.runningCash);
    m_cards[2]->setText(reportMoney(running, true));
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
    m_listed = cashflowListed(*m_model, m_type, m_shownSearch);
    m_grid->reload();
    m_grid->setVisible(!m_listed.isEmpty());
    m_empty->setVisible(m_listed.isEmpty());
    m_emptyLine->setText(QStringLiteral("No cash ") + (in ? QStringLiteral("in") : QStringLiteral("out"))
                         + QStringLiteral(" records for the selected period"));
    m_footerLabel->setText(QStringLiteral("Total ") + tabLabel + QStringLiteral(" (") + QString::number(m_listed.size())
                           + QStringLiteral(" items):"));
    m_footerSum->setText((in ? QStringLiteral("+") : QStringLiteral("-")) + reportMoney(cashflowSum(m_listed), true));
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
