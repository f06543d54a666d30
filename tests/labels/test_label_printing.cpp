// Barcode labels printed on the receipt printer: what reaches the printer is read back as the
// printer's raster and scanned.
#define ZX_USE_UTF8 1

#include "core/documents/pdf/font_set.h"
#include "core/json/json_view.h"
#include "printing/printer_fixture.h"
#include "products/labels/logic/label_document.h"
#include "products/labels/logic/label_options.h"

#include <ZXing/ReadBarcode.h>

#include <QDir>
#include <QGuiApplication>
#include <QTest>

using namespace orvella;
using namespace orvella::printing;
using namespace orvella::products;
using namespace orvella::products::labels;
using namespace orvella::test;

namespace {

// A null code leaves productCode out, which gives the label that prints "n/a".
Product product(const QString& code)
{
    QByteArray json = "{\"id\":7,\"productName\":\"Green Tea\",\"product_type\":\"single\",\"stocks\":[{\"id\":1,"
                      "\"batch_no\":\"B1\",\"productStock\":1,\"productSalePrice\":120,\"mfg_date\":\"2024-03-05\"}]";
    if (!code.isNull())
        json += ",\"productCode\":\"" + code.toUtf8() + '"';
    const JsonDocument document = JsonDocument::parse(json + '}');
    return Product::fromJson(document.root());
}

// Makes one label for each code, in the order given, so the printed labels can later be matched to
// their codes by index.
QByteArray labelPdf(const QString& labelSize, const QStringList& codes)
{
    LabelDocumentRequest request;
    for (const QString& code : codes)
        request.rows.append(SelectedProduct { product(code), 1, code });
    request.options.labelSize = labelSize;
    // Follows the label size because the font sizes are chosen from it.
    request.options.resetFontSizes();
    request.businessName = QStringLiteral("Kiosk Traders");
    pdf::Document document = buildLabelDocument(request, pdf::FontSet::load());
    const QByteArray bytes = document.save();
    if (!qEnvironmentVariableIsEmpty("ORVELLA_SHOTS")) {
        // Keeps a copy to look at, such as labels_1.pdf, when the folder is named. The folder is
        // not created here; if the file cannot be opened the copy is skipped and the test goes on.
        QFile f(QDir(qEnvironmentVariable("ORVELLA_SHOTS")).filePath("labels_" + labelSize + ".pdf"));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    return bytes;
}

// The images of the ESC/POS raster commands (GS v 0) among the bytes, one printed dot a black
// pixel.
QList<QImage> rasterImages(const QByteArray& bytes)
{
    QList<QImage> images;
    // The length is given because the command ends in a zero byte; taken as a plain C string it
    // would lose that byte.
    const QByteArray command("\x1d\x76\x30\x00", 4);
    for (qsizetype at = bytes.indexOf(command); at >= 0; at = bytes.indexOf(command, at + 1)) {
        // Reads the size bytes that follow the four command bytes. The cast to uchar matters where
        // char is signed: a byte of 200 would otherwise count as -56.
        const auto byte = [&](qsizetype i) { return int(uchar(bytes.at(at + 4 + i))); };
        // Sizes come low byte first, the width in bytes and the height in rows. Bytes 48 and 0
        // mean 48 bytes a row, which is 384 dots.
        const int rowBytes = byte(0) + 256 * byte(1);
        const int rows = byte(2) + 256 * byte(3);
        QImage image(rowBytes * 8, rows, QImage::Format_Grayscale8);
        image.fill(255);
        const qsizetype data = at + 8;
        // The leftmost dot is the highest bit of its byte: dot 10 is in byte 1 under the mask 0x80
        // >> 2 = 0x20. A set bit is a printed dot and becomes black on the white fill.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < rowBytes * 8; ++x)
                if (uchar(bytes.at(data + y * rowBytes + x / 8)) & (0x80 >> (x % 8)))
                    image.scanLine(y)[x] = 0;
        images.append(image);
    }
    return images;
}

QString scan(const QImage& image)
{
    // The raster images are already 8-bit grey, so they need no conversion. The view points into
    // the image, which the caller keeps alive.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The widths of the dark and light runs between the first and the last dot of a row through
// the bars: of the rows that repeat unchanged at least eight rows down (only bars do), the one
// with the most runs.
QList<int> barRuns(const QImage& image)
{
    QList<int> best;
    // Stops early enough for eight more rows to exist below y; an image of eight rows or fewer
    // gives an empty list.
    for (int y = 0; y + 8 < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        bool repeated = true;
        for (int below = 1; below <= 8 && repeated; ++below)
            repeated = std::equal(row, row + image.width(), image.constScanLine(y + below));
        // Rows that cut through letters change within a few dots and drop out here. Blank rows
        // repeat as well, but they are dropped further down for having no dark dot.
        if (!repeated)
            continue;
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (row[x] < 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first < 0)
            continue;
        QList<int> runs;
        // Starts at 1 for the first dark dot itself. A row of light, dark, dark, light, dark,
        // light gives the runs 2, 1, 1: the margins are left out, and dark and light take turns
        // from a dark start.
        int run = 1;
        for (int x = first + 1; x <= last; ++x) {
            if ((row[x] < 128) == (row[x - 1] < 128)) {
                ++run;
            } else {
                runs.append(run);
                run = 1;
            }
        }
        // The last run has no change of colour after it, so the loop does not add it.
        runs.append(run);
        if (runs.size() > best.size())
            best = runs;
    }
    return best;
}

void saveShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestLabelPrinting final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every label of a roll size reaches the printer as wide as its head, its bars a whole
    // number of dots a module, and scans back to its code.
    void printedLabelsScanOnTheirHead_data()
    {
        QTest::addColumn<QString>("labelSize");
        QTest::addColumn<int>("head");
        // The heads are given in dots: 384 is 48 raster bytes a row and 576 is 72.
        QTest::newRow("58 x 30 mm on 58 mm paper") << QString::fromLatin1(kRollLabel58x30) << 384;
        QTest::newRow("80 x 40 mm on 80 mm paper") << QString::fromLatin1(kRollLabel80x40) << 576;
    }
    void printedLabelsScanOnTheirHead()
    {
        QFETCH(QString, labelSize);
        QFETCH(int, head);
        // Mixes digits alone, letters with a dash, no code, a very short code and one of 22
        // characters, so the bars are tried at quite different widths on the same head.
        const QStringList codes { QStringLiteral("8901234567890"), QStringLiteral("TEA-1"), QString(),
                                  QStringLiteral("12"), QStringLiteral("SKU-2024-ABCDEFGH-0042") };
        PrinterFixture f;
        QVERIFY(f.connect());
        ClockTask<void> job(f.clock, f.printer->printBarcodeDocumentNow(nullptr, labelSize, labelPdf(labelSize, codes)));
        job.finish(f.clock, 600000, 50);
        QCOMPARE(f.feedback.calls.last(), QStringLiteral("success: Barcodes printed successfully"));
        const QList<QImage> labels = rasterImages(f.sent());
        // One raster image per label. The loop below relies on it when it pairs image i with code
        // i.
        QCOMPARE(labels.size(), codes.size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QImage& label = labels.at(i);
            const QString code = codes.at(i).isNull() ? QStringLiteral("n/a") : codes.at(i);
            saveShot(label, QStringLiteral("printed_label_%1_%2").arg(labelSize).arg(i));
            QCOMPARE(label.width(), head);
            QCOMPARE(scan(label), code);
            const QList<int> runs = barRuns(label);
            // The narrowest run is one module, since a Code 128 symbol contains bars one module
            // wide. With modules of 2 dots, runs of 2, 4, 6 and 8 pass; a run of 5 would mean the
            // bars were scaled by a fraction, which blurs their widths.
            const int module = *std::min_element(runs.begin(), runs.end());
            QVERIFY2(module >= 1, qPrintable(code));
            for (int run : runs)
                QVERIFY2(run % module == 0, qPrintable(QStringLiteral("%1: a run of %2 dots, modules of %3").arg(code).arg(run).arg(module)));
        }
    }

    // An A4 sheet has no place on a receipt printer: it is refused with a message before any
    // printer is asked for, and nothing is sent.
    void anA4SheetIsNotSentToTheReceiptPrinter()
    {
        int choosers = 0;
        // Stands in for the step that picks a printer and counts how often it is asked. It
        // declines, but the refusal of the sheet must come before it is reached.
        PrinterFixture f([&choosers](ThermalPrinter&, QObject*) -> QCoro::Task<bool> {
            ++choosers;
            co_return false;
        });
        // Has to be set before the job runs. It also makes the warning part of the test, which
        // fails if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Barcode print refused")));
        ClockTask<void> job(f.clock, f.printer->printBarcodeDocumentNow(nullptr, QStringLiteral("0"),
                                                                        labelPdf(QString::fromLatin1(kA4Sheet), { "TEA-1" })));
        job.finish(f.clock);
        QCOMPARE(choosers, 0);
        QVERIFY(f.transport.writes().isEmpty());
        // Compares the whole list, so the error must be the one message shown.
        QCOMPARE(f.feedback.calls, QStringList { QStringLiteral("error: ") + QString::fromLatin1(ThermalPrinter::kSheetRefused) });
        // A refused job must not leave the printer marked as printing.
        QVERIFY(!f.printer->isPrinting());
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestLabelPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_label_printing.moc"
