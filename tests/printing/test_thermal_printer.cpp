/*
 * Drives the thermal printer service against a fake Bluetooth transport and a fake clock, so
 * connecting, pacing, timeouts and whole print jobs run in virtual time. A test typically builds a
 * fixture, starts a coroutine in a ClockTask bound to that fixture's clock, may push connection
 * events or failures while the task is suspended, and then finishes it. Results are read from the
 * printer's state, the transport's record of writes and disconnects, and the ordered list of
 * feedback calls. Expected log messages have to be registered before the step that logs them,
 * because QtTest fails a test whose expected message never arrives.
 */
#include "printer_fixture.h"

#include "core/platform/fakes/fake_clock_timer.h"
#include "receipt_records.h"

#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"

#include "printing/logic/engine/thermer_error.h"
#include "printing/logic/escpos/custom_ticket.h"
#include "printing/logic/escpos/escpos_commands.h"
#include "printing/logic/escpos/label_pages.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

using namespace orvella;
using namespace orvella::printing;
using namespace orvella::test;
using Plan = orvella::fakes::FakePrinterTransport::ConnectPlan;

namespace {

BleService service(const QString& uuid, QList<BleCharacteristic> characteristics)
{
    return BleService { uuid, std::move(characteristics) };
}

// Sets exactly one of the two write flags: by default { uuid, true, false }, with withoutResponse
// { uuid, false, true }. Fallback rows use both forms, so either kind of write counts as writable.
BleCharacteristic writable(const QString& uuid, bool withoutResponse = false)
{
    return BleCharacteristic { uuid, !withoutResponse, withoutResponse };
}

// With both flags false the characteristic can be discovered but never chosen, whatever its UUID.
BleCharacteristic readOnly(const QString& uuid)
{
    return BleCharacteristic { uuid, false, false };
}

// The business is set to 58 mm paper; the body can be replaced to produce an empty sale or one
// that cannot be laid out.
PrintSalesTransactionModel saleJob(const QByteArray& body = receipt_test::kSale)
{
    // The parsed document gets a name so that it outlives the view through which fromJson reads
    // it.
    const Json json = parseJson(body);
    return { receipt_test::business(QStringLiteral("2_inch_58mm")),
        sales::SalesTransactionModel::fromJson(JsonView(json)) };
}

// A label sheet of pages, each with a black bar.
QByteArray labelPdf(int pages)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Size, resolution and margins are set before the painter starts, because starting it opens
    // the first page. At 203 dpi a page of 50 by 25 mm is about 400 by 200 dots.
    writer.setPageSize(QPageSize(QSizeF(50, 25), QPageSize::Millimeter));
    writer.setResolution(203);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Starting the painter has already opened page 0, so newPage is called only from the second
    // page on; calling it for page 0 too would turn three labels into four pages with a blank one
    // in front.
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // The bar grows with the page number (200, 240, 280 dots), so pages that are swapped or
        // repeated give different raster data. The widest ends at 20 + 280 = 300 dots, still
        // inside the page.
        painter.fillRect(QRect(20, 20, 200 + 40 * page, 60), Qt::black);
    }
    // Ending the painter makes the writer complete the PDF in the buffer. Without it the returned
    // bytes would lack the closing part of the document.
    painter.end();
    return pdf;
}

// A chooser that a test opens and closes: while it is open the job waits.
class ScriptedChooser final : public QObject {
    Q_OBJECT
public:
    // Counts openings, so a test can tell that a refused second job did not open the chooser
    // again.
    int shown = 0;
    // True only while choose is between opening and release. A test checks it to know that the job
    // has really reached the chooser before it starts a competing one.
    bool open = false;
    std::optional<BleDevice> connectTo; // connected when released; none: cancelled
    // Read once, when the chooser opens, so it must be set before the job starts. If false, the
    // chooser answers immediately.
    bool holdOpen = false;

    // The returned function keeps a pointer to this chooser, so the chooser must outlive the
    // printer that holds it; tests declare it before the fixture, which is then destroyed first.
    std::function<QCoro::Task<bool>(ThermalPrinter&, QObject*)> function()
    {
        // The lambda only forwards to a static coroutine. Parameters are copied into a coroutine's
        // frame, whereas the captures of a lambda coroutine stay in the closure and could be gone
        // when it resumes.
        return [this](ThermalPrinter& printer, QObject*) { return choose(this, &printer); };
    }
    // Only a choose that is already waiting hears this: the signal is not remembered, so a release
    // before the chooser opens has no effect.
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();

private:
    static QCoro::Task<bool> choose(ScriptedChooser* self, QPointer<ThermalPrinter> printer);
};

// The printer is held in a QPointer because it may be destroyed while the chooser waits; the
// pointer is then null and the answer is false instead of a call on a dead object. The result is
// true only if a device was set and setConnect succeeded with it.
QCoro::Task<bool> ScriptedChooser::choose(ScriptedChooser* self, QPointer<ThermalPrinter> printer)
{
    ++self->shown;
    self->open = true;
    if (self->holdOpen)
        co_await qCoro(self, &ScriptedChooser::released);
    self->open = false;
    // connectTo is looked at after the wait, so a test may still set or clear it while the chooser
    // is open.
    if (!self->connectTo || !printer)
        co_return false;
    const bool connected = co_await printer->setConnect(*self->connectTo);
    co_return connected;
}

} // namespace

// Each test builds its own transport, clock and printer, so the order of tests does not matter and
// no connection carries over. A slot whose name ends in _data supplies the rows for the slot of
// the same name, which then runs once for each row.
class TestThermalPrinter final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The feedback texts compared below are the English ones, so the language is fixed before the
    // first test.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // The log column matters as much as the chosen UUID: it separates a characteristic picked by
    // its known UUID from one taken only because it can be written. In the ff00 row both ways
    // would end at ff02, and only the message shows which was used.
    void characteristicChoice_data()
    {
        QTest::addColumn<QList<BleService>>("services");
        QTest::addColumn<QString>("chosen"); // "service/characteristic", or none
        QTest::addColumn<QString>("log");
        const QString isscService = QStringLiteral("49535343-fe7d-4ae5-8fa9-9fafd205e455");
        const QString isscData = QStringLiteral("49535343-8841-43f4-a8d4-ecbe34729bb3");
        // Service 180a comes first and is writable, so a search that took the first writable
        // characteristic would stop at 2a29. The known service and characteristic must win
        // although they are discovered later.
        QTest::newRow("fragments over an earlier writable service") << QList<BleService> {
            service(QStringLiteral("180a"), { writable(QStringLiteral("2a29")) }),
            service(isscService,
                { readOnly(QStringLiteral("49535343-1e4d-4bd9-ba61-23c647249616")), writable(isscData) })
        } << isscService + u'/' + isscData << "Selected printing characteristic";
        // The service is recognised but 2af1 is not, so the match fails as a whole and the
        // fallback takes it. It also shows that write without response alone is enough for the
        // fallback.
        QTest::newRow("a matching service without a matching characteristic falls back")
            << QList<BleService> { service(
                   QStringLiteral("18f0"), { writable(QStringLiteral("2af1"), true) }) }
            << "18f0/2af1"
            << "Fallback characteristic selected";
        QTest::newRow("a matching characteristic that cannot be written is passed over")
            << QList<BleService> { service(QStringLiteral("ff00"),
                   { readOnly(QStringLiteral("ff01")), writable(QStringLiteral("ff02")) }) }
            << "ff00/ff02"
            << "Selected printing characteristic";
        // Comparison ignores case, but the UUIDs are kept as the device reported them: the
        // expected value is still in upper case.
        QTest::newRow("upper-case UUIDs match")
            << QList<BleService> { service(QStringLiteral("E7810A71-73AE-499D-8C15-FAA9AEF0C3F2"),
                   { writable(QStringLiteral("BEF8D6C9-9C21-4C9E-B632-BD58C1009F9F")) }) }
            << "E7810A71-73AE-499D-8C15-FAA9AEF0C3F2/BEF8D6C9-9C21-4C9E-B632-BD58C1009F9F"
            << "Selected printing characteristic";
        // 1800/2a00 is discovered first but cannot be written, so it is skipped; of the two
        // writable ones in abcd, 1234 wins because it precedes 5678.
        QTest::newRow("the fallback is the first writable in discovery order")
            << QList<BleService> { service(QStringLiteral("1800"), { readOnly(QStringLiteral("2a00")) }),
                   service(QStringLiteral("abcd"),
                       { writable(QStringLiteral("1234")), writable(QStringLiteral("5678")) }) }
            << "abcd/1234"
            << "Fallback characteristic selected";
        // An empty chosen column stands for a connection that must fail: the link itself comes up,
        // but without a place to write it is of no use.
        QTest::newRow("nothing writable")
            << QList<BleService> { service(QStringLiteral("ff00"), { readOnly(QStringLiteral("ff02")) }) }
            << QString() << "macOS connect error";
    }
    void characteristicChoice()
    {
        QFETCH(QList<BleService>, services);
        QFETCH(QString, chosen);
        QFETCH(QString, log);
        PrinterFixture f;
        const BleDevice d = PrinterFixture::device();
        f.transport.setServices(d.remoteId, services);
        // The level is part of the expectation: a choice is logged as information, a failed
        // connect as a warning. The text is escaped and matched anywhere in the message, so
        // details around it do not matter.
        QTest::ignoreMessage(
            chosen.isEmpty() ? QtWarningMsg : QtInfoMsg, QRegularExpression(QRegularExpression::escape(log)));
        ClockTask<bool> task(f.clock, f.printer->setConnect(d));
        const bool connected = task.finish(f.clock);
        QCOMPARE(connected, !chosen.isEmpty());
        QCOMPARE(f.printer->isConnected(), connected);
        if (chosen.isEmpty()) {
            // A device without a usable characteristic leaves no characteristic, device or
            // subscription behind, and the link that was opened is closed again, once.
            QVERIFY(!f.printer->writeCharacteristic());
            QVERIFY(!f.printer->connectedDevice());
            QVERIFY(!f.printer->hasConnectionSubscription());
            QCOMPARE(f.transport.disconnects(), QStringList { d.remoteId });
            return;
        }
        const auto& target = *f.printer->writeCharacteristic();
        QCOMPARE(target.serviceUuid + u'/' + target.characteristic.uuid, chosen);
        QCOMPARE(f.printer->connectedDevice()->remoteId, d.remoteId);
        QVERIFY(f.printer->hasConnectionSubscription());
        QCOMPARE(f.transport.mtuRequests(), 1); // refused, and that is no failure
    }

    // Connecting to a second device drops the first exactly once. After that, connection events
    // are matched by device id, so one that arrives late from AA:01 must not clear the state that
    // now belongs to BB:02.
    void aNewDeviceLetsTheOldOneGo()
    {
        PrinterFixture f;
        QVERIFY(f.connect(PrinterFixture::device(QStringLiteral("AA:01"))));
        QVERIFY(f.connect(PrinterFixture::device(QStringLiteral("BB:02"), QStringLiteral("Second"))));
        QCOMPARE(f.transport.disconnects(), QStringList { QStringLiteral("AA:01") });
        QCOMPARE(f.printer->connectedDevice()->remoteId, QStringLiteral("BB:02"));
        // A late event of the old device changes nothing.
        f.transport.pushConnectionState(QStringLiteral("AA:01"), BleConnectionState::disconnected);
        QVERIFY(f.printer->isConnected());
    }

    void failuresLeaveNothingHalfConnected_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("connection refused") << "refused";
        QTest::newRow("discovery error") << "discovery";
        QTest::newRow("link lost while reading the services") << "lost";
    }
    // All three failures must end in the same state, whichever step of setConnect they hit: no
    // device, characteristic or subscription, neither of the new printer nor of the one connected
    // before.
    void failuresLeaveNothingHalfConnected()
    {
        QFETCH(QString, failure);
        PrinterFixture f;
        // A printer connected before: the failed attempt must not leave it looking usable.
        QVERIFY(f.connect(PrinterFixture::device(QStringLiteral("AA:01"))));
        const BleDevice next = PrinterFixture::device(QStringLiteral("BB:02"), QStringLiteral("Second"));
        // The new device gets valid printer services, so the failure picked by the row is the only
        // reason for the attempt to fail.
        f.transport.setServices(next.remoteId, PrinterFixture::printerServices());
        if (failure == QLatin1String("refused"))
            f.transport.setConnectPlan(next.remoteId, Plan { Plan::Kind::fail });
        if (failure == QLatin1String("discovery"))
            f.transport.setDiscoveryError(QStringLiteral("GATT error 133"));
        // The delay keeps discovery pending for 50 virtual ms. That leaves a gap in which the
        // disconnect event below arrives, after setConnect has started but before the services are
        // known.
        if (failure == QLatin1String("lost"))
            f.transport.setDiscoveryDelay(std::chrono::milliseconds(50));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^macOS connect error: ")));
        ClockTask<bool> task(f.clock, f.printer->setConnect(next));
        if (failure == QLatin1String("lost"))
            f.transport.pushConnectionState(next.remoteId, BleConnectionState::disconnected);
        QVERIFY(!task.finish(f.clock));
        QVERIFY(!f.printer->isConnected());
        QVERIFY(!f.printer->writeCharacteristic());
        QVERIFY(!f.printer->connectedDevice());
        QVERIFY(!f.printer->hasConnectionSubscription());
        // Tests for membership rather than the whole list, because the earlier printer AA:01 may
        // have been disconnected too when the new attempt began.
        QVERIFY(f.transport.disconnects().contains(next.remoteId));
        // A later "connected" event of the device cannot make it usable either.
        f.transport.pushConnectionState(next.remoteId, BleConnectionState::connected);
        QVERIFY(!f.printer->isConnected());
    }

    // The limit is approached from both sides: after 14,990 ms the attempt must still be pending,
    // and the next 20 ms carry it past 15,000. The clock moves in steps of 10 ms, so it lands
    // exactly on the limit and finishedAt reads 9:30:15 sharp.
    void aHangingConnectionTimesOutAfter15Seconds()
    {
        PrinterFixture f;
        const BleDevice d = PrinterFixture::device();
        f.transport.setConnectPlan(d.remoteId, Plan { Plan::Kind::hang });
        ClockTask<bool> task(f.clock, f.printer->setConnect(d));
        advance(f.clock, 14990, 10);
        QVERIFY(!task.done());
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^macOS connect error: Timed out")));
        advance(f.clock, 20, 10);
        QVERIFY(task.done());
        QVERIFY(!task.finish(f.clock));
        QCOMPARE(task.finishedAt(), QDateTime(QDate(2024, 1, 15), QTime(9, 30, 15), Qt::UTC));
        // The attempt is given up, not left running.
        QCOMPARE(f.transport.pendingConnects(), 0);
        QCOMPARE(f.transport.disconnects(), QStringList { d.remoteId });
    }

    void connectionEvents()
    {
        PrinterFixture f;
        QSignalSpy changes(f.printer.get(), &state::Notifier::changed);
        QVERIFY(f.connect());
        // How many notifications a connect sends is left open; only the difference counts. A
        // disconnect clears several values but must notify listeners just once, so they do not see
        // a half-cleared state.
        const int afterConnect = int(changes.size());
        f.transport.pushConnectionState(QStringLiteral("AA:01"), BleConnectionState::disconnected);
        QVERIFY(!f.printer->isConnected());
        QVERIFY(!f.printer->writeCharacteristic());
        QVERIFY(!f.printer->connectedDevice());
        QCOMPARE(changes.size(), afterConnect + 1);
        // No characteristic to write to: a "connected" event alone does not make it usable.
        f.transport.pushConnectionState(QStringLiteral("AA:01"), BleConnectionState::connected);
        QVERIFY(!f.printer->isConnected());
    }

    // Sizes sit around the chunk limit of 180 bytes. 361 = 180 + 180 + 1 leaves a single byte that
    // must not be lost, and exactly 180 must not be followed by an empty chunk.
    void writesGoInPacedChunks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("chunks");
        QTest::newRow("400 bytes") << 400 << QList<int> { 180, 180, 40 };
        QTest::newRow("361 bytes") << 361 << QList<int> { 180, 180, 1 };
        QTest::newRow("exactly one chunk") << 180 << QList<int> { 180 };
        QTest::newRow("one byte") << 1 << QList<int> { 1 };
    }
    void writesGoInPacedChunks()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, chunks);
        PrinterFixture f;
        QVERIFY(f.connect());
        // The pattern repeats every 251 bytes, which is not a multiple of the chunk size, so
        // chunks start with different values: 0, then 180, then 360 - 251 = 109. Swapped or
        // repeated chunks would therefore show in the joined data.
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i % 251);
        QTest::ignoreMessage(
            QtInfoMsg, QStringLiteral("Successfully sent %1 bytes to thermal printer").arg(size).toUtf8());
        ClockTask<bool> task(f.clock, f.printer->writeBytes(bytes));
        QVERIFY(task.finish(f.clock));
        const auto& writes = f.transport.writes();
        QList<int> sizes;
        QByteArray joined;
        for (const auto& write : writes) {
            sizes.append(int(write.data.size()));
            joined += write.data;
            QVERIFY(write.withoutResponse);
            QCOMPARE(write.characteristicUuid, QStringLiteral("ff02"));
            QCOMPARE(write.serviceUuid, QStringLiteral("ff00"));
        }
        // Sizes and content are compared separately: the sizes prove where the data was cut, the
        // joined bytes that nothing was lost, added or reordered.
        QCOMPARE(sizes, chunks);
        QCOMPARE(joined, bytes);
        // The pause lies between two writes. For 400 bytes they go at 0, 15 and 30 ms, and the
        // task is done at 30 ms, not at 45. A single chunk gives this loop nothing to check.
        for (qsizetype i = 1; i < writes.size(); ++i)
            QCOMPARE(writes.at(i - 1).time.msecsTo(writes.at(i).time), 15);
        // No pause after the last chunk.
        QCOMPARE(task.finishedAt(), writes.last().time);
    }

    // The pause between chunks is a precise wait: a coarse timer may fire a few per cent early
    // (14.2 ms for 15), which a clock of whole milliseconds cannot see.
    void chunksArePacedOnAPreciseTimer()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        QTest::ignoreMessage(QtInfoMsg, "Successfully sent 361 bytes to thermal printer");
        ClockTask<bool> task(f.clock, f.printer->writeBytes(QByteArray(361, 'p')));
        // The first chunk goes out as soon as the task starts, before the clock moves, so the one
        // active timer is the pause before the second chunk.
        QCOMPARE(f.transport.writes().size(), 1);
        const QList<fakes::FakeClockTimer*> pauses = f.clock.activeTimers();
        QCOMPARE(pauses.size(), 1);
        QVERIFY(pauses.first()->isPrecise());
        QCOMPARE(f.clock.now().msecsTo(pauses.first()->due()), 15);
        QVERIFY(task.finish(f.clock));
    }

    // The write mode is read at every chunk: a characteristic that stops taking writes without
    // response in the middle of a job gets the rest with response, and the other way round.
    void theWriteModeIsReadForEveryChunk()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        QTest::ignoreMessage(QtInfoMsg, "Successfully sent 540 bytes to thermal printer");
        // 540 bytes make three full chunks, one for each mode in turn. The services are swapped
        // only during a pause, so each change can affect only the chunk that follows.
        ClockTask<bool> task(f.clock, f.printer->writeBytes(QByteArray(540, 'm')));
        QCOMPARE(f.transport.writes().size(), 1);
        f.transport.setServices(PrinterFixture::device().remoteId, PrinterFixture::printerServices(false));
        // Exactly one pause passes here, so the second chunk is sent in the changed mode while the
        // third is still waiting for its own pause.
        advance(f.clock, 15, 1);
        QCOMPARE(f.transport.writes().size(), 2);
        f.transport.setServices(PrinterFixture::device().remoteId, PrinterFixture::printerServices(true));
        QVERIFY(task.finish(f.clock));
        QList<bool> modes;
        for (const auto& write : f.transport.writes())
            modes.append(write.withoutResponse);
        QCOMPARE(modes, QList<bool>({ true, false, true }));
    }

    void writesWithResponseWhereNoOtherIsOffered()
    {
        PrinterFixture f;
        QVERIFY(f.connect(PrinterFixture::device(), false));
        QTest::ignoreMessage(QtInfoMsg, "Successfully sent 200 bytes to thermal printer");
        // 200 bytes are split into 180 and 20, so chunking is the same when writes ask for a
        // response.
        ClockTask<bool> task(f.clock, f.printer->writeBytes(QByteArray(200, 'x')));
        QVERIFY(task.finish(f.clock));
        QCOMPARE(f.transport.writes().size(), 2);
        QVERIFY(!f.transport.writes().at(0).withoutResponse);
    }

    // Covers the ways writeBytes returns false: no connection, no data, a write that fails, and a
    // printer that vanishes between chunks. In each case it returns a result instead of throwing,
    // and chunks already sent stay sent.
    void writeFailures()
    {
        PrinterFixture f;
        // Nothing to write to yet, and nothing to write.
        QTest::ignoreMessage(QtWarningMsg, "No write characteristic found for macOS printer!");
        QVERIFY(!ClockTask<bool>(f.clock, f.printer->writeBytes("x")).finish(f.clock));
        QVERIFY(f.connect());
        // The printer is connected here, so the empty data alone makes it return false, and no
        // write is made.
        QVERIFY(!ClockTask<bool>(f.clock, f.printer->writeBytes({})).finish(f.clock));

        // The second write fails: the first stays sent, the third never goes.
        f.transport.failWrite(2, QStringLiteral("ATT error 0x0e"));
        QTest::ignoreMessage(QtWarningMsg, "Global write error: ATT error 0x0e");
        // 400 bytes would take three chunks. The transport records only the write that succeeded,
        // so a count of 1 shows both that the second failed and that the third was not tried.
        QVERIFY(!ClockTask<bool>(f.clock, f.printer->writeBytes(QByteArray(400, 'a'))).finish(f.clock));
        QCOMPARE(f.transport.writes().size(), 1);

        // The printer goes away in the middle of a job.
        f.transport.clearWrites();
        // The first of three chunks is out and the job is in its pause when the printer
        // disconnects. The characteristic is looked up again for the next chunk, so the job ends
        // with the same warning as a write without a connection.
        ClockTask<bool> job(f.clock, f.printer->writeBytes(QByteArray(540, 'b')));
        QCOMPARE(f.transport.writes().size(), 1);
        f.transport.pushConnectionState(QStringLiteral("AA:01"), BleConnectionState::disconnected);
        QTest::ignoreMessage(QtWarningMsg, "No write characteristic found for macOS printer!");
        QVERIFY(!job.finish(f.clock));
        QCOMPARE(f.transport.writes().size(), 1);
        QVERIFY(!f.printer->isConnected());
    }

    void aSaleReceiptPrints()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        ClockTask<void> job(f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob()));
        // The flag is already set when the call first suspends; this is what lets a second request
        // be turned away at once.
        QVERIFY(f.printer->isPrinting());
        job.finish(f.clock, 120000, 5);
        QVERIFY(!f.printer->isPrinting());
        // The whole list is compared, so order counts: the overlay is dismissed first and success
        // is reported once, after the writing is over.
        QCOMPARE(f.feedback.calls,
            QStringList({ QStringLiteral("dismiss"), QStringLiteral("success: Successfully Printed") }));
        QByteArray sent;
        for (const auto& write : f.transport.writes())
            sent += write.data;
        // The length 8 is given because the sequence ends in a zero byte, which would otherwise
        // end the string. In ESC/POS terms it centres the text, leaves Kanji mode and sets the
        // line spacing to 0, so that image strips join without gaps.
        QVERIFY(sent.startsWith(QByteArray("\x1b\x61\x31\x1c\x2e\x1b\x33\x00", 8)));
        QVERIFY(sent.endsWith(QByteArray("\x1d\x56\x30")));
    }

    // The receipt language comes from the "lang" preference and not from the interface language
    // loaded at the start. It is read at each call: changing the preference to Urdu turns the same
    // printer's context right to left without a reconnect.
    void receiptsFollowTheDocumentLanguage()
    {
        PrinterFixture f;
        QCOMPARE(f.printer->receiptContext().documentLanguage, QStringLiteral("en"));
        QVERIFY(!f.printer->receiptContext().isRtl());
        f.preferences.setString(QStringLiteral("lang"), QStringLiteral("ur"));
        QVERIFY(f.printer->receiptContext().isRtl());
        QCOMPARE(f.printer->receiptContext().now, f.clock.now());
    }

    // An empty list of details ends the job before anything is sent, with a toast rather than an
    // error, and the printer is free again.
    void aSaleWithoutLinesSendsNothing()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        ClockTask<void> job(
            f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob(R"({"id":1,"details":[]})")));
        job.finish(f.clock);
        QVERIFY(f.transport.writes().isEmpty());
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("toast: No Product Found"));
        QVERIFY(!f.printer->isPrinting());
    }

    // writeBytes only returns false on a failed write; the print job has to turn that into an
    // error for the user and must not go on to report success.
    void aFailedWriteIsReported()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        f.transport.failWrite(1, QStringLiteral("ATT error"));
        QTest::ignoreMessage(QtWarningMsg, "Global write error: ATT error");
        ClockTask<void> job(f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob()));
        job.finish(f.clock);
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("error: Failed to send receipt to printer"));
        QVERIFY(!f.feedback.calls.contains(QStringLiteral("success: Successfully Printed")));
    }

    void oneJobAtATime()
    {
        ScriptedChooser chooser;
        chooser.holdOpen = true;
        PrinterFixture f(chooser.function());
        const BleDevice d = PrinterFixture::device();
        f.transport.setServices(d.remoteId, PrinterFixture::printerServices());
        chooser.connectTo = d;
        // The printer is not connected, so this job opens the chooser and stays suspended there,
        // which keeps the printer busy for as long as the test wants.
        ClockTask<void> first(f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob()));
        QVERIFY(chooser.open);
        // A second request while the chooser is open is dropped, not queued.
        ClockTask<void> second(f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob()));
        QVERIFY(second.done());
        // The single "dismiss" belongs to the first job. The refused one only tells the user to
        // wait, so it cannot close an overlay that the running job may need.
        QCOMPARE(f.feedback.calls,
            QStringList(
                { QStringLiteral("dismiss"), QStringLiteral("info: Please wait while printing...") }));
        QCOMPARE(chooser.shown, 1);
        chooser.release();
        first.finish(f.clock, 120000, 5);
        QVERIFY(f.printer->isConnected());
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("success: Successfully Printed"));
        QVERIFY(!f.printer->isPrinting());
    }

    // With no device set the chooser answers false immediately. The user ended the job on purpose,
    // so nothing follows the initial dismiss: no error and no success.
    void aCancelledChooserEndsQuietly()
    {
        ScriptedChooser chooser;
        PrinterFixture f(chooser.function());
        ClockTask<void> job(f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob()));
        job.finish(f.clock);
        QCOMPARE(chooser.shown, 1);
        QVERIFY(f.transport.writes().isEmpty());
        QCOMPARE(f.feedback.calls, QStringList { QStringLiteral("dismiss") });
        QVERIFY(!f.printer->isPrinting());
    }

    void aReceiptThatCannotBeBuiltIsShown()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        // A text too tall for any bitmap fails the layout.
        const QByteArray note = QByteArray("{\"id\":1,\"details\":[{\"id\":1,\"price\":1,\"quantities\":1,")
            + "\"product\":{\"productName\":\"" + QByteArray(12000, 'W') + "\"}}]}";
        // The same text goes to the log and, with "error: " in front, to the user. Both checks
        // stop after "Invalid height", so the measured value may vary.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Print error: Invalid height")));
        ClockTask<void> job(f.clock, f.printer->printSalesThermalInvoiceNow(nullptr, saleJob(note)));
        job.finish(f.clock);
        QVERIFY2(f.feedback.calls.last().startsWith(QStringLiteral("error: Print error: Invalid height")),
            qPrintable(f.feedback.calls.join(u'\n')));
        QVERIFY(!f.printer->isPrinting());
        QVERIFY(f.transport.writes().isEmpty());
    }

    void purchaseAndDueReceiptsPrint()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        const Json purchase = parseJson(receipt_test::kPurchase);
        PrintPurchaseTransactionModel job { receipt_test::business(QStringLiteral("3_inch_80mm")),
            purchases::PurchaseTransaction::fromJson(JsonView(purchase)) };
        const auto lines = job.transactionModel->details;
        ClockTask<void> purchaseJob(f.clock,
            f.printer->printPurchaseThermalInvoiceNow(nullptr, job, lines, QStringLiteral("2_inch_58mm")));
        purchaseJob.finish(f.clock, 200000, 10);
        // The paper comes from the business, not from the size passed in: 559 dots wide.
        const QByteArray purchaseBytes = f.sent();
        // The width is stored low byte first behind the eight opening bytes and three bytes of the
        // image command: 47 + 2 * 256 = 559. The casts are needed because a plain char can be
        // signed, and a byte from 0x80 up would then turn negative.
        QCOMPARE(uchar(purchaseBytes.at(11)) | (uchar(purchaseBytes.at(12)) << 8), 559);
        QCOMPARE(
            f.feedback.calls, QStringList { QStringLiteral("dismiss") }); // purchases say nothing on success

        f.transport.clearWrites();
        const Json due = parseJson(receipt_test::kDue);
        ClockTask<void> dueJob(f.clock,
            f.printer->printDueThermalInvoiceNow(nullptr,
                { dues::DueCollection::fromJson(JsonView(due)),
                    receipt_test::business(QStringLiteral("2_inch_58mm")) }));
        dueJob.finish(f.clock, 200000, 10);
        const QByteArray dueBytes = f.sent();
        // 58 mm paper gives 127 + 1 * 256 = 383 dots, read from the same two positions as for the
        // wider purchase receipt.
        QCOMPARE(uchar(dueBytes.at(11)) | (uchar(dueBytes.at(12)) << 8), 383);
        QVERIFY(dueBytes.endsWith(QByteArray("\x1d\x56\x30")));
        QVERIFY(!f.printer->isPrinting());

        // A failed write of a due receipt is no longer silent.
        f.transport.failWrite(1);
        // "Write failed" is the message the fake transport uses when failWrite is given no text of
        // its own.
        QTest::ignoreMessage(QtWarningMsg, "Global write error: Write failed");
        ClockTask<void> failed(f.clock,
            f.printer->printDueThermalInvoiceNow(nullptr,
                { dues::DueCollection::fromJson(JsonView(due)),
                    receipt_test::business(QStringLiteral("2_inch_58mm")) }));
        failed.finish(f.clock, 200000, 10);
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("error: Failed to send receipt to printer"));
    }

    // Unlike the receipts, a stock list does not turn a layout error into feedback: the exception
    // leaves the coroutine and finish throws it again, so the caller has to handle it. The busy
    // flag must be cleared on this path too, or later jobs would be refused.
    void aStockListPassesItsErrorsOn()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        const QByteArray body = QByteArray("{\"total_stock_value\":10,\"data\":[{\"id\":1,\"productName\":\"")
            + QByteArray(20000, 'W') + "\"}]}";
        const Json json = parseJson(body);
        const products::ProductListResponse response
            = products::ProductListResponse::fromJson(JsonView(json));
        ClockTask<void> job(f.clock,
            f.printer->printStockInvoiceNow(
                nullptr, receipt_test::business(QStringLiteral("2_inch_58mm")), response.data, response));
        QVERIFY_THROWS_EXCEPTION(ThermerError, job.finish(f.clock));
        QVERIFY(!f.printer->isPrinting());
        // The overlay is left as it was, and nothing is shown by the printer itself.
        QVERIFY(f.feedback.calls.isEmpty());

        const Json list = parseJson(receipt_test::kStockList);
        const products::ProductListResponse stock = products::ProductListResponse::fromJson(JsonView(list));
        // The same printer takes the next job after the exception. Its feedback is a lone success
        // message: a stock list does not dismiss the overlay first, as sale, purchase and barcode
        // jobs do.
        ClockTask<void> printed(f.clock,
            f.printer->printStockInvoiceNow(
                nullptr, receipt_test::business(QStringLiteral("3_inch_80mm")), stock.data, stock));
        printed.finish(f.clock, 200000, 10);
        QCOMPARE(f.feedback.calls, QStringList { QStringLiteral("success: Successfully Printed") });
    }

    void customTicket()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        // The ticket needs only the business data for its header, so the model carries no
        // transaction.
        const PrintPurchaseTransactionModel model { receipt_test::business(QStringLiteral("2_inch_58mm")),
            std::nullopt };
        ClockTask<bool> job(
            f.clock, f.printer->printCustomTicket(nullptr, QStringLiteral("Café opens at 9"), model));
        QVERIFY(job.finish(f.clock, 60000, 5));
        // Filled by hand with the values expected from the business record. Since the expected
        // bytes come from the same ticket builder, the comparison proves that the printer passes
        // the right header fields and sends the result unchanged, not that the layout is right.
        escpos::CustomTicketHeader header;
        header.companyName = QStringLiteral("Orvella Mart");
        header.address = QStringLiteral("12 Market Rd");
        header.phoneNumber = QStringLiteral("0171000");
        header.vatNo = QStringLiteral("GST-77");
        header.vatName = QStringLiteral("GST");
        header.showVat = true;
        const QByteArray expected
            = escpos::CustomTicket::customPrintTicket(QStringLiteral("Café opens at 9"), header);
        QCOMPARE(f.sent(), expected);
        // The accented text went as an image, not as printer text.
        QVERIFY(expected.contains(QByteArray("\x1b\x2a\x21")));
        QVERIFY(!f.printer->isPrinting());
        QVERIFY(f.feedback.calls.isEmpty());

        // Busy: the ticket is refused.
        ScriptedChooser chooser;
        chooser.holdOpen = true;
        // A second fixture without a connection, so its job stops at the held chooser. It has its
        // own clock, and tasks of this printer must be run with that one.
        PrinterFixture g(chooser.function());
        ClockTask<void> receipt(g.clock, g.printer->printSalesThermalInvoiceNow(nullptr, saleJob()));
        ClockTask<bool> refused(g.clock, g.printer->printCustomTicket(nullptr, QStringLiteral("x"), model));
        QVERIFY(refused.done());
        QVERIFY(!refused.finish(g.clock));
        QCOMPARE(g.feedback.calls.last(), QStringLiteral("info: Please wait while printing..."));
        // No device was set, so the release counts as a cancel. The waiting receipt is then
        // finished, so that no suspended job is left when the chooser goes out of scope.
        chooser.release();
        receipt.finish(g.clock);
    }

    void barcodeLabels()
    {
        PrinterFixture f;
        QVERIFY(f.connect());
        const QByteArray pdf = labelPdf(3);
        ClockTask<void> job(f.clock, f.printer->printBarcodeDocumentNow(nullptr, QStringLiteral("2"), pdf));
        job.finish(f.clock, 200000, 10);
        const QByteArray sent = f.sent();
        // The PDF is rasterised at 203 dpi, the resolution it was drawn at. This compares against
        // the same functions that the printer should use; the counts below check the content
        // independently of them.
        QCOMPARE(sent, escpos::labelPageCommands(escpos::rasterizePdfPages(pdf, 203)));
        // Three pages give three images although the second argument was "2", so that argument
        // does not multiply the labels.
        QCOMPARE(sent.count(QByteArray("\x1d\x76\x30\x00")), 3); // three raster images
        QCOMPARE(sent.count(QByteArray("\x1b\x64\x02")), 3); // each followed by a feed of two lines
        // Five line feeds and one cut close the whole document. The count of one cut shows that
        // the labels stay on a continuous strip.
        QVERIFY(sent.endsWith(QByteArray("\x0a\x0a\x0a\x0a\x0a\x1d\x56\x30")));
        QCOMPARE(sent.count(QByteArray("\x1d\x56\x30")), 1);
        QCOMPARE(f.feedback.calls,
            QStringList({ QStringLiteral("dismiss"), QStringLiteral("busy: Printing Barcodes..."),
                QStringLiteral("success: Barcodes printed successfully") }));
        QVERIFY(!f.printer->isPrinting());

        // The record is emptied between the three jobs, so last() cannot pick up a message of the
        // previous one.
        f.feedback.calls.clear();
        f.transport.failWrite(1);
        QTest::ignoreMessage(QtWarningMsg, "Global write error: Write failed");
        ClockTask<void> failed(
            f.clock, f.printer->printBarcodeDocumentNow(nullptr, QStringLiteral("1"), pdf));
        failed.finish(f.clock, 200000, 10);
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("error: Failed to send barcodes to printer"));

        f.feedback.calls.clear();
        // For unreadable data the log and the user get different prefixes: "Barcode print error: "
        // in the log and "Print error: " in the feedback. The exception stays inside the job, and
        // the busy flag is cleared.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Barcode print error: ")));
        ClockTask<void> broken(
            f.clock, f.printer->printBarcodeDocumentNow(nullptr, QStringLiteral("1"), "not a pdf"));
        broken.finish(f.clock);
        QVERIFY(f.feedback.calls.last().startsWith(QStringLiteral("error: Print error: ")));
        QVERIFY(!f.printer->isPrinting());
    }

    // Builds the container by hand because the subject is the exchange of the service inside it.
    // The replacement must start unconnected, and the old service must disconnect its device as it
    // goes, or the printer would stay tied to a link that nobody uses.
    void replacingTheServiceLetsItsDeviceGo()
    {
        fakes::FakeClock clock;
        orvella::fakes::FakePrinterTransport transport(clock);
        state::ProviderContainer container;
        PrinterServices services;
        services.transport = &transport;
        services.clock = &clock;
        installPrinterServices(container, services);
        ThermalPrinter* first = &container.read(thermalPrinterProvider);
        const BleDevice d = PrinterFixture::device();
        transport.setServices(d.remoteId, PrinterFixture::printerServices());
        QVERIFY(ClockTask<bool>(clock, first->setConnect(d)).finish(clock));
        // The QPointer becomes null when the object is destroyed, so the test can see the deletion
        // without touching the old service.
        QPointer<ThermalPrinter> old(first);
        refreshThermalPrinter(container);
        ThermalPrinter& fresh = container.read(thermalPrinterProvider);
        QVERIFY(&fresh != first);
        QVERIFY(!fresh.isConnected());
        settle();
        // Deferred deletions are not carried out by ordinary event processing at this level of the
        // event loop, so they are delivered explicitly. Before that the old service may still
        // exist, and its disconnect could not be expected yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QVERIFY(old.isNull());
        QCOMPARE(transport.disconnects(), QStringList { d.remoteId });
        // Its listener went with it: events reach no dead object.
        transport.pushConnectionState(d.remoteId, BleConnectionState::connected);
        QVERIFY(!fresh.isConnected());
    }
};

// Classes with Q_OBJECT in a .cpp file need their generated .moc file included after the class
// definitions. This holds for the chooser too, whose released signal would otherwise have no
// implementation.
QTEST_MAIN(TestThermalPrinter)
#include "test_thermal_printer.moc"
