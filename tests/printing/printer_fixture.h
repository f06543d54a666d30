#pragma once

#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_preferences.h"
#include "printing/logic/bluetooth/fakes/fake_printer_transport.h"
#include "printing/logic/bluetooth/thermal_printer.h"
#include "recording_print_feedback.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvella::test {

using namespace orvella::printing;

// Lets queued resumptions of coroutines run.
inline void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Moves the fake clock on by ms in steps, letting everything due run after each step.
inline void advance(fakes::FakeClock& clock, int ms, int step = 1)
{
    settle();
    for (int passed = 0; passed < ms; passed += step) {
        clock.advance(std::chrono::milliseconds(std::min(step, ms - passed)));
        settle();
    }
}

// A task run on the fake clock: started at once, driven by advance(), inspected when done.
template <typename T> class ClockTask {
public:
    ClockTask(fakes::FakeClock& clock, QCoro::Task<T> task)
        : m_state(std::make_shared<State>())
    {
        m_running = run(std::move(task), m_state, &clock);
        settle();
    }
    bool done() const { return m_state->done; }
    // The clock's time when the task ended.
    QDateTime finishedAt() const { return m_state->finishedAt; }
    // Advances the clock until the task is done (at most limitMs).
    T finish(fakes::FakeClock& clock, int limitMs = 60000, int step = 1)
    {
        for (int passed = 0; !m_state->done && passed < limitMs; passed += step)
            advance(clock, step, step);
        if (!m_state->done)
            throw std::runtime_error("the task did not finish on the clock");
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>)
            return *m_state->value;
    }

private:
    struct State {
        bool done = false;
        QDateTime finishedAt;
        std::exception_ptr error;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value {};
    };
    static QCoro::Task<void> run(QCoro::Task<T> task, std::shared_ptr<State> state, fakes::FakeClock* clock)
    {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                state->value.emplace(co_await std::move(task));
        } catch (...) {
            state->error = std::current_exception();
        }
        state->finishedAt = clock->now();
        state->done = true;
    }
    std::shared_ptr<State> m_state;
    QCoro::Task<void> m_running;
};

// Every byte written to the printer so far, in order.
inline QByteArray sentBytes(const orvella::fakes::FakePrinterTransport& transport)
{
    QByteArray bytes;
    for (const auto& write : transport.writes())
        bytes += write.data;
    return bytes;
}

// A printer on a fake transport and a fake clock, with recorded notices.
struct PrinterFixture {
    fakes::FakeClock clock;
    orvella::fakes::FakePrinterTransport transport { clock };
    orvella::fakes::FakePreferences preferences;
    RecordingFeedback feedback;
    std::unique_ptr<ThermalPrinter> printer;

    explicit PrinterFixture(std::function<QCoro::Task<bool>(ThermalPrinter&, QObject*)> chooser = {})
    {
        printer = std::make_unique<ThermalPrinter>(services(std::move(chooser)));
    }

    PrinterServices services(std::function<QCoro::Task<bool>(ThermalPrinter&, QObject*)> chooser)
    {
        PrinterServices s;
        s.transport = &transport;
        s.clock = &clock;
        s.feedback = &feedback;
        s.preferences = &preferences;
        s.chooser = std::move(chooser);
        return s;
    }

    // A printer the scan finds: a named device whose data characteristic is writable without
    // response.
    static BleDevice device(
        const QString& id = QStringLiteral("AA:01"), const QString& name = QStringLiteral("PT-210"))
    {
        BleDevice d;
        d.remoteId = id;
        d.platformName = name;
        return d;
    }

    static QList<BleService> printerServices(bool withoutResponse = true)
    {
        BleCharacteristic data { QStringLiteral("ff02"), !withoutResponse, withoutResponse };
        return { BleService {
                     QStringLiteral("1800"), { BleCharacteristic { QStringLiteral("2a00"), false, false } } },
            BleService { QStringLiteral("ff00"),
                { BleCharacteristic { QStringLiteral("ff01"), false, false }, data } } };
    }

    QByteArray sent() const { return sentBytes(transport); }

    // Connects the printer to a device offering printerServices().
    bool connect(const BleDevice& d = device(), bool withoutResponse = true)
    {
        transport.setServices(d.remoteId, printerServices(withoutResponse));
        ClockTask<bool> task(clock, printer->setConnect(d));
        return task.finish(clock);
    }
};

} // namespace orvella::test
