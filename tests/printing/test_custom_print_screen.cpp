/*
 * Drives the custom print screen through its widgets, from loading the business record to the
 * bytes that reach the printer. A fake server answers the record request and a fake transport
 * collects what is printed. Two kinds of time are at work: waitUntil waits for the screen to reach
 * a state, while printer work moves on when a test advances printerClock. Each test builds its own
 * fixture, which has to be set up in full before the screen is created.
 */
#include "printer_fixture.h"
#include "receipt_fixture.h"

#include "core/crud/client_session_provider.h"
#include "core/session/business_info_provider.h"
#include "core/l10n/s.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"
#include "printing/logic/escpos/custom_ticket.h"
#include "printing/ui/custom_print_screen.h"
#include "printing/ui/device_chooser_dialog.h"
#include "support/fake_response.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace orvella;
using namespace orvella::printing;
using namespace orvella::test;

namespace {

// printsTheTicketUnderTheShopHeader repeats these values in the header it expects, so change both
// together.
const QByteArray kBusiness = R"({"message":"ok","data":{"companyName":"Kiosk","address":"1 Pier St",)"
                             R"("phoneNumber":"0171","vat_no":"V-9","vat_name":"BIN","meta":{"show_vat":1},)"
                             R"("user":{"id":1,"name":"Owner"}}})";

// The custom print screen in a window, signed in, over a printer on the fake transport whose
// chooser is the real dialog.
struct CustomPrintFixture : ScreenWindowFixture {
    // Declared before the transport, which takes it in its constructor; members are initialised in
    // the order they are declared.
    fakes::FakeClock printerClock;
    orvella::fakes::FakePrinterTransport transport { printerClock };
    RecordingFeedback feedback;
    CustomPrintScreen* screen = nullptr;

    // A test can pass a slow or failing answer for the business record; by default it succeeds.
    explicit CustomPrintFixture(FakeResponse business = FakeResponse::json(kBusiness))
        : ScreenWindowFixture(false)
    {
        // Token, session and server answer are in place before the screen exists, so they are
        // there whenever it first asks for them.
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        server.on("GET", "/api/v1/business", business);
        // The services point at the fixture's own members, which lets a test read the sent bytes
        // and the notices afterwards.
        PrinterServices services;
        services.transport = &transport;
        services.clock = &printerClock;
        services.feedback = &feedback;
        services.preferences = fakes.preferences;
        services.chooser = [](ThermalPrinter& p, QObject* c) { return showDeviceChooser(p, c); };
        installPrinterServices(container, services);
        screen = new CustomPrintScreen(context);
        nav->push(screen);
        show();
    }

    ThermalPrinter& printer() { return container.read(thermalPrinterProvider); }
    // Also false when no widget has this name, so a negative check passes for a misspelt name as
    // well. isVisibleTo asks whether the widget would show along with the window, whatever the
    // state of the window itself.
    bool visible(const char* name) const
    {
        auto* w = find<QWidget>(name);
        return w && w->isVisibleTo(&window);
    }

    // The device's services are registered before connecting, and the task is then run to its end
    // on the fake clock. QVERIFY returns without a value on failure, so this helper has to stay
    // void.
    void connectPrinter()
    {
        const BleDevice d = PrinterFixture::device();
        transport.setServices(d.remoteId, PrinterFixture::printerServices());
        ClockTask<bool> task(printerClock, printer().setConnect(d));
        QVERIFY(task.finish(printerClock));
    }
};

} // namespace

class TestCustomPrintScreen final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printShowsOnceTheBusinessIsThere()
    {
        // The delay keeps the record outstanding long enough to see the loading state, which is
        // checked without waiting.
        FakeResponse slow = FakeResponse::json(kBusiness);
        slow.delayMs = 300;
        CustomPrintFixture f(slow);
        QCOMPARE(f.find<QLabel>("customPrintTitle")->text(), QStringLiteral("Custom Print"));
        QVERIFY(f.visible("customPrintLoading"));
        QVERIFY(!f.visible("customPrintButton"));
        QVERIFY(waitUntil([&] { return f.visible("customPrintButton"); }));
        QCOMPARE(f.find<QPlainTextEdit>("customPrintText")->placeholderText(),
            QStringLiteral("Write text here..."));
        // The picture is for looking at and is not compared with anything.
        f.window.grab().save(artifactPath(QStringLiteral("custom-print-screen.png")));
    }

    void aFailedBusinessRecordIsShown()
    {
        // Checks that some message appears and that printing stays unavailable, without fixing the
        // wording.
        CustomPrintFixture f(FakeResponse::json(500, R"({"message":"Server error"})"));
        QVERIFY(waitUntil([&] { return f.visible("customPrintError"); }));
        QVERIFY(!f.find<QLabel>("customPrintError")->text().isEmpty());
        QVERIFY(!f.visible("customPrintButton"));
    }

    void clearShowsOnlyWithText()
    {
        // No wait for the business record here: the clear button is expected to follow the text
        // alone.
        CustomPrintFixture f;
        QVERIFY(!f.visible("customPrintClear"));
        auto* text = f.find<QPlainTextEdit>("customPrintText");
        QTest::keyClicks(text, QStringLiteral("Back at 3"));
        QVERIFY(f.visible("customPrintClear"));
        QTest::mouseClick(f.find<QPushButton>("customPrintClear"), Qt::LeftButton);
        QCOMPARE(text->toPlainText(), QString());
        QVERIFY(!f.visible("customPrintClear"));
    }

    void printsTheTicketUnderTheShopHeader()
    {
        CustomPrintFixture f;
        QVERIFY(waitUntil([&] { return f.visible("customPrintButton"); }));
        // Connected beforehand, so the press goes on to print; without a printer it would open the
        // chooser, as in the last test.
        f.connectPrinter();
        auto* text = f.find<QPlainTextEdit>("customPrintText");
        QTest::keyClicks(text, QStringLiteral("Closed on Friday"));
        QTest::mouseClick(f.find<QPushButton>("customPrintButton"), Qt::LeftButton);
        // Gives up after 200 rounds, and the check below then fails instead of the test hanging.
        for (int i = 0; i < 200 && f.printer().isPrinting(); ++i)
            advance(f.printerClock, 20, 5);
        QVERIFY(!f.printer().isPrinting());
        // The expected bytes come from customPrintTicket itself, so this proves which text and
        // header were sent, not how the ticket is laid out.
        escpos::CustomTicketHeader header;
        header.companyName = QStringLiteral("Kiosk");
        header.address = QStringLiteral("1 Pier St");
        header.phoneNumber = QStringLiteral("0171");
        header.vatNo = QStringLiteral("V-9");
        header.vatName = QStringLiteral("BIN");
        header.showVat = true;
        QCOMPARE(sentBytes(f.transport),
            escpos::CustomTicket::customPrintTicket(QStringLiteral("Closed on Friday"), header));
        // The text stays; no success notice.
        QCOMPARE(text->toPlainText(), QStringLiteral("Closed on Friday"));
        QVERIFY(f.feedback.calls.isEmpty());
    }

    void aSecondPressWhilePrintingWaits()
    {
        CustomPrintFixture f;
        QVERIFY(waitUntil([&] { return f.visible("customPrintButton"); }));
        // No printer yet: the first press opens the chooser and holds the printer busy.
        QTest::mouseClick(f.find<QPushButton>("customPrintButton"), Qt::LeftButton);
        settle();
        QVERIFY(f.window.findChild<DeviceChooserDialog*>());
        // The printer counts as printing while the chooser is still open, and that is what the
        // second press runs into.
        QVERIFY(f.printer().isPrinting());
        QTest::mouseClick(f.find<QPushButton>("customPrintButton"), Qt::LeftButton);
        // This notice appears on the window's overlay, not in the printer's feedback. It is
        // checked for null before its text is read.
        QVERIFY(f.overlay.notice());
        QCOMPARE(f.overlay.notice()->text, QStringLiteral("Please wait while printing..."));
        QCOMPARE(f.overlay.notice()->kind, ui::LoadingOverlay::NoticeKind::Info);
        advance(f.printerClock, 50, 10);
        // Cancelling has to free the printer again, and nothing may have been sent by either
        // press.
        QTest::mouseClick(f.window.findChild<QPushButton*>(QStringLiteral("chooserCancel")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.printer().isPrinting(); }));
        QVERIFY(f.transport.writes().isEmpty());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCustomPrintScreen)
#include "test_custom_print_screen.moc"
