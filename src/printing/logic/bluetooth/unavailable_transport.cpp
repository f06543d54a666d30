/*
 * Answers the operations of a transport that has no adapter behind it: whatever would need a
 * device fails with the one BluetoothError built here, while disconnecting succeeds.
 */
#include "printing/logic/bluetooth/unavailable_transport.h"

namespace orvella::printing {

namespace {
BluetoothError unavailable()
{
    return BluetoothError(QStringLiteral("Bluetooth is not available on this computer"));
}
} // namespace

QCoro::Task<void> UnavailableTransport::startScan(std::chrono::milliseconds)
{
    throw unavailable();
    // The co_return after the throw makes this a coroutine, so the error is kept in the task and
    // surfaces when it is awaited, not at the call.
    co_return;
}

QCoro::Task<void> UnavailableTransport::connectDevice(const QString&)
{
    throw unavailable();
    co_return;
}

QCoro::Task<void> UnavailableTransport::disconnectDevice(const QString&)
{
    // Nothing can be connected, so there is nothing to undo and cleanup code can await this
    // without handling an error.
    co_return;
}

QCoro::Task<int> UnavailableTransport::requestMtu(const QString&, int)
{
    throw unavailable();
    co_return 0;
}

QCoro::Task<QList<BleService>> UnavailableTransport::discoverServices(const QString&)
{
    throw unavailable();
    co_return {};
}

QCoro::Task<void> UnavailableTransport::writeCharacteristic(
    const QString&, const QString&, const QString&, const QByteArray&, bool)
{
    throw unavailable();
    co_return;
}

} // namespace orvella::printing
