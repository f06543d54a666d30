// The cash book, a bank history and the cheque list over big lists, on the real screens with
// their providers answered in memory.
#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/cash_filter.h"
#include "cash_bank/logic/cash_in_hand_repo.h"
#include "cash_bank/logic/cheques_list_model.h"
#include "cash_bank/ui/bank_screens.h"
#include "cash_bank/ui/cash_in_hand_screen.h"
#include "cash_bank/ui/cheque_screens.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimeZone>

using namespace orvella;
using namespace orvella::cash_bank;

namespace {

// Both row builders index this with i % 5, so the kinds repeat every five rows. Changing the
// number of entries means changing that divisor too.
const char* const kKinds[] = { "adjust_cash", "cash_to_bank", "bank_to_cash", "bank_to_bank", "adjust_bank" };

// Rows spread over this year, one every few hours back from 19 December.
QString dateOf(int i)
{
    // Each index steps 3000 seconds, or 50 minutes, further back, so row 9999 lies about 347 days
    // before the start, in early January 2026, and 10,000 rows stay within the year. The cast
    // makes the product 64-bit; as an int it would overflow from about i = 715,828.
    const QDateTime at = QDateTime(QDate(2026, 12, 19), QTime(20, 0)).addSecs(-qint64(i) * 3000);
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Everything in a row follows from its index, so two runs filter exactly the same list.
CashTransactionModel cashList(int count)
{
    CashTransactionModel model;
    // A fixed figure, not the sum of the rows below.
    model.totalBalance = JsonNumber::real(125000.5);
    QList<TransactionData> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        TransactionData row;
        row.id = i + 1;
        row.transactionType = QString::fromLatin1(kKinds[i % 5]);
        row.type = QString::fromLatin1(i % 2 ? "credit" : "debit");
        // Mixes whole and fractional amounts: row 3 gets 12.5 + 3 = 15.5, row 4 gets 50 + 4 = 54.
        row.amount = i % 3 ? JsonNumber::integer(50 + i % 900) : JsonNumber::real(12.5 + i % 70);
        row.date = dateOf(i);
        row.platform = QStringLiteral("cash");
        row.invoiceNo = QStringLiteral("C-%1").arg(i);
        row.user = TransactionUser { 1, i % 4 ? QStringLiteral("Owner") : QStringLiteral("Ann Cashier") };
        rows.append(row);
    }
    model.data = rows;
    return model;
}

// Runs the event loop in slices of up to 5 ms until done() holds or five seconds have passed. It
// returns the same way in both cases, so a caller that must know the difference has to check for
// itself.
void pumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_CashKeystroke(benchmark::State& state)
{
    state::ProviderContainer container;
    const CashTransactionModel model = cashList(int(state.range(0)));
    container.overrideWith(cashTransactionHistoryProvider, [model](state::Ref&) -> QCoro::Task<CashTransactionModel> { co_return model; });
    CashInHandScreen screen(container);
    // The first load has to be over before the loop, or the first keystroke would filter an empty
    // list.
    pumpUntil([&] { return !screen.shownRows().isEmpty(); });
    const QStringList queries { QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ann"), QStringLiteral("50"),
        QStringLiteral("c-99"), QString() };
    qsizetype i = 0;
    for (auto _ : state) {
        CashFilterState filter;
        // Neighbouring queries differ, also from the last back to the first, so no iteration sets
        // the filter that is already in place.
        filter.searchQuery = queries.at(i++ % queries.size());
        screen.handleFilterChange(filter);
        benchmark::DoNotOptimize(screen.shownRows().size());
    }
}
BENCHMARK(BM_CashKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CashPeriod(benchmark::State& state)
{
    state::ProviderContainer container;
    const CashTransactionModel model = cashList(int(state.range(0)));
    container.overrideWith(cashTransactionHistoryProvider, [model](state::Ref&) -> QCoro::Task<CashTransactionModel> { co_return model; });
    CashInHandScreen screen(container);
    pumpUntil([&] { return !screen.shownRows().isEmpty(); });
    // A fixed moment instead of the clock keeps the periods, and so the rows they pick, the same
    // on any day. It falls on the day of the newest rows: rows 0 to 11 are later than 10:00, and
    // row 12 is exactly at it.
    const QDateTime now(QDate(2026, 12, 19), QTime(10, 0));
    const QStringList keys = cash_periods::keys();
    qsizetype i = 0;
    for (auto _ : state) {
        // The modulus is one less than the number of keys, so the last key is never asked for.
        // With five keys the indexes run 0, 1, 2, 3, 0. There must be at least two keys, or the
        // modulus would be zero.
        const CashPeriod period = cashPeriodRange(keys.at(i++ % (keys.size() - 1)), now);
        screen.handleFilterChange({ QString(), period.from, period.to });
        benchmark::DoNotOptimize(screen.shownRows().size());
    }
}
BENCHMARK(BM_CashPeriod)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HistoryFirstPaint(benchmark::State& state)
{
    state::ProviderContainer container;
    TransactionHistoryListModel history;
    QList<TransactionData> rows;
    for (int i = 0; i < state.range(0); ++i) {
        TransactionData row;
        row.id = i + 1;
        row.transactionType = QString::fromLatin1(kKinds[i % 5]);
        row.amount = JsonNumber::integer(100 + i % 500);
        // The dates repeat after 2000 rows, about 69 days, so with 10,000 rows each date is shared
        // by five of them.
        row.date = dateOf(i % 2000);
        // The screen below is opened for account 7, which the odd rows name as their source bank.
        row.fromBank = JsonNumber::integer(i % 2 ? 7 : 8);
        row.platform = QStringLiteral("bank");
        rows.append(row);
    }
    history.data = rows;
    BankListModel banks;
    banks.data = QList<BankData> {};
    container.overrideWith(bankListProvider, [banks](state::Ref&) -> QCoro::Task<BankListModel> { co_return banks; });
    container.overrideWith(bankTransactionHistoryProvider,
        [history](state::Ref&, const qint64&) -> QCoro::Task<TransactionHistoryListModel> { co_return history; });
    // Both lists are in memory; what is measured is the page from its creation to its first picture.
    auto warm = container.watch(bankTransactionHistoryProvider(7), qApp, [](const auto&) {});
    // Both watches are held to the end of the function, so the providers keep a listener while one
    // screen goes and the next is made.
    auto warmBanks = container.watch(bankListProvider, qApp, [](const auto&) {});
    pumpUntil([&] { return container.read(bankTransactionHistoryProvider(7)).hasData() && container.read(bankListProvider).hasData(); });
    for (auto _ : state) {
        BankTransactionHistoryScreen screen(container, 7, QStringLiteral("City Bank"), 2400.5, BankData());
        screen.resize(1440, 900);
        // grab() renders the page and its children into a pixmap without showing a window. The
        // screen is local to the iteration, so its destruction is timed as well.
        const QPixmap picture = screen.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
        // Without rows the time would be that of an empty page, so the run is reported as an
        // error.
        if (screen.shownRows().isEmpty())
            state.SkipWithError("no rows shown");
    }
}
BENCHMARK(BM_HistoryFirstPaint)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ChequeTabSwitch(benchmark::State& state)
{
    state::ProviderContainer container;
    ChequeTransactionModel model;
    QList<ChequeTransactionData> rows;
    for (int i = 0; i < state.range(0); ++i) {
        ChequeTransactionData cheque;
        cheque.id = i + 1;
        // Every third cheque is pending: 1667 of 5000, against 3333 deposits.
        cheque.type = QString::fromLatin1(i % 3 ? "deposit" : "pending");
        cheque.amount = JsonNumber::integer(100 + i);
        cheque.date = dateOf(i % 2000);
        cheque.platform = QStringLiteral("sale");
        rows.append(cheque);
    }
    model.data = rows;
    container.overrideWith(chequeListProvider, [model](state::Ref&) -> QCoro::Task<ChequeTransactionModel> { co_return model; });
    ChequesListScreen screen(container);
    pumpUntil([&] { return !screen.shownRows().isEmpty(); });
    const ChequeTab tabs[] = { ChequeTab::Open, ChequeTab::Closed, ChequeTab::All };
    int i = 0;
    for (auto _ : state) {
        // The order Open, Closed, All repeats, so each call after the first really changes the
        // tab.
        screen.setTab(tabs[i++ % 3]);
        benchmark::DoNotOptimize(screen.shownRows().size());
    }
}
BENCHMARK(BM_ChequeTabSwitch)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the variable when the application object is made, so it must be set before that. A
    // platform chosen by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Loaded before the benchmarks run, as they build the screens that show the texts.
    S::load(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
