// The balance sheet and the cashflow over big periods: the balance sheet's valuation of
// 50,000 assets (from the parsed answer, and with the parsing the report request does), its
// screen figures for a search; the cashflow of 50,000 rows decoded as the report request does
// (the fast parser; the tree parser for comparison), and its PDF laid out and written.
#include "core/documents/pdf/font_set.h"
#include "core/json/json.h"
#include "core/report/report_document.h"
#include "reports/logic/balance_sheet.h"
#include "reports/logic/cashflow_report.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <random>
#include <string>

using namespace orvella;
using namespace orvella::reports;

namespace {

constexpr int kAssets = 50000;
constexpr int kFlows = 50000;

// GET "/reports/balance-sheet" for a big business: single products with one to three stock
// entries, variations, combos with two to four parts and a stray number, bank accounts with
// and without meta, and rows of other sources.
const QByteArray& balanceSheetAnswer()
{
    static const QByteArray bytes = [] {
        static const char* const names[] = {"Basmati Rice", "Green Tea", "Soap Bar", "Sugar", "চা পাতা", "شاي"};
        std::mt19937 rng(11);
        Json rows = Json::array();
        for (int i = 1; i <= kAssets; ++i) {
            Json row{{"id", i}};
            const int kind = int(rng() % 10);
            if (kind < 5) {
                Json stocks = Json::array();
                const int entries = 1 + int(rng() % 3);
                for (int s = 0; s < entries; ++s)
                    stocks.push_back(Json{{"id", i * 10 + s}, {"productPurchasePrice", double(100 + rng() % 9000) / 100.0},
                                          {"productStock", int(rng() % 400)}, {"batch_no", "B-" + std::to_string(s)}});
                row.update(Json{{"source", "product"}, {"product_type", kind == 4 ? "variation" : "single"},
                                {"productName", std::string(names[rng() % 6]) + " " + std::to_string(i)},
                                {"stocks", stocks}});
            } else if (kind < 7) {
                Json parts = Json::array();
                const int count = 2 + int(rng() % 3);
                for (int p = 0; p < count; ++p)
                    parts.push_back(Json{{"product_id", 1 + int(rng() % 500)},
                                         {"purchase_price", double(50 + rng() % 5000) / 100.0},
                                         {"quantity", 1 + int(rng() % 5)}});
                parts.push_back(7);
                row.update(Json{{"source", "Product"}, {"product_type", " Combo "},
                                {"productName", "Gift box " + std::to_string(i)}, {"combo_products", parts}});
            } else if (kind < 9) {
                row.update(Json{{"source", "bank"}, {"balance", double(rng() % 10000000) / 100.0}});
                if (kind == 7)
                    row["meta"] = Json{{"bank_name", "City Savings " + std::to_string(i)}, {"account_number", "0012"}};
            } else {
                row.update(Json{{"source", "cash"}, {"balance", 12}});
            }
            rows.push_back(row);
        }
        return QByteArray::fromStdString(Json{{"total_asset", 987654321.5}, {"asset_datas", rows}}.dump());
    }();
    return bytes;
}

// GET "/reports/cashflow" for a busy period: sales, purchases and due collections, cash in
// and out, with payment names, parties and server dates.
const QByteArray& cashflowAnswer()
{
    static const QByteArray bytes = [] {
        static const char* const parties[] = {"Rahim Traders", "Fatima", "Karim", "Asha Stores", "চা ঘর", "شاي"};
        static const char* const owners[] = {"sale", "purchase", "due_collect"};
        std::mt19937 rng(23);
        Json rows = Json::array();
        for (int i = 1; i <= kFlows; ++i) {
            const int owner = int(rng() % 3);
            Json row{{"id", i},
                     {"platform", owners[owner]},
                     {"transaction_type", i % 4 == 0 ? "bank_payment" : "cash_payment"},
                     {"type", owner == 1 ? "debit" : "credit"},
                     {"amount", i % 2 ? Json(double(100 + rng() % 500000) / 100.0) : Json(int(1 + rng() % 5000))},
                     {"date", "2025-03-" + std::to_string(10 + i % 18) + "T10:15:00.000000Z"},
                     {"invoice_no", "S-" + std::to_string(100000 + i)}};
            if (i % 5 != 0)
                row["payment_type"] = Json{{"id", 1 + i % 3}, {"name", i % 3 ? "Cash" : "Card"}};
            row[owners[owner]] = Json{{"id", i}, {"party", Json{{"id", 1 + i % 300}, {"name", parties[i % 6]}}}};
            rows.push_back(row);
        }
        return QByteArray::fromStdString(Json{{"cash_in", 1234567.5}, {"cash_out", 345678},
                                              {"running_cash", 888889.5}, {"initial_running_cash", 1000},
                                              {"data", rows}}
                                             .dump());
    }();
    return bytes;
}

const Json& balanceSheetTree()
{
    static const Json tree = parseJson(balanceSheetAnswer());
    return tree;
}

const JsonDocument& balanceSheetDocument()
{
    static const JsonDocument document = JsonDocument::parse(balanceSheetAnswer());
    return document;
}

const CashflowModel& cashflowModel()
{
    static const CashflowModel model = CashflowModel::fromJson(JsonView(parseJson(cashflowAnswer())));
    return model;
}

// The valuation alone: every asset read and valued from the parsed answer.
void BM_BalanceSheetValuation(benchmark::State& state)
{
    const JsonDocument& document = balanceSheetDocument();
    for (auto _ : state) {
        const BalanceSheetModel model = BalanceSheetModel::fromJson(document.root());
        benchmark::DoNotOptimize(model.assetDatas.size());
    }
    state.counters["assets"] = kAssets;
}
BENCHMARK(BM_BalanceSheetValuation)->Unit(benchmark::kMillisecond)->UseRealTime();

// The answer's text to the valued report through the tree parser, for comparison.
void BM_BalanceSheetDecodeTree(benchmark::State& state)
{
    const QByteArray& bytes = balanceSheetAnswer();
    for (auto _ : state) {
        const BalanceSheetModel model = BalanceSheetModel::fromJson(JsonView(parseJson(bytes)));
        benchmark::DoNotOptimize(model.assetDatas.size());
    }
    state.counters["assets"] = kAssets;
    state.counters["MiB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BalanceSheetDecodeTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// The answer's text to the valued report, as the report request does it (the fast parser).
void BM_BalanceSheetDecode(benchmark::State& state)
{
    const QByteArray& bytes = balanceSheetAnswer();
    for (auto _ : state) {
        const JsonDocument document = JsonDocument::parse(bytes);
        const BalanceSheetModel model = BalanceSheetModel::fromJson(document.root());
        benchmark::DoNotOptimize(model.assetDatas.size());
    }
    state.counters["assets"] = kAssets;
}
BENCHMARK(BM_BalanceSheetDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the screen works out on a search keystroke: the listed rows, their sum and the average.
void BM_BalanceSheetFigures(benchmark::State& state)
{
    const BalanceSheetModel model = BalanceSheetModel::fromJson(JsonView(balanceSheetTree()));
    const QStringList searches{"", "b", "ba", "ban", "bank", "city", "gift", "rice 4"};
    int i = 0;
    for (auto _ : state) {
        const QList<AssetData> listed = balanceSheetListed(model, searches.at(i++ % searches.size()));
        benchmark::DoNotOptimize(balanceSheetSum(listed) + balanceSheetAverage(model));
    }
    state.counters["assets"] = kAssets;
}
BENCHMARK(BM_BalanceSheetFigures)->Unit(benchmark::kMillisecond);

// The answer's text to the report through the tree parser, for comparison.
void BM_CashflowDecodeTree(benchmark::State& state)
{
    const QByteArray& bytes = cashflowAnswer();
    for (auto _ : state) {
        const CashflowModel model = CashflowModel::fromJson(JsonView(parseJson(bytes)));
        benchmark::DoNotOptimize(model.data.size());
    }
    state.counters["rows"] = kFlows;
    state.counters["MiB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CashflowDecodeTree)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The answer's text to the report, as the report request does it (the fast parser).
void BM_CashflowDecode(benchmark::State& state)
{
    const QByteArray& bytes = cashflowAnswer();
    for (auto _ : state) {
        const JsonDocument document = JsonDocument::parse(bytes);
        const CashflowModel model = CashflowModel::fromJson(document.root());
        benchmark::DoNotOptimize(model.data.size());
    }
    state.counters["rows"] = kFlows;
}
BENCHMARK(BM_CashflowDecode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The layout of the document alone, without writing it.
void BM_CashflowPdfLayout(benchmark::State& state)
{
    const CashflowModel& model = cashflowModel();
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    for (auto _ : state) {
        pdf::Document document = reportPdf(cashflowPdfSpec(model), business, fonts, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(&document);
    }
    state.counters["rows"] = kFlows;
}
BENCHMARK(BM_CashflowPdfLayout)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The cashflow document: the layout with the running cash column, laid out and written.
void BM_CashflowPdf(benchmark::State& state)
{
    const CashflowModel& model = cashflowModel();
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    int pages = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        pdf::Document document = reportPdf(cashflowPdfSpec(model), business, fonts, QDateTime::currentDateTime());
        const QByteArray written = document.save();
        pages = document.pageCount();
        bytes = written.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = kFlows;
    state.counters["pages"] = pages;
    state.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CashflowPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Made before any timing.
    balanceSheetTree();
    balanceSheetDocument();
    cashflowModel();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
