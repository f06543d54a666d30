// The due screens with large lists already decoded: the due list of 5,000 parties from its
// construction to its first paint; the party page of a party with 2,000 of 50,000 sales to its
// first paint, one scroll frame of its transactions (a row further, painted), and the memory it
// takes; and the collection screen of a party with 1,000 open invoices to its first paint.
#include "core/json/json.h"
#include "core/json/json_view.h"
#include "core/records/bank_account_provider.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "dues/logic/due_providers.h"
#include "dues/ui/customer_details.h"
#include "dues/ui/due_collection_screen.h"
#include "dues/ui/due_list_screen.h"
#include "dues/ui/party_transaction_grid.h"
#include "dues/ui/party_transactions_section.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/logic/sale_providers.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <memory>
#include <string>

using namespace orvella;
using namespace orvella::dues;

namespace {

// These sizes feed both the sample data and the counters reported with the timings, so a change
// here shows up in both.
constexpr int kParties = 5000;
constexpr int kSales = 50000;
// kSales must be a multiple of this: sampleSales() gives the party one sale in kSales /
// kSalesOfParty, here 50000 / 2000 = 25.
constexpr int kSalesOfParty = 2000;
constexpr int kInvoices = 1000;
// Must lie between 1 and kParties, as theParty() uses it as a position, and be a multiple of 4 to
// remain a retailer, since types[8 % 4] is the first type.
constexpr qint64 kPartyId = 8; // a retailer in the party list

// Built on the first call and then shared. The parties go through JSON text and fromJson(), so
// they hold what decoding gives rather than fields set by hand.
const QList<parties::Party>& sampleParties()
{
    static const QList<parties::Party> parties = [] {
        static const char* const types[] = { "Retailer", "Wholesaler", "Dealer", "Supplier" };
        Json list = Json::array();
        for (int i = 1; i <= kParties; ++i) {
            // Every third party owes nothing, the others 1.5 times their id: party 8 owes 12,
            // party 9 owes 0.
            list.push_back(Json { { "id", i }, { "name", "Party " + std::to_string(i) }, { "type", types[i % 4] },
                { "phone", "0171" + std::to_string(1000000 + i) }, { "due", i % 3 ? Json(i * 1.5) : Json(0) },
                { "wallet", i % 7 }, { "billing_address", Json { { "city", "Pune" }, { "country", "India" } } } });
        }
        const std::string text = list.dump();
        const JsonDocument document = JsonDocument::parse(text);
        QList<parties::Party> out;
        document.root().forEachElement([&](JsonView party) { out.append(parties::Party::fromJson(party)); });
        return out;
    }();
    return parties;
}

// 50,000 sales, one in 25 of the party's.
const QList<sales::SalesTransactionModel>& sampleSales()
{
    // The answer is written as text directly, without a Json tree of 50,000 sales in between, and
    // is decoded once for all benchmarks.
    static const QList<sales::SalesTransactionModel> sales = [] {
        std::string body = R"({"data":[)";
        for (int i = 0; i < kSales; ++i) {
            if (i)
                body += ',';
            const std::string id = std::to_string(i + 1);
            // Index 25 goes to party 8, index 26 to party 126. The other ids run from 100 to 999,
            // so they never add to the party's 2000 sales.
            const qint64 party = i % (kSales / kSalesOfParty) == 0 ? kPartyId : 100 + i % 900;
            // Even indexes leave 20.5 due and odd ones nothing. The party's indexes 0, 25, 50 and
            // so on alternate between the two, so half of its sales are open.
            body += R"({"id":)" + id + R"(,"invoiceNumber":"S-)" + id + R"(","saleDate":"2025-03-01 10:15:00",)"
                + R"("totalAmount":320,"dueAmount":)" + (i % 2 ? "0" : "20.5") + R"(,"party":{"id":)"
                + std::to_string(party) + R"(,"name":"P"},"details":[{"id":1},{"id":2}]})";
        }
        body += "]}";
        const JsonDocument document = JsonDocument::parse(body);
        return sales::salesListFromJson(document.root()).records;
    }();
    return sales;
}

DueCollectionInvoice sampleInvoices()
{
    Json dues = Json::array();
    for (int i = 1; i <= kInvoices; ++i)
        dues.push_back(Json { { "id", i }, { "invoiceNumber", "S-" + std::to_string(i) }, { "dueAmount", 10.5 } });
    // The due is a figure of its own; the invoices add up to 1000 x 10.5 = 10,500.
    const Json answer { { "id", kPartyId }, { "due", 20000 }, { "type", "Retailer" }, { "sales_dues", dues } };
    return DueCollectionInvoice::fromJson(JsonView(answer));
}

// The party as the party list holds it.
parties::Party theParty()
{
    // Ids start at 1 and follow the list order, so party 8 is at index 7.
    return sampleParties().at(int(kPartyId) - 1);
}

// A figure of /proc/self/status in MiB.
double statusMiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS: 20480 kB" is cut after the colon, trimmed and split at the space,
    // which gives 20480 / 1024 = 20. A key that is not found gives 0, as does a file that can't be
    // opened.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// A container whose lists and business record are already at hand.
struct Loaded {
    // Declared before the context, which points to it, so it is destroyed after it. That pointer
    // also means a Loaded must stay where it was made.
    state::ProviderContainer container;
    AppContext context;

    Loaded()
    {
        // All overrides are in place before the first read below, so the reads are answered from
        // the samples.
        container.overrideWith(parties::partiesProvider, [](state::Ref&) -> QCoro::Task<QList<parties::Party>> {
            QList<parties::Party> list = sampleParties();
            co_return list;
        });
        container.overrideWith(
            sales::salesTransactionProvider, [](state::Ref&) -> QCoro::Task<sales::SalesList> {
                sales::SalesList list{sampleSales(), 0};
                co_return list;
            });
        container.overrideWith(purchases::purchaseTransactionProvider,
            [](state::Ref&) -> QCoro::Task<purchases::PurchaseList> { co_return purchases::PurchaseList {}; });
        container.overrideWith(dueInvoiceListProvider, [](state::Ref&, const qint64&) -> QCoro::Task<DueCollectionInvoice> {
            DueCollectionInvoice invoices = sampleInvoices();
            co_return invoices;
        });
        container.overrideWith(cash_bank::bankListProvider,
            [](state::Ref&) -> QCoro::Task<cash_bank::BankListModel> { co_return cash_bank::BankListModel {}; });
        container.overrideWith(businessInfoProvider, [](state::Ref&) -> QCoro::Task<BusinessInformationModel> {
            BusinessInformationModel record
                = BusinessInformationModel::fromJson(parseJson(R"({"data":{"companyName":"Kiosk","user":{"id":1}}})"));
            co_return record;
        });
        // These reads set the providers going; their answers arrive through the event loop.
        container.read(parties::partiesProvider);
        container.read(sales::salesTransactionProvider);
        container.read(purchases::purchaseTransactionProvider);
        container.read(dueInvoiceListProvider(kPartyId));
        container.read(cash_bank::bankListProvider);
        container.read(businessInfoProvider);
        // Waits until all six hold a value, so no screen made afterwards starts on a list that is
        // still loading. There is no time limit.
        while (!container.read(parties::partiesProvider).hasValue()
            || !container.read(sales::salesTransactionProvider).hasValue()
            || !container.read(purchases::purchaseTransactionProvider).hasValue()
            || !container.read(dueInvoiceListProvider(kPartyId)).hasValue()
            || !container.read(cash_bank::bankListProvider).hasValue()
            || !container.read(businessInfoProvider).hasValue())
            QCoreApplication::processEvents();
        context.container = &container;
    }
};

// Counts the paints of a widget.
class PaintWatch final : public QObject {
public:
    int paints = 0;

protected:
    // A filter sees the event before the widget does, so the count rises just ahead of the actual
    // painting. Passing on the base result lets the event through to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// From making a screen (its lists already at hand) to the first paint of the part that shows
// them; the screen is shown at 1440 x 900.
template <class Make, class Part> void firstPaint(benchmark::State& state, Make make, Part part)
{
    // Made once outside the loop, so loading the lists is not part of the time.
    Loaded loaded;
    for (auto _ : state) {
        std::unique_ptr<QWidget> screen(make(loaded.context));
        PaintWatch watch;
        // Installed before show(), so the first paint can't slip by. The part must therefore exist
        // as soon as the screen is constructed.
        part(*screen)->installEventFilter(&watch);
        screen->resize(1440, 900);
        screen->show();
        while (watch.paints == 0)
            QCoreApplication::processEvents();
        // Taking the screen down is left out of the time.
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests, so they are sent here by
        // hand. Otherwise widgets of this screen could live on into the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_DueListFirstPaint(benchmark::State& state)
{
    // An item view paints its rows on its viewport, so that is the widget to watch. The cast holds
    // because the first function makes exactly this type.
    firstPaint(
        state, [](AppContext& context) { return new DueCalculationContactScreen(context); },
        [](QWidget& screen) { return static_cast<DueCalculationContactScreen&>(screen).view()->viewport(); });
    state.counters["parties"] = kParties;
}
// Wall time is used, as part of the wait for a paint may pass without using the processor.
BENCHMARK(BM_DueListFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PartyPageFirstPaint(benchmark::State& state)
{

    // The grid is watched rather than the page, so a paint of the surrounding page alone does not
    // end the timing.
    firstPaint(
        state, [](AppContext& context) { return new CustomerDetails(context, theParty(), {}); },
        [](QWidget& screen) { return static_cast<CustomerDetails&>(screen).transactions()->grid(); });
    state.counters["sales"] = kSales;
    state.counters["of_the_party"] = kSalesOfParty;
}
BENCHMARK(BM_PartyPageFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of scrolling through the party's transactions: a row further down (back to the top
// at the end), the cards that come into view made, and the view painted.
void BM_PartyPageScrollFrame(benchmark::State& state)
{
    Loaded loaded;
    CustomerDetails page(loaded.context, theParty(), {});
    page.resize(1440, 900);
    page.show();
    QCoreApplication::processEvents();
    // Found by object name, so the name here has to follow the one the page gives its scroll area.
    auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("customerDetailsBody"));
    QScrollBar* bar = scroll->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + 198;
        // With a maximum of 1000 the positions run 0, 198 and so on to 990; the next, 1188, is
        // past the end and becomes 0.
        bar->setValue(next > bar->maximum() ? 0 : next);
        // repaint() paints before it returns, while update() would only queue the work and leave
        // it outside the frame.
        scroll->viewport()->repaint();
        // Cards that left the view go as they would in the running program's event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["cards_made"] = double(page.transactions()->grid()->madeCards().size());
}
BENCHMARK(BM_PartyPageScrollFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The memory the party page takes over the lists it shows: open, painted, scrolled from top to
// bottom once.
void BM_PartyPageMemory(benchmark::State& state)
{
    // The lists are loaded before the base is read, so they are not counted as the page's memory.
    Loaded loaded;
    double growth = 0;
    for (auto _ : state) {
        // Writing 5 here makes Linux reset the process's peak resident memory to what it holds
        // now, so VmHWM below covers only what follows.
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        const double base = statusMiB("VmRSS");
        {
            CustomerDetails page(loaded.context, theParty(), {});
            page.resize(1440, 900);
            page.show();
            QCoreApplication::processEvents();
            QScrollBar* bar = page.findChild<QScrollArea*>(QStringLiteral("customerDetailsBody"))->verticalScrollBar();
            // Steps of 400 are smaller than the 900 high page, so neighbouring views overlap and
            // no card is skipped. The maximum is read again each time, as it may change while
            // cards are made.
            for (int value = 0; value <= bar->maximum(); value += 400) {
                bar->setValue(value);
                QCoreApplication::processEvents();
                // Deletes the cards that have left the view at every step; left to pile up, they
                // would raise the peak.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // The highest point of the whole scroll less the base, not what the page holds at the
            // end.
            growth = statusMiB("VmHWM") - base;
        }
        QCoreApplication::processEvents();
    }
    state.counters["peak_growth_MiB"] = growth;
}
// One pass only: a second could reuse memory the process kept from the first and show less growth.
BENCHMARK(BM_PartyPageMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CollectionFirstPaint(benchmark::State& state)
{
    // Timed up to the first paint of the invoice choice, which is looked up by its object name.
    firstPaint(
        state, [](AppContext& context) { return new DueCollectionScreen(context, theParty()); },
        [](QWidget& screen) { return screen.findChild<QWidget*>(QStringLiteral("dueInvoiceChoice")); });
    state.counters["invoices"] = kInvoices;
}
BENCHMARK(BM_CollectionFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // An empty value counts as not set here, and the default has to be in place before the
    // application object reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    S::load(QStringLiteral("en"));
    // Decoded before any timing.
    sampleParties();
    // Without these two calls the first benchmark to need the samples would build them while it
    // runs.
    sampleSales();
    benchmark::Initialize(&argc, argv);
    // Initialize() takes out the options it knows, so anything left is a mistyped one and ends the
    // program before a long run starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
