// The printer's pacing on the system clock: the time between the chunks of one write, as a
// printer link would see them (a transport that takes every chunk at once).
#include "core/platform/system_clock.h"
#include "printing/logic/bluetooth/thermal_printer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>

#include <algorithm>
#include <vector>

using namespace orvella;
using namespace orvella::printing;

namespace {

// Takes every chunk at once and notes when it came.
class InstantTransport final : public PrinterTransport
{
public:
    // The benchmark empties this and restarts the clock before each write, so the values of one
    // write share a starting point and rise in order.
    std::vector<qint64> arrivals; // nanoseconds on one elapsed timer
    QElapsedTimer clock;

    BleAdapterState adapterState() const override { return BleAdapterState::on; }
    QCoro::Task<void> startScan(std::chrono::milliseconds) override { co_return; }
    QList<BleDevice> scanResults() const override { return {}; }
    QCoro::Task<void> connectDevice(const QString&) override { co_return; }
    QCoro::Task<void> disconnectDevice(const QString&) override { co_return; }
    BleConnectionState connectionState(const QString&) const override { return BleConnectionState::connected; }
    QCoro::Task<int> requestMtu(const QString&, int) override
    {
        throw BluetoothError(QStringLiteral("refused"));
        // Never reached, but the co_return makes this function a coroutine. The exception is
        // therefore stored in the task and thrown at the caller's co_await, not out of the call
        // itself.
        co_return 0;
    }
    QCoro::Task<QList<BleService>> discoverServices(const QString&) override
    {
        co_return QList<BleService> { BleService { QStringLiteral("ff00"), { BleCharacteristic { QStringLiteral("ff02"), false, true } } } };
    }
    std::optional<BleCharacteristic> characteristic(const QString&, const QString&, const QString&) const override
    {
        return BleCharacteristic { QStringLiteral("ff02"), false, true };
    }
    QCoro::Task<void> writeCharacteristic(const QString&, const QString&, const QString&, const QByteArray&, bool) override
    {
        // Noted in the call itself: a QCoro task starts at once, and nothing here suspends. The
        // gaps between entries thus come from the sender and not from this transport.
        arrivals.push_back(clock.nsecsElapsed());
        co_return;
    }
};

// Waits for a task from ordinary code by running a local event loop until the result is there. T
// cannot be void, since the result is kept in an optional.
template <class T>
T run(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    auto done = [&]() -> QCoro::Task<void> {
        result = co_await std::move(task);
        loop.quit();
    };
    auto waiting = done();
    // A task that never suspends has already set the result here, and its quit() came before
    // exec() and had no effect. Entering the loop then would block for good.
    if (!result)
        loop.exec();
    return *result;
}

// 1,800 bytes: ten chunks, nine pauses. Reports the shortest and the mean pause in ms.
void BM_ChunkPacing(benchmark::State& state)
{
    InstantTransport transport;
    SystemClock clock;
    // Holds plain pointers, so the transport and the clock are declared before the printer and
    // outlive it.
    PrinterServices services;
    services.transport = &transport;
    services.clock = &clock;
    ThermalPrinter printer(services);
    BleDevice device;
    device.remoteId = QStringLiteral("AA:01");
    device.platformName = QStringLiteral("Printer");
    if (!run(printer.setConnect(device))) {
        state.SkipWithError("no connection");
        return;
    }
    const QByteArray bytes(1800, 'x');
    std::vector<double> gaps;
    for (auto _ : state) {
        transport.arrivals.clear();
        transport.clock.start();
        benchmark::DoNotOptimize(run(printer.writeBytes(bytes)));
        // Starts at 1 because each gap needs a predecessor: ten arrivals give nine gaps, and 20
        // iterations gather 180. Arrivals at 1,000,000 and 21,500,000 ns give 20.5 ms.
        for (std::size_t i = 1; i < transport.arrivals.size(); ++i)
            gaps.push_back(double(transport.arrivals[i] - transport.arrivals[i - 1]) / 1e6);
    }
    // Without gaps, min_element would return the end iterator, which must not be dereferenced, and
    // the mean would divide by zero.
    if (!gaps.empty()) {
        state.counters["min_gap_ms"] = *std::min_element(gaps.begin(), gaps.end());
        double sum = 0;
        for (double g : gaps)
            sum += g;
        state.counters["mean_gap_ms"] = sum / double(gaps.size());
    }
}
BENCHMARK(BM_ChunkPacing)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Switches the info messages off before the first write, so that logging adds no time between
    // chunks.
    QLoggingCategory::setFilterRules(QStringLiteral("orvella.printing.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
