/*
 * Drives the printer's device chooser through a fake transport and the fixture's clock, and
 * compares the texts, entries and feedback a user would get. Each test prepares adapter state,
 * scan results or connection plans on the transport, then opens the chooser through the printer,
 * so that its answer comes back as a pending task. Moving the clock lets waits, scans and
 * connection attempts run, clicks act on the real widgets, and the finished task tells whether a
 * printer was connected. Widgets are looked up by object name at each step, because the dialog may
 * have gone since.
 */
#include "printer_fixture.h"
#include "receipt_fixture.h"

#include "core/l10n/s.h"
#include "printing/ui/device_chooser_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace orvella;
using namespace orvella::printing;
using namespace orvella::test;
using Plan = orvella::fakes::FakePrinterTransport::ConnectPlan;

namespace {

// Leaves each name not given empty, so a test can offer a device whose only name comes from one
// chosen source, or a device with no name at all.
BleDevice named(const QString& id, const QString& platform, const QString& advertisement = {},
    const QString& advertised = {})
{
    BleDevice d;
    d.remoteId = id;
    d.platformName = platform;
    d.advertisementName = advertisement;
    d.advertisedName = advertised;
    return d;
}

// The chooser over a window, opened by the printer as a print would open it.
struct ChooserFixture : PrinterFixture {
    QWidget window;
    // Empty until open() runs. It is declared after the window, so it is destroyed first and the
    // task object goes before the widget it was given.
    std::unique_ptr<ClockTask<bool>> shown;

    ChooserFixture()
        : PrinterFixture([](ThermalPrinter& p, QObject* context) { return showDeviceChooser(p, context); })
    {
        window.resize(800, 600);
        window.setStyleSheet(QStringLiteral("background: #e8f0f7;"));
        new QLabel(QStringLiteral("The page behind the dialog"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void open() { shown = std::make_unique<ClockTask<bool>>(clock, printer->listOfBluDialog(&window)); }
    DeviceChooserDialog* dialog() const { return window.findChild<DeviceChooserDialog*>(); }
    // A widget counts only if it would be visible with its dialog shown, so one that exists but is
    // hidden gives false, as does a chooser that has closed.
    bool has(const char* name) const
    {
        const auto* d = dialog();
        const auto* w = d ? d->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        return w && w->isVisibleTo(d);
    }
    QList<QWidget*> entries() const
    {
        QList<QWidget*> out;
        if (const auto* d = dialog())
            for (QWidget* w : d->findChildren<QWidget*>(QStringLiteral("chooserDevice")))
                out.append(w);
        return out;
    }
    // Joins name and status of each entry, as in "PT-210/Click to connect", so one comparison
    // checks the order, the names and the state of the whole list.
    QStringList entryTexts() const
    {
        QStringList out;
        for (QWidget* entry : entries())
            out.append(entry->findChild<QLabel*>(QStringLiteral("chooserDeviceName"))->text() + u'/'
                + entry->findChild<QLabel*>(QStringLiteral("chooserDeviceStatus"))->text());
        return out;
    }
    QWidget* entry(const QString& id) const
    {
        for (QWidget* w : entries())
            if (w->property("remoteId").toString() == id)
                return w;
        return nullptr;
    }
    // The button has to exist, so the chooser must still be open. Deferred deletions are sent by
    // hand because merely processing events outside an event loop does not carry them out; without
    // this, dialog() could still find a dialog that has closed.
    void press(const char* button)
    {
        QTest::mouseClick(dialog()->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void tap(const QString& id)
    {
        QTest::mouseClick(entry(id), Qt::LeftButton);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Passes time on the fixture's clock, then clears out what was marked for deletion meanwhile,
    // so that later lookups by name do not find leftovers.
    void rest(int ms)
    {
        advance(clock, ms, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        window.grab().save(artifactPath(name));
    }
    // What the chooser says in place of a list: "<object name>:<text>".
    QString shownText() const
    {
        // The problem is looked for first and wins if both are visible. An empty result means that
        // neither is.
        for (const char* name : { "chooserProblem", "chooserSearching" })
            if (has(name))
                return QString::fromLatin1(name) + u':'
                    + dialog()->findChild<QLabel*>(QString::fromLatin1(name))->text();
        return QString();
    }
};

} // namespace

class TestDeviceChooser final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tests compare English texts, so the language is loaded once before the first of them.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void theAdapterIsWaitedForFiveSeconds()
    {
        ChooserFixture f;
        f.transport.setAdapterState(BleAdapterState::off);
        f.transport.setScanDevices({ named(QStringLiteral("AA:01"), QStringLiteral("PT-210")) });
        f.open();
        QVERIFY(f.dialog());
        QCOMPARE(f.dialog()->findChild<QLabel*>(QStringLiteral("chooserTitle"))->text(),
            QStringLiteral("Connect Your Device"));
        QVERIFY(f.has("chooserLoading"));
        // 4990 ms is just inside the five seconds; the 20 ms that follow bring the clock to 5010
        // ms, past the limit. The expected warning is registered in between, because a message has
        // to be announced before it is logged.
        f.rest(4990);
        QVERIFY(f.has("chooserLoading"));
        QTest::ignoreMessage(QtWarningMsg, "macOS Bluetooth scan error: The Bluetooth adapter is not on");
        f.rest(20);
        QVERIFY(!f.has("chooserLoading"));
        QCOMPARE(f.shownText(), QStringLiteral("chooserProblem:The Bluetooth adapter is not on"));
        QCOMPARE(f.transport.scanCount(), 0);
        f.shoot(QStringLiteral("chooser-adapter-off.png"));

        // Scan Again while the adapter is off says why it found nothing; once it is on, it
        // finds the printer.
        QTest::ignoreMessage(QtWarningMsg, "macOS Bluetooth scan error: Bluetooth must be turned on");
        f.press("chooserScanAgain");
        // Unlike the opening, this button scans without waiting for the adapter: the count rises
        // from 0 to 1, and the reason shown is now the scan's own.
        QCOMPARE(f.transport.scanCount(), 1);
        QCOMPARE(f.shownText(), QStringLiteral("chooserProblem:Bluetooth must be turned on"));
        f.transport.setAdapterState(BleAdapterState::on);
        f.press("chooserScanAgain");
        QCOMPARE(f.transport.scanCount(), 2);
        QCOMPARE(f.transport.lastScanTimeout(), std::chrono::milliseconds(10000));
        QCOMPARE(f.entryTexts(), QStringList { QStringLiteral("PT-210/Click to connect") });
        f.press("chooserCancel");
        // finish() gives the answer of the printer's request, which is false after Cancel.
        QVERIFY(!f.shown->finish(f.clock));
    }

    // With no adapter, or a scan that fails, the chooser says why instead of searching on;
    // Scan Again tries again and clears the reason once a scan runs.
    void aScanThatCannotRunSaysWhy_data()
    {
        // The enumeration travels as an int and is turned back in the test, so it needs no
        // registration as a metatype.
        QTest::addColumn<int>("adapter");
        QTest::addColumn<QString>("scanError");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no adapter") << int(BleAdapterState::unavailable) << QString()
                                    << QStringLiteral("chooserProblem:No Bluetooth adapter found");
        QTest::newRow("scan refused") << int(BleAdapterState::on) << QStringLiteral("Scanning is not permitted")
                                      << QStringLiteral("chooserProblem:Scanning is not permitted");
    }
    void aScanThatCannotRunSaysWhy()
    {
        QFETCH(int, adapter);
        QFETCH(QString, scanError);
        QFETCH(QString, shown);
        ChooserFixture f;
        f.transport.setAdapterState(BleAdapterState(adapter));
        if (!scanError.isEmpty())
            f.transport.setScanError(scanError);
        f.transport.setScanDevices({ named(QStringLiteral("AA:01"), QStringLiteral("PT-210")) });
        // section(':', 1) drops the object name, so "chooserProblem:No Bluetooth adapter found"
        // leaves the bare reason. The log and the dialog must give the same text.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("macOS Bluetooth scan error: ") + shown.section(u':', 1)));
        f.open();
        // Told at once: nothing is waited for.
        f.rest(10);
        QCOMPARE(f.shownText(), shown);
        QVERIFY(f.has("chooserScanAgain"));
        f.shoot(QStringLiteral("chooser-problem.png"));

        // The same reason again, then a scan that runs lists the printer.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("macOS Bluetooth scan error: ") + shown.section(u':', 1)));
        f.press("chooserScanAgain");
        QCOMPARE(f.shownText(), shown);
        f.transport.setAdapterState(BleAdapterState::on);
        f.transport.setScanError(std::nullopt);
        f.press("chooserScanAgain");
        QCOMPARE(f.entryTexts(), QStringList { QStringLiteral("PT-210/Click to connect") });
        f.press("chooserCancel");
        QVERIFY(!f.shown->finish(f.clock));
    }

    void onlyNamedDevicesAreListed()
    {
        ChooserFixture f;
        f.transport.setAdapterState(BleAdapterState::turningOn);
        // One device for each case: no name, only an advertisement name, a platform name beside an
        // advertisement name, and only an advertised name. The third has to appear as "System
        // Name", so the platform name comes before the advertisement name.
        f.transport.setScanDevices({ named(QStringLiteral("00:00"), QString()),
            named(QStringLiteral("AA:01"), QString(), QStringLiteral("Adv Name")),
            named(QStringLiteral("BB:02"), QStringLiteral("System Name"), QStringLiteral("Adv")),
            named(QStringLiteral("CC:03"), QString(), QString(), QStringLiteral("Advertised")) });
        f.open();
        f.rest(2000);
        QCOMPARE(f.transport.scanCount(), 0);
        // Only 2000 ms of the wait have passed. The scan has to start as soon as the adapter is
        // on, not when the five seconds are over.
        f.transport.setAdapterState(BleAdapterState::on);
        f.rest(10);
        QCOMPARE(f.transport.scanCount(), 1);
        QCOMPARE(f.entryTexts(),
            QStringList(
                { QStringLiteral("Adv Name/Click to connect"), QStringLiteral("System Name/Click to connect"),
                    QStringLiteral("Advertised/Click to connect") }));
        // A device seen later joins the list; one without a name does not.
        f.transport.pushScanResult(named(QStringLiteral("DD:04"), QStringLiteral("Late")));
        f.transport.pushScanResult(named(QStringLiteral("EE:05"), QString()));
        f.rest(10);
        QCOMPARE(f.entries().size(), 4);
        f.shoot(QStringLiteral("chooser-devices.png"));
        f.press("chooserCancel");
        QVERIFY(!f.shown->finish(f.clock));

        // A scan of unnamed devices only shows the search text.
        ChooserFixture g;
        g.transport.setScanDevices({ named(QStringLiteral("00:00"), QString()) });
        g.open();
        g.rest(10);
        QVERIFY(g.has("chooserSearching"));
        QVERIFY(g.entries().isEmpty());
        g.press("chooserCancel");
    }

    void oneAttemptAtATimeUntilTheTimeOut()
    {
        ChooserFixture f;
        const BleDevice slow = named(QStringLiteral("AA:01"), QStringLiteral("Slow Printer"));
        const BleDevice other = named(QStringLiteral("BB:02"), QStringLiteral("Other"));
        f.transport.setScanDevices({ slow, other });
        f.transport.setConnectPlan(slow.remoteId, Plan { Plan::Kind::hang });
        f.transport.setServices(other.remoteId, PrinterFixture::printerServices());
        f.open();
        f.rest(10);
        f.tap(slow.remoteId);
        QCOMPARE(f.entryTexts(),
            QStringList(
                { QStringLiteral("Slow Printer/Connecting..."), QStringLiteral("Other/Click to connect") }));
        QVERIFY(f.entry(slow.remoteId)->findChild<QWidget*>(QStringLiteral("chooserDeviceSpinner")));
        f.shoot(QStringLiteral("chooser-connecting.png"));
        // A second tap while the first attempt runs does nothing.
        f.tap(other.remoteId);
        QCOMPARE(f.transport.connectAttempts(), QStringList { slow.remoteId });
        // The attempt is given up after 15 seconds: at 14900 ms there is no feedback yet, and 200
        // ms later it has timed out.
        f.rest(14900);
        QVERIFY(f.feedback.calls.isEmpty());
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^macOS connect error: Timed out")));
        f.rest(200);
        QCOMPARE(f.feedback.calls, QStringList { QStringLiteral("toast: Try Again") });
        QVERIFY(f.dialog());
        QCOMPARE(f.entryTexts(),
            QStringList({ QStringLiteral("Slow Printer/Click to connect"),
                QStringLiteral("Other/Click to connect") }));

        // The list stays usable: the other printer connects and the chooser closes.
        f.tap(other.remoteId);
        QVERIFY(f.shown->finish(f.clock));
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("success: Successfully connected to Other"));
        QVERIFY(f.printer->isConnected());
        QCOMPARE(f.printer->connectedDevice()->remoteId, other.remoteId);
        // finish() was not followed by the clean-up that press() and tap() do, so the closed
        // dialog is deleted here before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.dialog());
    }

    void aRefusedConnectionKeepsTheChooserOpen()
    {
        ChooserFixture f;
        const BleDevice d = named(QStringLiteral("AA:01"), QStringLiteral("PT-210"));
        f.transport.setScanDevices({ d });
        f.transport.setConnectPlan(d.remoteId, Plan { Plan::Kind::fail, std::chrono::milliseconds(300) });
        f.open();
        f.rest(10);
        QTest::ignoreMessage(QtWarningMsg, "macOS connect error: Connection refused");
        f.tap(d.remoteId);
        f.rest(400);
        QCOMPARE(f.feedback.calls, QStringList { QStringLiteral("toast: Try Again") });
        QVERIFY(f.dialog());
        // A failed attempt is not an answer to the print: the request stays pending until the user
        // connects or cancels.
        QVERIFY(!f.shown->done());
        f.press("chooserCancel");
        QVERIFY(!f.shown->finish(f.clock));
        QVERIFY(!f.printer->isConnected());
    }
};

// Creates the application object that widgets need and runs the test slots; the moc file has to be
// included because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestDeviceChooser)
#include "test_device_chooser.moc"
