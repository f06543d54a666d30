// Receipt printing: a 50-line sale-like receipt from element tree to ESC/POS bytes, with the
// shares of layout (measuring), painting and encoding, and the PNG round trip of the
// template path.
#include "sample_receipt.h"

#include "printing/logic/engine/text_measurement_cache.h"
#include "printing/logic/escpos/escpos_commands.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLoggingCategory>

using namespace orvella;
using namespace orvella::printing;

namespace {

constexpr int kLines = 50;
constexpr int kChunk = 180;     // bytes per write of the printer link
constexpr double kPacingMs = 15; // between writes

ThermerLayout receipt(bool is58mm)
{
    static const QImage logo = sample::sampleLogo();
    return ThermerLayout(sample::saleReceipt(is58mm, kLines, logo), is58mm ? PaperSize::mm58() : PaperSize::mm80());
}

void reportBytes(benchmark::State& state, qsizetype bytes)
{
    const double chunks = double((bytes + kChunk - 1) / kChunk);
    state.counters["bytes"] = double(bytes);
    state.counters["chunks"] = chunks;
    state.counters["link_ms"] = (chunks - 1) * kPacingMs;
}

// The whole path: tree, layout, painting, encoding.
void BM_ReceiptToEscPos(benchmark::State& state)
{
    const bool is58mm = state.range(0) == 58;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const ThermerLayout layout = receipt(is58mm);
        const QByteArray commands = escpos::receiptCommands(layout.renderImage());
        bytes = commands.size();
        benchmark::DoNotOptimize(commands.constData());
    }
    reportBytes(state, bytes);
}
BENCHMARK(BM_ReceiptToEscPos)->Arg(58)->Arg(80)->Unit(benchmark::kMillisecond);

// The template path: the bitmap goes through PNG bytes and is decoded again.
void BM_ReceiptThroughPng(benchmark::State& state)
{
    const bool is58mm = state.range(0) == 58;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const ThermerLayout layout = receipt(is58mm);
        QImage decoded;
        decoded.loadFromData(layout.generateImage(), "PNG");
        const QByteArray commands = escpos::receiptCommands(decoded);
        bytes = commands.size();
        benchmark::DoNotOptimize(commands.constData());
    }
    reportBytes(state, bytes);
}
BENCHMARK(BM_ReceiptThroughPng)->Arg(58)->Arg(80)->Unit(benchmark::kMillisecond);

// Shares of the whole path.
void BM_ReceiptTree(benchmark::State& state)
{
    for (auto _ : state) {
        const ThermerLayout layout = receipt(state.range(0) == 58);
        benchmark::DoNotOptimize(layout.widgets().constData());
    }
}
BENCHMARK(BM_ReceiptTree)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_ReceiptLayout(benchmark::State& state)
{
    const ThermerLayout layout = receipt(state.range(0) == 58);
    for (auto _ : state) {
        TextMeasurementCache::clear();
        const QList<LayoutItem> items = layout.layoutItems();
        benchmark::DoNotOptimize(items.constData());
    }
}
BENCHMARK(BM_ReceiptLayout)->Arg(80)->Unit(benchmark::kMillisecond);

// Layout and painting together (renderImage); painting is the difference to the layout.
void BM_ReceiptRender(benchmark::State& state)
{
    const ThermerLayout layout = receipt(state.range(0) == 58);
    for (auto _ : state) {
        const QImage image = layout.renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReceiptRender)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_ReceiptEncode(benchmark::State& state)
{
    const QImage image = receipt(state.range(0) == 58).renderImage();
    state.counters["height_px"] = image.height();
    for (auto _ : state) {
        const QByteArray commands = escpos::receiptCommands(image);
        benchmark::DoNotOptimize(commands.constData());
    }
}
BENCHMARK(BM_ReceiptEncode)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvella.printing.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
