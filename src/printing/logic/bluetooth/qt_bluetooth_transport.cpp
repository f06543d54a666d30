/*
 * Implements the transport on Qt Bluetooth. A scan fills two parallel lists, one for callers and
 * one with Qt's device info, and connectDevice needs the latter to create a controller. Each
 * connected device has an entry in m_links holding its controller, its state and the service
 * objects that discoverServices creates, and lookups and writes use these, so the order is scan,
 * connect, discover, write. Qt reports the end of a step by signals, which an Outcome gathers into
 * one result that a coroutine can await or throw.
 */
#include "printing/logic/bluetooth/qt_bluetooth_transport.h"

#include "core/platform/signal_or_timeout.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QCoroSignal>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>

#include <memory>

namespace orvella::printing {

namespace {

// The longest disconnectDevice() waits for the link to go down before it drops the entry anyway.
constexpr std::chrono::milliseconds kDisconnectWait { 3000 };

// The result is the key for finding a device again, both in the scan results and in m_links, so
// each sighting of a device has to give the same text.
QString remoteIdOf(const QBluetoothDeviceInfo& info)
{
    // Some systems hide device addresses and give an identifier of their own instead.
    if (info.address().isNull())
        return info.deviceUuid().toString(QUuid::WithoutBraces).toLower();
    return info.address().toString();
}

// The end of one asynchronous step of a controller or service: done, or failed with a text.
class Outcome final : public QObject {
    Q_OBJECT
public:
    // Only the first end counts. When an error is followed by the loss of the link, the error's
    // text is kept and over() is emitted once.
    void succeed()
    {
        if (m_over)
            return;
        m_over = true;
        Q_EMIT over();
    }
    void fail(const QString& error)
    {
        if (m_over)
            return;
        m_over = true;
        // Stored before the signal, because the waiting coroutine reads it once over() has come.
        m_error = error;
        Q_EMIT over();
    }
    bool isOver() const { return m_over; }
    const QString& error() const { return m_error; }

Q_SIGNALS:
    void over();

private:
    bool m_over = false;
    QString m_error;
};

QCoro::Task<void> awaitOutcome(Outcome& outcome)
{
    // A step can end inside the very call that starts it. Its signal has then passed, and awaiting
    // it would never end.
    if (!outcome.isOver())
        co_await qCoro(&outcome, &Outcome::over);
    if (!outcome.error().isEmpty())
        throw BluetoothError(outcome.error());
}

// Fails outcome when the controller's link drops or the controller goes away.
void failOnLostLink(QLowEnergyController* controller, Outcome* outcome)
{
    // The outcome is the context object of both connections, so they end with it and the captured
    // pointer is not used after its deletion.
    QObject::connect(controller, &QLowEnergyController::disconnected, outcome,
        [outcome] { outcome->fail(QStringLiteral("The device closed the connection")); });
    // Deleting the controller, as dropLink() does, would otherwise leave a waiting step without
    // any end.
    QObject::connect(controller, &QObject::destroyed, outcome,
        [outcome] { outcome->fail(QStringLiteral("The connection was given up")); });
}

BleConnectionState stateOf(QLowEnergyController::ControllerState state)
{
    switch (state) {
    case QLowEnergyController::UnconnectedState:
        return BleConnectionState::disconnected;
    case QLowEnergyController::ConnectingState:
        return BleConnectionState::connecting;
    case QLowEnergyController::ClosingState:
        return BleConnectionState::disconnecting;
    // Covers the states in which services are being or have been discovered. They count as
    // connected, so discovery causes no change of state for callers.
    default:
        return BleConnectionState::connected;
    }
}

} // namespace

QtBluetoothTransport::QtBluetoothTransport(QObject* parent)
    : PrinterTransport(parent)
{
}

QBluetoothLocalDevice& QtBluetoothTransport::local() const
{
    // Created on first use. Until something asks for the local device nothing is connected to it,
    // and no adapter change is announced.
    if (!m_local) {
        m_local = std::make_unique<QBluetoothLocalDevice>();
        auto* self = const_cast<QtBluetoothTransport*>(this);
        // Sends the translated state, not Qt's host mode. The handler comes back into local(),
        // which by then has its object and does not connect twice.
        connect(m_local.get(), &QBluetoothLocalDevice::hostModeStateChanged, self,
            [self] { Q_EMIT self->adapterStateChanged(self->adapterState()); });
    }
    return *m_local;
}

QBluetoothDeviceDiscoveryAgent& QtBluetoothTransport::agent()
{
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(this);
        connect(
            m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &QtBluetoothTransport::seen);
        // An update goes the same way as a first sighting, so a name that arrives late still
        // reaches the list.
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
            [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { seen(info); });
    }
    return *m_agent;
}

QtBluetoothTransport::~QtBluetoothTransport()
{
    // Asks the open links to close while the controllers still exist. They are children of this
    // object and are deleted after this body.
    for (auto& [id, link] : m_links) {
        if (link.controller)
            link.controller->disconnectFromDevice();
    }
}

BleAdapterState QtBluetoothTransport::adapterState() const
{
    const QBluetoothLocalDevice& adapter = local();
    // An invalid local device means that no adapter was found. Otherwise each host mode but
    // powered off counts as on, and the remaining adapter states are not reported here.
    if (!adapter.isValid())
        return BleAdapterState::unavailable;
    return adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleAdapterState::off
                                                                       : BleAdapterState::on;
}

QString QtBluetoothTransport::uuidText(const QBluetoothUuid& uuid)
{
    bool isShort = false;
    const quint16 value = uuid.toUInt16(&isShort);
    // Padded to four hex digits: 0xff02 gives "ff02" and 0x18 gives "0018". Lookups compare these
    // texts, so both sides must use this form.
    if (isShort)
        return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
    return uuid.toString(QUuid::WithoutBraces).toLower();
}

void QtBluetoothTransport::seen(const QBluetoothDeviceInfo& info)
{
    // Devices without Low Energy support are left out, since the links made here are Low Energy
    // ones.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    BleDevice device;
    device.remoteId = remoteIdOf(info);
    device.platformName = info.name();
    // A known device is replaced in place, which keeps the list in the order of first sighting.
    // m_results and m_found must change together, because connectDevice() uses an index from one
    // in the other.
    for (qsizetype i = 0; i < m_results.size(); ++i) {
        if (m_results.at(i).remoteId == device.remoteId) {
            m_results[i] = device;
            m_found[i] = info;
            Q_EMIT scanResultsChanged();
            return;
        }
    }
    m_results.append(device);
    m_found.append(info);
    Q_EMIT scanResultsChanged();
}

QCoro::Task<void> QtBluetoothTransport::startScan(std::chrono::milliseconds timeout)
{
    QBluetoothDeviceDiscoveryAgent& scanner = agent();
    // A scan still running is stopped first, so the new one starts from an empty list with its own
    // timeout.
    if (scanner.isActive())
        scanner.stop();
    m_results.clear();
    m_found.clear();
    Q_EMIT scanResultsChanged();
    scanner.setLowEnergyDiscoveryTimeout(int(timeout.count()));
    scanner.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // start() returns without waiting for the scan to end, so this catches an error raised by
    // then, and the call completes while the scan goes on.
    if (scanner.error() != QBluetoothDeviceDiscoveryAgent::NoError)
        throw BluetoothError(scanner.errorString());
    co_return;
}

void QtBluetoothTransport::setState(const QString& remoteId, BleConnectionState state)
{
    auto it = m_links.find(remoteId);
    // A late signal from a controller whose entry is gone is ignored, and a repeated state is not
    // announced twice.
    if (it == m_links.end() || it->second.state == state)
        return;
    it->second.state = state;
    Q_EMIT connectionStateChanged(remoteId, state);
}

// Forgets a link without announcing anything, so a caller that wants the change known must call
// setState() first.
void QtBluetoothTransport::dropLink(const QString& remoteId)
{
    auto it = m_links.find(remoteId);
    if (it == m_links.end())
        return;
    for (auto& [uuid, service] : it->second.services)
        service->deleteLater();
    // Deleted later rather than at once, because this may run while a signal of the controller is
    // still being handled.
    if (it->second.controller)
        it->second.controller->deleteLater();
    m_links.erase(it);
}

// The reference holds only while the entry exists, and a disconnect can erase it during any wait.
// Take what is needed from it before a co_await.
QtBluetoothTransport::Link& QtBluetoothTransport::requireLink(const QString& remoteId)
{
    auto it = m_links.find(remoteId);
    if (it == m_links.end() || !it->second.controller)
        throw BluetoothError(QStringLiteral("The device %1 is not connected").arg(remoteId));
    return it->second;
}

QCoro::Task<void> QtBluetoothTransport::connectDevice(const QString& remoteId)
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_results.size(); ++i)
        if (m_results.at(i).remoteId == remoteId)
            index = i;
    // Only devices in the current results can be connected, as the controller is created from the
    // info the scan stored.
    if (index < 0)
        throw BluetoothError(QStringLiteral("The device %1 was not found by the scan").arg(remoteId));
    // The agent is checked directly, not through agent(), so that connecting does not create one.
    // Stopping the scan keeps its results.
    if (m_agent && m_agent->isActive())
        m_agent->stop();

    // At most one link per device: a leftover controller and its services go before the new one is
    // stored.
    dropLink(remoteId);
    QLowEnergyController* controller = QLowEnergyController::createCentral(m_found.at(index), this);
    m_links[remoteId].controller = controller;
    connect(controller, &QLowEnergyController::stateChanged, this,
        [this, remoteId](
            QLowEnergyController::ControllerState state) { setState(remoteId, stateOf(state)); });

    auto outcome = std::make_shared<Outcome>();
    // All signals are connected before connectToDevice(), since the attempt may fail within that
    // call.
    connect(controller, &QLowEnergyController::connected, outcome.get(), &Outcome::succeed);
    connect(controller, &QLowEnergyController::errorOccurred, outcome.get(),
        [controller, o = outcome.get()] { o->fail(controller->errorString()); });
    failOnLostLink(controller, outcome.get());
    controller->connectToDevice();
    // If this throws, the entry stays in m_links until disconnectDevice() or the next
    // connectDevice() for this device drops it.
    co_await awaitOutcome(*outcome);
}

QCoro::Task<void> QtBluetoothTransport::disconnectDevice(const QString& remoteId)
{
    auto it = m_links.find(remoteId);
    if (it == m_links.end())
        co_return;
    // Guarded, because the controller can be deleted while this waits.
    QPointer<QLowEnergyController> controller = it->second.controller;
    if (controller && controller->state() != QLowEnergyController::UnconnectedState) {
        // Connected before the request, so a link that drops at once is seen too.
        auto down = std::make_shared<bool>(false);
        QObject::connect(controller.data(), &QLowEnergyController::disconnected, controller.data(),
                         [down] { *down = true; });
        controller->disconnectFromDevice();
        // Waits only if the link did not drop inside the call above. After 3 s without an answer
        // it goes on, so a silent device cannot block the caller.
        if (!*down && controller)
            co_await SignalOrTimeout(controller.data(), &QLowEnergyController::disconnected, kDisconnectWait);
    }
    // Must come before dropLink(), because setState() ignores a device without an entry. If the
    // controller has already reported the loss, this announces nothing more.
    setState(remoteId, BleConnectionState::disconnected);
    dropLink(remoteId);
}

BleConnectionState QtBluetoothTransport::connectionState(const QString& remoteId) const
{
    const auto it = m_links.find(remoteId);
    return it == m_links.end() ? BleConnectionState::disconnected : it->second.state;
}

QCoro::Task<int> QtBluetoothTransport::requestMtu(const QString&, int)
{
    throw BluetoothError(QStringLiteral("Packet size requests are not granted on this system"));
    // Never reached, but it makes the function a coroutine, so the error is thrown to whoever
    // awaits the task and not out of the call itself.
    co_return 0;
}

QCoro::Task<QList<BleService>> QtBluetoothTransport::discoverServices(const QString& remoteId)
{
    QPointer<QLowEnergyController> controller = requireLink(remoteId).controller;
    {
        // This outcome lives only in its own block, so its connections are gone before the
        // services are examined.
        auto outcome = std::make_shared<Outcome>();
        connect(controller, &QLowEnergyController::discoveryFinished, outcome.get(), &Outcome::succeed);
        connect(controller, &QLowEnergyController::errorOccurred, outcome.get(),
            [c = controller, o = outcome.get()] { o->fail(c ? c->errorString() : QStringLiteral("Lost")); });
        failOnLostLink(controller, outcome.get());
        controller->discoverServices();
        co_await awaitOutcome(*outcome);
    }
    QList<BleService> found;
    // The controller may have been deleted between the end of the step and this point. The list is
    // then empty.
    if (!controller)
        co_return found;
    const QList<QBluetoothUuid> uuids = controller->services();
    // Services are examined one after another, each finished before the next begins, so the result
    // keeps the controller's order.
    for (const QBluetoothUuid& uuid : uuids) {
        // The service object becomes a child of the transport, not of the controller, so it must
        // be deleted explicitly when its link is dropped. A service that cannot be created is
        // skipped.
        QPointer<QLowEnergyService> service = controller->createServiceObject(uuid, this);
        if (!service)
            continue;
        auto outcome = std::make_shared<Outcome>();
        connect(service, &QLowEnergyService::stateChanged, outcome.get(),
            [o = outcome.get()](QLowEnergyService::ServiceState state) {
                if (state == QLowEnergyService::RemoteServiceDiscovered)
                    o->succeed();
            });
        connect(service, &QLowEnergyService::errorOccurred, outcome.get(),
            [o = outcome.get()](QLowEnergyService::ServiceError error) {
                o->fail(QStringLiteral("Service discovery failed (%1)").arg(int(error)));
            });
        // Only UUIDs and write modes are needed, so reading the values of the characteristics is
        // left out.
        service->discoverDetails(QLowEnergyService::SkipValueDiscovery);
        co_await awaitOutcome(*outcome);
        // If the service object went away during the wait, the services completed so far are
        // returned.
        if (!service)
            co_return found;
        BleService entry;
        entry.uuid = uuidText(uuid);
        for (const QLowEnergyCharacteristic& characteristic : service->characteristics()) {
            BleCharacteristic c;
            c.uuid = uuidText(characteristic.uuid());
            c.write = characteristic.properties().testFlag(QLowEnergyCharacteristic::Write);
            c.writeWithoutResponse
                = characteristic.properties().testFlag(QLowEnergyCharacteristic::WriteNoResponse);
            entry.characteristics.append(c);
        }
        found.append(entry);
        // Looked up again after the wait, because the link may have been dropped meanwhile. The
        // new service then has no entry to belong to and is deleted here.
        auto link = m_links.find(remoteId);
        if (link == m_links.end()) {
            service->deleteLater();
            throw BluetoothError(QStringLiteral("The device closed the connection"));
        }
        // A repeated discovery replaces the earlier object, which would otherwise stay alive as a
        // child of the transport.
        if (auto old = link->second.services.find(entry.uuid); old != link->second.services.end())
            old->second->deleteLater();
        link->second.services[entry.uuid] = service;
    }
    co_return found;
}

std::optional<BleCharacteristic> QtBluetoothTransport::characteristic(
    const QString& remoteId, const QString& serviceUuid, const QString& characteristicUuid) const
{
    const auto link = m_links.find(remoteId);
    if (link == m_links.end())
        return std::nullopt;
    // Finds only services that discoverServices() has stored for this link. Before that the answer
    // is none.
    const auto found = link->second.services.find(serviceUuid);
    if (found == link->second.services.end() || !found->second)
        return std::nullopt;
    for (const QLowEnergyCharacteristic& c : found->second->characteristics()) {
        // Compared in the form uuidText() gives, so the caller must pass lower-case text, such as
        // "ff02" for a short UUID.
        if (uuidText(c.uuid()) != characteristicUuid)
            continue;
        // The write modes are read from the service object at each call, not from the list that
        // discovery returned.
        return BleCharacteristic { characteristicUuid, c.properties().testFlag(QLowEnergyCharacteristic::Write),
            c.properties().testFlag(QLowEnergyCharacteristic::WriteNoResponse) };
    }
    return std::nullopt;
}

QCoro::Task<void> QtBluetoothTransport::writeCharacteristic(const QString& remoteId,
    const QString& serviceUuid, const QString& characteristicUuid, const QByteArray& data,
    bool withoutResponse)
{
    Link& link = requireLink(remoteId);
    const auto found = link.services.find(serviceUuid);
    if (found == link.services.end())
        throw BluetoothError(QStringLiteral("The service %1 is not known").arg(serviceUuid));
    QPointer<QLowEnergyService> service = found->second;
    // Starts out invalid, so a UUID without a match is caught by the check after the loop.
    QLowEnergyCharacteristic target;
    for (const QLowEnergyCharacteristic& characteristic : service->characteristics())
        if (uuidText(characteristic.uuid()) == characteristicUuid)
            target = characteristic;
    if (!target.isValid())
        throw BluetoothError(QStringLiteral("The characteristic %1 is not known").arg(characteristicUuid));

    if (withoutResponse) {
        service->writeCharacteristic(target, data, QLowEnergyService::WriteWithoutResponse);
        // No confirmation comes for this mode, so only an error the service already shows can be
        // reported. Completing here does not mean that the device received the packet.
        if (service->error() != QLowEnergyService::NoError)
            throw BluetoothError(QStringLiteral("The write failed (%1)").arg(int(service->error())));
        co_return;
    }
    auto outcome = std::make_shared<Outcome>();
    // Connected before the write starts, so an error raised inside the call is not missed.
    connect(service, &QLowEnergyService::characteristicWritten, outcome.get(), &Outcome::succeed);
    connect(service, &QLowEnergyService::errorOccurred, outcome.get(),
        [o = outcome.get()](QLowEnergyService::ServiceError error) {
            o->fail(QStringLiteral("The write failed (%1)").arg(int(error)));
        });
    service->writeCharacteristic(target, data, QLowEnergyService::WriteWithResponse);
    // Suspends until the write is confirmed or fails, which is what paces a caller that awaits
    // each packet.
    co_await awaitOutcome(*outcome);
}

} // namespace orvella::printing

#include "qt_bluetooth_transport.moc"
