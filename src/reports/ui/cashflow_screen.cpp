/*
 * Builds the cash flow page once, then refills it for each answer. The constructor lays out cards,
 * tabs, column titles and rows, and ends by tying the screen to its provider. An answer goes to
 * showModel, which fills cards and tab counts from the whole model and hands over to showRows,
 * which lists, counts and sums just the rows of the current tab and search. Tab 0 is money in and
 * tab 1 money out throughout.
 */
#include "reports/ui/cashflow_screen.h"

#include "core/documents/format/number_format.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/card_list_parts.h"
#include "core/report/ui/card_paint.h"
#include "core/ui/text_look.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

using namespace colours;

// Runs in the constructor's initialiser list, before the screen exists, so the texts are passed in
// instead of being looked up from a widget.
ReportScreenSpec cashflowSpec(const S& s, const ReportHooks& hooks)
{
    return card_list::periodPdfSpec(s, QStringLiteral("cashflowScreen"), s.cashFlow(),
                                    QStringLiteral("Search party, invoice, type..."), QStringLiteral("cashflowPdf"), hooks);
}

// One card per listed row: party over day and invoice, platform and payment, the signed amount.
void paintCashflowRow(QPainter& painter, const QRect& rect, const CashflowData& row, bool)
{
    namespace cp = card_paint;
    // The row's own type decides sign and colour; a type other than kCashIn is painted as money
    // out.
    const bool in = row.type == QLatin1String(kCashIn);
    // Shares of 4, 3 and the remaining 3 out of 10: an inner width of 500 splits into 200, 150 and
    // 150. They match the stretches of the column header, so change both together.
    const card_list::PartyCardColumns columns
        = card_list::paintPartyCard(painter, rect, 4, 3, 10, row.partyName, row.date, row.invoiceNo);
    QString kind = row.platform ? toTitleCase(*row.platform) : QStringLiteral("N/A");
    if (row.paymentName && !row.paymentName->isEmpty())
        kind += QStringLiteral(" • ") + *row.paymentName;
    cp::text(painter, columns.second, kind, cp::font(12), QColor(0x33, 0x41, 0x55), Qt::AlignCenter);
    cp::text(painter, columns.last,
             (in ? QStringLiteral("+") : QStringLiteral("-")) + reportMoney(numberOrZero(row.amount), true), cp::font(14, QFont::Bold),
             in ? kGreen : kRed, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// The base is initialised before the members, so cashflowSpec reads hooks before the move empties
// it.
CashflowScreen::CashflowScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : TabbedRowsScreen(context, cashflowSpec(S::current(), hooks), paintCashflowRow, parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    const auto [page, column] = reportPage(QStringLiteral("cashflowPage"));

    // Built as the balance sheet's cards: a tinted box, its icon and title over the value.
    column->addWidget(card_list::iconSummaryStrip(QStringLiteral("cashflow"),
                                                  {{s.cashIn(), kGreen, report_glyphs::Glyph::ArrowDown},
                                                   {s.cashOut(), kRed, report_glyphs::Glyph::ArrowUp},
                                                   {s.runningCash(), kDark, report_glyphs::Glyph::Wallet}},
                                                  page, m_cards));

    QTabBar* tabBar = addTabs(column, QStringLiteral("cashflowTabs"), {{s.cashIn(), kGreen}, {s.cashOut(), kRed}}, page);
    tabBar->setTabIcon(0, report_glyphs::icon(report_glyphs::Glyph::ArrowDown, 16, kGreen));
    tabBar->setTabIcon(1, report_glyphs::icon(report_glyphs::Glyph::ArrowUp, 16, kRed));

    QList<QLabel*> titles;
    column->addWidget(card_list::columnHeader({{s.name(), 4},
                                               {s.type(), 3, Qt::AlignCenter},
                                               {QString(), 3, Qt::AlignRight | Qt::AlignVCenter}},
                                              page, &titles));
    // The amount column's title is kept because showRows renames it with each tab.
    m_header = titles.last();

    addRows(column, QStringLiteral("cashflow"), QString(), page);
    setDataPage(page);

    // Last, because showModel writes to the cards, tabs and header label built above.
    holdPeriod(filteredCashflowProvider, cashflowPdfSpec);
}

CashflowScreen::~CashflowScreen() = default;


void CashflowScreen::showModel(const CashflowModel& model)
{
    const S& s = S::of(this);
    m_cards[0]->setText(QStringLiteral("+") + reportMoney(numberOrZero(model.cashIn), true));
    m_cards[1]->setText(QStringLiteral("-") + reportMoney(numberOrZero(model.cashOut), true));
    // The running balance gets no added sign; zero counts as positive and stays dark, while -50
    // turns red.
    const double running = numberOrZero(model.runningCash);
    m_cards[2]->setText(reportMoney(running, true));
    const QString cardStyle = QStringLiteral("color: %1; font-size: 22px; font-weight: 700;");
    m_cards[0]->setStyleSheet(cardStyle.arg(kGreen.name()));
    m_cards[1]->setStyleSheet(cardStyle.arg(kRed.name()));
    m_cards[2]->setStyleSheet(cardStyle.arg((running >= 0 ? kDark : kRed).name()));
    setTabCount(tabs(), 0, s.cashIn(), cashflowTypeCount(model, QString::fromLatin1(kCashIn)));
    setTabCount(tabs(), 1, s.cashOut(), cashflowTypeCount(model, QString::fromLatin1(kCashOut)));
    showRows();
}

void CashflowScreen::showRows()
{
    // Nothing is held before the first answer, and the lines below dereference it.
    if (!held())
        return;
    const S& s = S::of(this);
    const bool in = tab() != 1;
    const QString tabLabel = in ? s.cashIn() : s.cashOut();
    m_header->setText(tabLabel.toUpper());
    // Must come before the footer is filled, since its count and sum read rows().
    listRows(cashflowListed(*held(), selectedType(), listedSearch()));
    body().empty.line->setText(QStringLiteral("No cash ") + (in ? QStringLiteral("in") : QStringLiteral("out"))
                         + QStringLiteral(" records for the selected period"));
    body().footer.count->setText(QStringLiteral("Total ") + tabLabel + QStringLiteral(" (") + QString::number(rows().size())
                           + QStringLiteral(" items):"));
    // Sums the rows left by the search, so it can be lower than the card above, which keeps the
    // whole period's total.
    body().footer.sum->setText((in ? QStringLiteral("+") : QStringLiteral("-")) + reportMoney(cashflowSum(rows()), true));
    ui::setTextLook(body().footer.sum, 16, 700, in ? kGreen : kRed);
}

} // namespace orvella::reports
