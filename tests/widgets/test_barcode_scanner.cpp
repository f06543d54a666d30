/*
 * Checks barcode reading on rendered images: the decoder and scan line arithmetic directly, the
 * frame reader under load, and the scanner both as a dialog and as a bare widget. A hand-fed
 * camera replaces the hardware, so a test decides when a frame or a failure arrives. The dialog
 * tests start a coroutine that puts its answer in an optional, act on the camera or the dialog,
 * then wait until that optional is filled. They watch two outputs: the callback that receives a
 * code, and the coroutine's result, which may be empty.
 */
#include "core/platform/camera_frames.h"
#include "core/widgets/barcode_decoder.h"
#include "core/widgets/barcode_frame_reader.h"
#include "core/widgets/barcode_scanner_widget.h"
#include "core/widgets/overlay_dialog.h"

#include "support/wait.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace orvella;

namespace {

// A camera that the test feeds by hand; frames go out only while it runs.
class TestCamera final : public CameraFrames
{
public:
    bool isAvailable() const override { return available; }
    bool isActive() const override { return active; }
    void start() override
    {
        active = true;
        // Counts calls, not changes of state, so a second start of a running camera would show up
        // in the tests that compare this number.
        ++starts;
    }
    void stop() override
    {
        active = false;
        ++stops;
    }
    bool feed(const QImage& frame)
    {
        // The false return lets a test prove that the scanner has stopped the camera, without
        // looking inside the scanner.
        if (!active)
            return false;
        // A true return means that the frame was sent, not that it has been decoded.
        Q_EMIT frameReady(frame);
        return true;
    }

    // Read through isAvailable, so a test must clear it before it opens the scanner.
    bool available = true;
    bool active = false;
    int starts = 0;
    int stops = 0;
};

// A Code 128 symbol as a camera might see it: black bars on a white page, in colour.
QImage code128(const std::string& text)
{
    // The margin leaves blank space beside the bars, which a Code 128 reader needs to find where
    // the symbol starts and ends.
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(20).encode(text, 480, 160);
    // The size comes from the matrix, not from the requested 480 by 160, so the loops stay inside
    // both even if the encoder picks another size.
    QImage image(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(20, 20, 30) : qRgb(245, 245, 240));
    return image;
}

// A valid picture of one even grey, which is a different case from a null QImage without pixels.
QImage blank()
{
    QImage image(480, 160, QImage::Format_RGB32);
    image.fill(qRgb(200, 200, 200));
    return image;
}

// The outer optional tells whether the scanner has finished, the inner one whether it gave a code.
// Empty means still open, a set outer with an empty inner means closed without a code. The target
// must outlive the running task.
QCoro::Task<> capture(QCoro::Task<std::optional<QString>> task,
                      std::optional<std::optional<QString>>* out)
{
    *out = co_await task;
}

} // namespace

// QTest runs the private slots as tests, except init, cleanup and those ending in _data. A _data
// slot fills the table for its namesake, which then runs once for each row, with init and cleanup
// around it.
class TestBarcodeScanner final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        window->show();
        // Visibility checks and mouse clicks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Does nothing when a test has already destroyed the window itself.
    void cleanup() { window.reset(); }

    void decodesGeneratedCode()
    {
        QCOMPARE(barcode_decoder::firstCode(code128("ORV-12345")), QString("ORV-12345"));
        QCOMPARE(barcode_decoder::firstCode(blank()), std::nullopt);
        QCOMPARE(barcode_decoder::firstCode(QImage()), std::nullopt);
    }

    // The rows lie on a line moving between 50 and 250 in a 4 s cycle: 200 units in 2000 ms is 0.1
    // per ms. So 1000 ms gives 50 + 100 = 150, and 3000 ms gives 250 - 100 = 150.
    void scanLine_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qreal>("top");
        QTest::newRow("start") << qint64(0) << 50.0;
        QTest::newRow("halfway down") << qint64(1000) << 150.0;
        QTest::newRow("bottom at 2 s") << qint64(2000) << 250.0;
        QTest::newRow("on the way up") << qint64(3000) << 150.0;
        QTest::newRow("back at 4 s") << qint64(4000) << 50.0;
        // 6000 ms is one full cycle of 4000 plus 2000, hence the bottom again.
        QTest::newRow("next round") << qint64(6000) << 250.0;
    }
    void scanLine()
    {
        QFETCH(qint64, ms);
        QFETCH(qreal, top);
        QCOMPARE(barcode_decoder::scanLinePosition(ms), top);
    }

    void firstCodeReachesCallerOnceAndCameraStops()
    {
        TestCamera camera;
        QStringList handed;
        std::optional<std::optional<QString>> result;
        QCoro::Task<> running = capture(
            showBarcodeScanner(window.get(), &camera, [&](const QString& c) { handed << c; }),
            &result);

        // Checked without waiting: the call itself has to open the dialog and start the camera
        // before it first suspends.
        QVERIFY(OverlayDialog::topmost(window.get()));
        QCOMPARE(camera.starts, 1);
        QVERIFY(camera.active);

        // Frames without a code change nothing.
        QVERIFY(camera.feed(blank()));
        QVERIFY(handed.isEmpty());
        QVERIFY(!result);

        // The code is read off the window's thread, once; the camera then stops, so a
        // further frame never arrives.
        QVERIFY(camera.feed(code128("4006381333931")));
        // A decode done inside feed would already have filled the list and fail here.
        QVERIFY(handed.isEmpty());
        QVERIFY(test::waitUntil([&] { return !handed.isEmpty(); }));
        QVERIFY(!camera.feed(code128("4006381333931")));
        QCOMPARE(handed, QStringList{"4006381333931"});
        // The callback and the coroutine's result are separate events, so the result gets its own
        // wait.
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, std::optional<QString>("4006381333931"));
        QVERIFY(!camera.active);
        // A lower bound, because stopping more than once does no harm here.
        QVERIFY(camera.stops >= 1);
        QVERIFY(test::waitUntil([&] { return !window->findChild<BarcodeScannerWidget*>(); }));
        QVERIFY(!OverlayDialog::topmost(window.get()));
        // Counted again after the waits above, so that a late second delivery would be noticed.
        QCOMPARE(handed.size(), 1);
    }

    // Hidden with its window (minimised) the camera stops; shown again it runs and reads.
    void framesComeBackAfterTheWindowReturns()
    {
        TestCamera camera;
        QStringList handed;
        std::optional<std::optional<QString>> result;
        QCoro::Task<> running = capture(
            showBarcodeScanner(window.get(), &camera, [&](const QString& c) { handed << c; }), &result);
        QVERIFY(camera.active);
        window->hide();
        // No wait here either: the camera must be off by the time hide returns.
        QVERIFY(!camera.active);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(camera.active);
        // One start on opening and one on return; a superfluous start would make this 3.
        QCOMPARE(camera.starts, 2);
        QVERIFY(camera.feed(code128("ORV-77")));
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        QCOMPARE(handed, QStringList{"ORV-77"});
    }

    // Frames that come faster than they are read: the waiting one is replaced, never queued.
    void onlyTheLatestFrameIsRead()
    {
        BarcodeFrameReader reader;
        QStringList found;
        connect(&reader, &BarcodeFrameReader::codeFound, this, [&](const QString& c) { found << c; });
        QImage busy(1600, 1600, QImage::Format_RGB32);
        // 7 and 13 both leave 1 when divided by 3, so a pixel is dark where x + y is a multiple of
        // 3. For x = 1, y = 2 the sum is 7 + 26 = 33, remainder 0, dark. The result is a large,
        // busy picture without a barcode.
        for (int y = 0; y < busy.height(); ++y)
            for (int x = 0; x < busy.width(); ++x)
                busy.setPixel(x, y, ((x * 7 + y * 13) % 3) ? qRgb(250, 250, 250) : qRgb(10, 10, 10));
        for (int i = 0; i < 30; ++i)
            reader.submit(busy);
        reader.submit(code128("LAST-1"));
        QVERIFY(test::waitUntil([&] { return !found.isEmpty(); }));
        QCOMPARE(found, QStringList{"LAST-1"});
        // 31 frames go in. A queue would read them all, while replacement leaves a few early ones
        // and LAST-1. The limit of 5 allows for busy frames picked up while the loop is still
        // submitting.
        QVERIFY2(reader.framesRead() <= 5, qPrintable(QString::number(reader.framesRead())));
    }

    // A camera that fails, or sends no picture, gives way to the typed code.
    void cameraFailureOffersTheTypedCode_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("camera error") << true;
        // Nothing is emitted in this row, so the first frame timeout has to bring up the message.
        QTest::newRow("no picture") << false;
    }
    void cameraFailureOffersTheTypedCode()
    {
        QFETCH(bool, error);
        TestCamera camera;
        QStringList handed;
        BarcodeScannerWidget scanner(&camera, [&](const QString& c) { handed << c; });
        // Shortened before show, because showing the widget starts the camera.
        scanner.setFirstFrameTimeout(100);
        scanner.show();
        QVERIFY(camera.active);
        if (error)
            Q_EMIT camera.failed(QStringLiteral("Access to the camera was refused."));
        // The cast gives auto its pointer type. The lambda below assigns and tests the pointer in
        // one go, so the label found is still at hand afterwards.
        auto* note = static_cast<QLabel*>(nullptr);
        QVERIFY(test::waitUntil([&] { return (note = scanner.findChild<QLabel*>("scannerCameraError")); }));
        QVERIFY(note->text().contains(error ? "refused" : "no picture"));
        QVERIFY(!camera.active);
        // The viewfinder is hidden but must still exist, since the pointer is used without a
        // check.
        QVERIFY(!scanner.findChild<QWidget*>("scannerViewfinder")->isVisible());
        auto* field = scanner.findChild<QLineEdit*>("scannerManualCode");
        QVERIFY(field && field->isVisible());
        QTest::keyClicks(field, "5901234123457");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(handed, QStringList{"5901234123457"});
        // Shown again, a failed camera is not started again.
        scanner.hide();
        scanner.show();
        QVERIFY(!camera.active);
    }

    void closingHandsNothingOver_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("tap outside") << "barrier";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window closes") << "window";
    }
    void closingHandsNothingOver()
    {
        QFETCH(QString, how);
        TestCamera camera;
        int calls = 0;
        std::optional<std::optional<QString>> result;
        QCoro::Task<> running =
            capture(showBarcodeScanner(window.get(), &camera, [&](const QString&) { ++calls; }),
                    &result);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        QVERIFY(dialog);
        QVERIFY(camera.active);
        // The point (5, 5) is near the overlay's corner, away from the card. The last branch
        // destroys the window while the coroutine is still waiting, so the dialog pointer must not
        // be used after this block.
        if (how == "button")
            QTest::mouseClick(dialog->findChild<QToolButton*>("scannerCloseButton"), Qt::LeftButton);
        else if (how == "barrier")
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            window.reset();
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        // The outer optional is set and the inner one empty: closed, without a code.
        QCOMPARE(*result, std::nullopt);
        QCOMPARE(calls, 0);
        QVERIFY(!camera.active);
    }

    void withoutCameraTheCodeIsTyped_data()
    {
        QTest::addColumn<bool>("service");
        // Both rows must end in typed entry: a camera object that reports itself unavailable, and
        // a null pointer.
        QTest::newRow("camera service without camera") << true;
        QTest::newRow("no camera service") << false;
    }
    void withoutCameraTheCodeIsTyped()
    {
        QFETCH(bool, service);
        TestCamera camera;
        camera.available = false;
        QStringList handed;
        std::optional<std::optional<QString>> result;
        QCoro::Task<> running = capture(showBarcodeScanner(window.get(), service ? &camera : nullptr,
                                                           [&](const QString& c) { handed << c; }),
                                        &result);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        QVERIFY(dialog);
        QCOMPARE(camera.starts, 0);
        auto* note = dialog->findChild<QLabel*>("scannerNoCamera");
        QVERIFY(note);
        QVERIFY(note->text().contains("No camera"));
        auto* field = dialog->findChild<QLineEdit*>("scannerManualCode");
        QVERIFY(field);
        // Enter on an empty field hands nothing over.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(handed.isEmpty());
        // The blanks around the digits must be trimmed: " 8901234567 " arrives as "8901234567".
        // Typing into the same field also shows that the empty Enter did not finish the dialog.
        QTest::keyClicks(field, " 8901234567 ");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(handed, QStringList{"8901234567"});
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, std::optional<QString>("8901234567"));
    }

private:
    std::unique_ptr<QWidget> window;
};

// Supplies main with a QApplication. The moc include after it is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestBarcodeScanner)
#include "test_barcode_scanner.moc"
