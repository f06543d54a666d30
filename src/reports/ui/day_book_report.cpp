/*
 * Shows a period's money movements one kind at a time, in or out. The held kind, m_type, is the
 * source of truth: a tab change sets it and calls showState, which reads the model, picks the
 * matching rows into m_shown, and brings the cards, tab bar, amount title and page into line with
 * it. The grid paints through m_painter, whose functions read m_shown live, so it must be reloaded
 * after each change. The PDF is built from the whole model.
 */
#include "reports/ui/day_book_report.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/report/ui/held_report_screen.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/logic/transaction_report.h"
#include "reports/ui/transaction_list_parts.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::reports {

using report_glyphs::Glyph;

namespace {

// The values are positions in m_page, so they must follow the order in which its pages are added.
enum Page { RowsPage = 0, EmptyPage };

using namespace colours;

} // namespace

DayBookReport::DayBookReport(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context,
                        transaction_list::spec(QStringLiteral("dayBookReport"), S::current().dayBook(),
                                               PeriodFilterPolicy::dayBook(), QStringLiteral("dayBookReportPdf"),
                                               QStringLiteral("PDF")),
                        parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    // Both functions capture this and read the current members when called; the painter is itself
    // a member, so it does not outlive what they read.
    m_painter.countFn = [this] { return shownCount(); };
    m_painter.paintFn = [this](QPainter& p, const QRect& r, int i, bool, int) { paintRow(p, r, i); };

    const auto [page, column] = reportPage();
    m_summary = transaction_list::summary(2, 96, page);
    column->addWidget(m_summary);
    // Both tabs are added before currentChanged is connected. Adding the first tab to an empty bar
    // makes it current and emits the signal, which would call showState while the grid and pages
    // are still null.
    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("dayBookTabs"));
    m_tabs->addTab(s.moneyIn());
    m_tabs->addTab(s.moneyOut());
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 10px 24px; font-size: 14px; color: #64748B; border: none;"
                                         " border-bottom: 1px solid #E2E8F0; background: transparent; }"
                                         "QTabBar::tab:selected { color: #C52127; border-bottom: 2px solid #C52127;"
                                         " font-weight: 600; }"));
    column->addWidget(m_tabs);
    // The list follows the current tab, however it became current (click, keys, wheel).
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // A bar without a current tab reports -1, which would otherwise be taken for money out.
        if (index < 0)
            return;
        // Set before showState, which selects the rows by it.
        m_type = index == 0 ? QStringLiteral("credit") : QStringLiteral("debit");
        showState();
    });
    m_page = new QStackedWidget(page);
    auto* rowsPage = new QWidget(m_page);
    auto* rowsColumn = ui::column(rowsPage, {0, 0, 0, 0}, 0);
    QList<QLabel*> titles;
    QFrame* header = transaction_list::header(QStringLiteral("dayBookHeader"), {s.details(), s.type(), s.moneyIn()}, rowsPage, &titles);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Third title, renamed by showState to match the chosen kind.
    m_amountHead = titles.last();
    rowsColumn->addWidget(header);
    m_grid = transaction_list::lines(m_painter, rowsPage);
    rowsColumn->addWidget(m_grid);
    // Takes up the spare height, so a short list stays at the top under its header.
    rowsColumn->addStretch();
    m_page->addWidget(rowsPage);
    m_page->addWidget(transaction_list::emptyPage(QStringLiteral("dayBookEmpty"), m_page, m_emptyColumn));
    column->addWidget(m_page);
    setDataPage(page);

    // this-> is needed because the constructor's parameter hides the method of the same name. The
    // inner function reads m_model when it is called, so the PDF follows the latest answer.
    setExportRun(0, [this] {
        exportScreenPdf(this->context(), business(), this, [this] { return dayBookPdfSpec(m_model); });
    });
    // The key is computed by a function so that it follows the period filter; showState reads with
    // the same key.
    bindPeriod(filteredTransactionProvider, [this] { return periodFilter().transactionKey(); });
    start();
}

DayBookReport::~DayBookReport() = default;

void DayBookReport::showState()
{
    const auto model = readShown(filteredTransactionProvider(periodFilter().transactionKey()));
    if (!model)
        return;
    m_model = *model;
    // Holds positions in m_model.rows(), so it is rebuilt whenever the model or the kind changes.
    m_shown = dayBookRows(m_model, m_type);
    // Judged by all rows, not the shown ones: with money out alone, the money in tab is empty but
    // there is still something to export.
    setExportsAvailable(business() != nullptr, m_model.rows().isEmpty());
    const S& s = S::of(this);
    m_summary->setCards({{s.moneyIn(), reportMoney(amountOf(m_model.moneyIn), true), kGreen, Glyph::Wallet},
                         {s.moneyOut(), reportMoney(amountOf(m_model.moneyOut), true), kRed, Glyph::Money}});
    // The tab bar follows the held type, after every reload as after a tap.
    const bool moneyIn = m_type == QLatin1StringView("credit");
    followTab(m_tabs, moneyIn ? 0 : 1);
    m_amountHead->setText(moneyIn ? s.moneyIn() : s.moneyOut());
    if (m_shown.empty()) {
        transaction_list::lowerEmpty(m_emptyColumn, window());
        m_page->setCurrentIndex(EmptyPage);
    } else {
        m_page->setCurrentIndex(RowsPage);
    }
    // Needed even when nothing is shown, so the grid drops its old row count.
    m_grid->reload();
}

// index is a position in m_shown and is not checked here; callers keep it from 0 to shownCount() -
// 1.
QStringList DayBookReport::rowTexts(int index) const
{
    const TransactionModelData& row = m_model.rows().at(m_shown.at(std::size_t(index)));
    // The payment type's name wins over the platform: platform "sale" with payment "Bank" gives
    // "Bank", without a payment name "sale", and with neither "Unknown".
    QString source = row.platform ? *row.platform : QStringLiteral("Unknown");
    if (row.paymentType && row.paymentType->paymentType && row.paymentType->paymentType->name)
        source = *row.paymentType->paymentType->name;
    QString date = QStringLiteral("N/A");
    if (row.date) {
        const std::optional<QDateTime> moment = parseServerDate(*row.date);
        // A date that cannot be parsed is shown as received. The C locale keeps month names
        // English whatever the system language: 14:30 on 5 March 2024 reads "05 Mar 2024, 02:30
        // PM".
        date = moment ? QLocale::c().toString(*moment, QStringLiteral("dd MMM yyyy, hh:mm AP")) : *row.date;
    }
    return {source, date, row.platform ? capitalizeFirstLetter(*row.platform) : QStringLiteral("N/A"),
            reportMoney(amountOf(row.amount), true)};
}

void DayBookReport::paintRow(QPainter& painter, const QRect& rect, int index) const
{
    // One colour fits every row, because m_shown was selected by this same kind.
    transaction_list::paintLine(painter, rect, rowTexts(index), m_type == QLatin1StringView("credit") ? kGreen : kRed);
}

} // namespace orvella::reports
