/*
 * Checks, byte for byte, the commands that turn pictures, label pages and tickets into printer
 * output. Pictures are first reduced to dots and then sent as 24-row column bands for receipts or
 * as rasters for label pages, while the builder writes styled text lines. A ticket combines both:
 * a header of text lines, a body sent as text or as a picture depending on its characters, and a
 * fixed closing. Expected output is put together from the constants and small helpers at the top,
 * so a change to a shared command has to be made there.
 */
#include "printing/logic/escpos/custom_ticket.h"
#include "printing/logic/escpos/esc_pos_builder.h"
#include "printing/logic/escpos/escpos_commands.h"
#include "printing/logic/escpos/label_pages.h"
#include "printing/logic/escpos/mono_bitmap.h"

#include <QtTest>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace orvella::printing::escpos;

namespace {

QImage blank(int width, int height)
{
    // The fill is needed because a new QImage holds undefined pixels; RGB32 has no transparency,
    // so each dot comes from a colour that was set.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Eight bytes before the first band: centring, FS . and a line spacing of 0, so that the bands
// join without gaps. The trailer sets the default spacing again for the text that may follow.
const QByteArray kImageHeader = hex("1b6131" "1c2e" "1b3300");
const QByteArray kImageTrailer = hex("1b32");
// Five line feeds move the paper on before GS V 0 cuts it. The eight bytes here, eight of the
// header and two of the trailer make the fixed 18 in the length checks.
const QByteArray kCut = hex("0a0a0a0a0a" "1d5630");

// A text line as the builder writes it: centred, normal size, bold as given.
QByteArray centredLine(const QByteArray& latin1, bool bold = false, int linesAfter = 0)
{
    // Alignment, bold and size are written out for each line even at their defaults, so no line
    // inherits the style of the one before. The feed of linesAfter is added only when it is above
    // 0.
    QByteArray bytes = hex("1b6131") + hex("1b45") + char(bold ? 1 : 0) + hex("1d2100") + latin1 + '\n';
    if (linesAfter > 0)
        bytes += hex("1b64") + char(linesAfter);
    return bytes;
}

// Objects at namespace scope are initialised in the order of their definition in the file, so this
// has to stay below kCut, which it copies.
const QByteArray kTicketClosing = centredLine("Thank you!", true)
    + centredLine("Note: Goods once sold will not be taken back or exchanged.", false, 1)
    + centredLine("Developed By: Halvarin ", false, 1) + kCut;

QByteArray companyLine(const QByteArray& name)
{
    // Differs from centredLine() in the size byte: 0x11 doubles both width and height, where
    // textLineStyles() shows 0x10 and 0x01 for one of them each. One line of feed follows in each
    // case.
    return hex("1b6131") + hex("1b4500") + hex("1d2111") + name + '\n' + hex("1b6401");
}

// ESC @ resets the printer and therefore comes first; a character table chosen before it would be
// lost.
const QByteArray kReset = hex("1b40" "1b7410");

QByteArray pdfOfPages(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(50, 25), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch one painter unit is one point. The bars start at 10 pt and end at 50, 60
    // and 70 pt, which makes the pages distinguishable after rasterising.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRectF(10, 10, 40 + 10 * i, 20), Qt::black);
    }
    // Ending the painter finishes the PDF; bytes taken earlier would be an incomplete document.
    painter.end();
    return bytes;
}

} // namespace

// QVariant can hold the header in a data column only with this declaration, which has to stand at
// global scope and before its first use in a test.
Q_DECLARE_METATYPE(CustomTicketHeader)

class TestEscPos final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thresholdAndPaper_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("dot");
        QTest::newRow("black") << QColor(0, 0, 0) << true;
        QTest::newRow("grey 127") << QColor(127, 127, 127) << true;
        QTest::newRow("grey 128") << QColor(128, 128, 128) << false;
        QTest::newRow("white") << QColor(255, 255, 255) << false;
        QTest::newRow("dark red") << QColor(200, 0, 0) << true; // luma 60
        QTest::newRow("transparent black is paper") << QColor(0, 0, 0, 0) << false;
        // Transparency is blended with white paper before the threshold: black at alpha 128
        // becomes grey 127 and prints, at alpha 100 it becomes 155 and does not.
        QTest::newRow("half-transparent black") << QColor(0, 0, 0, 128) << true;
        QTest::newRow("faint black") << QColor(0, 0, 0, 100) << false;
    }
    void thresholdAndPaper()
    {
        QFETCH(QColor, colour);
        QFETCH(bool, dot);
        QImage image(2, 1, QImage::Format_ARGB32);
        image.fill(colour);
        const MonoBitmap bitmap = MonoBitmap::fromImage(image);
        QCOMPARE(bitmap.dot(0, 0), dot);
        QCOMPARE(bitmap.dot(1, 0), dot);
        // The same from a greyscale picture.
        if (colour.alpha() == 255 && colour.red() == colour.green()) {
            const MonoBitmap grey = MonoBitmap::fromImage(image.convertToFormat(QImage::Format_Grayscale8));
            QCOMPARE(grey.dot(0, 0), dot);
        }
    }

    void columnImageOfATinyBitmap()
    {
        // 3 x 2: row 0 has dots at x = 0 and 2, row 1 at x = 1.
        QImage image = blank(3, 2);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(2, 0, qRgb(0, 0, 0));
        image.setPixel(1, 1, qRgb(0, 0, 0));
        const QByteArray bytes = receiptCommands(image);
        // Each column takes three bytes with the top row in the highest bit, so row 0 gives 80 and
        // row 1 gives 40; the 22 rows that the picture lacks stay 0.
        const QByteArray expected = kImageHeader
            + hex("1b2a21" "0300" // ESC * 33, 3 dots wide
                  "800000" // column 0: top dot
                  "400000" // column 1: second dot
                  "800000" // column 2: top dot
                  "0a")
            + kImageTrailer + kCut;
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
        // 18 fixed bytes plus one band: three columns of three bytes, five bytes of command and
        // the line feed, 33 in all.
        QCOMPARE(bytes.size(), 18 + 1 * (3 * 3 + 6));
    }

    void bandsAndLength_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bands");
        QTest::newRow("1 row") << 8 << 1 << 1;
        QTest::newRow("23 rows") << 8 << 23 << 1;
        // The band count is height / 24 + 1 in whole numbers, so 24 rows give 2 and 1000 rows give
        // 41 + 1 = 42. A multiple of 24 therefore ends with a band of padding only.
        QTest::newRow("24 rows gain a blank band") << 8 << 24 << 2;
        QTest::newRow("25 rows") << 8 << 25 << 2;
        QTest::newRow("48 rows") << 8 << 48 << 3;
        QTest::newRow("80 mm receipt") << 559 << 1000 << 42;
        QTest::newRow("wide: nL nH") << 300 << 5 << 1;
    }
    void bandsAndLength()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bands);
        QImage image = blank(width, height);
        image.fill(Qt::black);
        const QByteArray bytes = receiptCommands(image);
        QCOMPARE(bytes.size(), qsizetype(18 + bands * (3 * width + 6)));
        QVERIFY(bytes.startsWith(kImageHeader));
        QVERIFY(bytes.endsWith(kImageTrailer + kCut));
        const int bandSize = 3 * width + 6;
        for (int band = 0; band < bands; ++band) {
            const QByteArray command = bytes.mid(8 + band * bandSize, bandSize);
            QCOMPARE(command.left(3), hex("1b2a21"));
            QCOMPARE(uchar(command.at(3)), uchar(width & 0xff));
            QCOMPARE(uchar(command.at(4)), uchar(width >> 8));
            QCOMPARE(command.back(), '\n');
            // Dots of the band's rows that exist; padding rows are blank.
            const int rows = std::clamp(height - band * 24, 0, 24);
            // The top bits stand for rows that exist. For 25 rows the second band has one, and
            // 0xffffff shifted by 23 and masked leaves 0x800000; with 24 rows it has none and
            // gives 0.
            const quint32 column = rows == 0 ? 0 : quint32(0xffffff) << (24 - rows) & 0xffffff;
            const quint32 first = quint32(uchar(command.at(5))) << 16 | quint32(uchar(command.at(6))) << 8
                | uchar(command.at(7));
            QCOMPARE(first, column);
        }
    }

    void rasterOfLabelPages()
    {
        // 10 x 2: row 0 all dots, row 1 only the last dot.
        QImage page = blank(10, 2);
        for (int x = 0; x < 10; ++x)
            page.setPixel(x, 0, qRgb(0, 0, 0));
        page.setPixel(9, 1, qRgb(0, 0, 0));
        // Ten dots need two bytes per row, so the sizes are 2 bytes by 2 rows, each low byte
        // first. Ten set bits read ffc0, and the last dot alone is the second bit of the second
        // byte, 0040.
        const QByteArray raster = hex("1b6131" "1d763000" "0200" "0200" "ffc0" "0040");
        const QByteArray feed = hex("1b6402");
        QCOMPARE(labelPageCommands({ page }).toHex(' '), (raster + feed + kCut).toHex(' '));
        // Three pages: three images each followed by ESC d 2, one cut; a page that did not
        // render is skipped.
        QCOMPARE(labelPageCommands({ page, QImage(), page, page }), raster + feed + raster + feed + raster + feed + kCut);
        QCOMPARE(labelPageCommands({}), kCut);
    }

    void labelPdfPagesAreRasterisedAt203Dpi()
    {
        const QList<QImage> pages = rasterizePdfPages(pdfOfPages(3));
        QCOMPARE(pages.size(), 3);
        for (const QImage& page : pages) {
            QCOMPARE(page.size(), QSize(400, 200)); // 50 x 25 mm at 203 dpi
            QCOMPARE(qGray(page.pixel(0, 0)), 255);   // white paper, not transparent
        }
        // Each page's own drawing: a bar 10 pt from the corner, 40, 50 and 60 pt long.
        const MonoBitmap first = MonoBitmap::fromImage(pages[0]);
        // A point is about 2.82 px here, so the first bar spans x 28 to 141 and the third x 28 to
        // 197, both y 28 to 85. x = 150 lies in the third only, and (20, 20) in neither.
        const MonoBitmap third = MonoBitmap::fromImage(pages[2]);
        QVERIFY(third.dot(150, 50));
        QVERIFY(!first.dot(150, 50));
        QVERIFY(first.dot(100, 50));
        QVERIFY(!third.dot(20, 20));
        const QByteArray bytes = labelPageCommands(pages);
        QCOMPARE(bytes.count(hex("1d763000")), 3);
        QCOMPARE(bytes.count(hex("1b6402")), 3);
        QVERIFY(bytes.endsWith(hex("1b6402") + kCut));

        bool refused = false;
        try {
            rasterizePdfPages("not a pdf");
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void controlCharactersAreStripped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("plain") << QStringLiteral("Hello") << QByteArray("Hello");
        // Only the control byte is dropped: the characters after it lose their meaning as a
        // command and print as ordinary text.
        QTest::newRow("escape sequence") << QStringLiteral("A\x1b@B") << QByteArray("A@B");
        QTest::newRow("cut command") << QStringLiteral("\x1dV0Total") << QByteArray("V0Total");
        QTest::newRow("line feed and tab kept") << QStringLiteral("a\tb\nc") << QByteArray("a\tb\nc");
        QTest::newRow("carriage return, bell, NUL") << QStringLiteral("a\rb\x07") + QChar(0) + u'c'
                                                    << QByteArray("abc");
        QTest::newRow("delete and Latin-1 kept") << QStringLiteral("\x7f") + QChar(0xe9) << QByteArray("\x7f\xe9");
        QTest::newRow("outside Latin-1") << QStringLiteral("\u20ac5") << QByteArray("?5");
    }
    void controlCharactersAreStripped()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        EscPosBuilder builder;
        builder.text(typed, { EscPosAlign::center });
        QCOMPARE(builder.bytes().toHex(' '), centredLine(sent).toHex(' '));
    }

    void textLineStyles()
    {
        EscPosBuilder builder;
        builder.text(QStringLiteral("L"), {}, 0)
            .text(QStringLiteral("R"), { EscPosAlign::right, true, true, false }, 3)
            .text(QStringLiteral("H"), { EscPosAlign::left, false, false, true });
        QCOMPARE(builder.bytes().toHex(' '),
                 hex("1b6130 1b4500 1d2100 4c 0a"
                     "1b6132 1b4501 1d2110 52 0a 1b6403"
                     "1b6130 1b4500 1d2101 48 0a")
                     .toHex(' '));
    }

    void isAscii_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ascii");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("plain") << QStringLiteral("Order #12, 2 x tea\n") << true;
        // 0x7f is the last ASCII code, so DEL still counts as ASCII although it does not print.
        QTest::newRow("DEL") << QStringLiteral("\x7f") << true;
        QTest::newRow("accent") << QStringLiteral("Caf\u00e9") << false;
        QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600") << false;
        QTest::newRow("Bengali") << QStringLiteral("\u09A7\u09A8\u09CD\u09AF\u09AC\u09BE\u09A6") << false;
    }
    void isAscii()
    {
        QFETCH(QString, text);
        QFETCH(bool, ascii);
        QCOMPARE(CustomTicket::isAscii(text), ascii);
    }

    void ticketWithTheWholeHeader()
    {
        // The accent in the company name is sent as the Latin-1 byte e9, since this header line
        // stays a text command, unlike the ticket's own text, which an accent turns into a
        // picture.
        const CustomTicketHeader header { QStringLiteral("Corner Caf\u00e9"), QStringLiteral("14 Harbour Road"),
                                          QStringLiteral("01700 000000"), QStringLiteral("301-555"),
                                          QStringLiteral("BIN"), true };
        const QByteArray bytes = CustomTicket::customPrintTicket(QStringLiteral("Table 4: 2 x tea"), header);
        const QByteArray expected = kReset + companyLine("Corner Caf\xe9") + centredLine("14 Harbour Road")
            + centredLine("Tel: 01700 000000") + centredLine("BIN: 301-555", false, 1)
            + centredLine("Table 4: 2 x tea", false, 1) + kTicketClosing;
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }

    void ticketHeaderVariants_data()
    {
        QTest::addColumn<CustomTicketHeader>("header");
        QTest::addColumn<QByteArray>("headerBytes");
        QTest::newRow("no address, phone or VAT number")
            << CustomTicketHeader { QStringLiteral("Shop"), {}, {}, std::nullopt, std::nullopt, true }
            << companyLine("Shop");
        // A number made of spaces counts as missing. The two blank lines stand in place of the VAT
        // line with its one.
        QTest::newRow("phone without VAT number: two blank lines")
            << CustomTicketHeader { QStringLiteral("Shop"), {}, QStringLiteral("017"), QStringLiteral("  "),
                                    QStringLiteral("VAT"), true }
            << companyLine("Shop") + centredLine("Tel: 017", false, 2);
        QTest::newRow("VAT number not shown: no blank lines, no VAT line")
            << CustomTicketHeader { QStringLiteral("Shop"), {}, QStringLiteral("017"), QStringLiteral("99"),
                                    QStringLiteral("VAT"), false }
            << companyLine("Shop") + centredLine("Tel: 017");
        QTest::newRow("VAT number without a name")
            << CustomTicketHeader { QStringLiteral("Shop"), {}, {}, QStringLiteral("99"), std::nullopt, true }
            << companyLine("Shop") + centredLine("Shop GST: 99", false, 1);
        QTest::newRow("no company name")
            << CustomTicketHeader { {}, {}, {}, std::nullopt, std::nullopt, false } << companyLine("");
        QTest::newRow("pasted commands in the header")
            << CustomTicketHeader { QStringLiteral("Shop\x1d" "V0"), {}, {}, std::nullopt, std::nullopt, false }
            << companyLine("ShopV0");
    }
    void ticketHeaderVariants()
    {
        QFETCH(CustomTicketHeader, header);
        QFETCH(QByteArray, headerBytes);
        QCOMPARE(CustomTicket::customPrintTicket(QStringLiteral("Hi"), header).toHex(' '),
                 (kReset + headerBytes + centredLine("Hi", false, 1) + kTicketClosing).toHex(' '));
    }

    void emptyTicketText()
    {
        const CustomTicketHeader header { QStringLiteral("Shop"), {}, {}, std::nullopt, std::nullopt, false };
        // Empty text counts as ASCII, so it gives an empty text line with its feed and no picture.
        QCOMPARE(CustomTicket::customPrintTicket(QString(), header),
                 kReset + companyLine("Shop") + centredLine("", false, 1) + kTicketClosing);
    }

    void textOutsideAsciiGoesAsAnImage()
    {
        const CustomTicketHeader header { QStringLiteral("Shop"), {}, {}, std::nullopt, std::nullopt, false };
        const QString text = QStringLiteral("Caf\u00e9 au lait");
        const QByteArray bytes = CustomTicket::customPrintTicket(text, header);
        const QByteArray image = CustomTicket::textToImageBytes(text);
        QCOMPARE(bytes, kReset + companyLine("Shop") + image + hex("1b6401") + kTicketClosing);
        QVERIFY(!bytes.contains("Caf"));
        // The same text without the accent is a text command.
        QVERIFY(CustomTicket::customPrintTicket(QStringLiteral("Cafe au lait"), header).contains("Cafe au lait"));

        // The picture: 58 mm wide (463 px), white paper (a transparent background would print
        // black), the text inside the 10 px margin.
        const QImage picture = CustomTicket::textImage(text);
        QCOMPARE(picture.width(), 463);
        const MonoBitmap dots = MonoBitmap::fromImage(picture);
        QRect ink;
        for (int y = 0; y < dots.height(); ++y)
            for (int x = 0; x < dots.width(); ++x)
                if (dots.dot(x, y))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(ink.isValid());
        QVERIFY(ink.left() >= 10 && ink.top() >= 10);
        // The ink may reach up to two rows into the lower margin.
        QVERIFY(ink.bottom() < picture.height() - 10 + 2);
        const QString path = qEnvironmentVariable("ORVELLA_TEST_ARTIFACTS",
                                                  QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts"));
        QDir().mkpath(path);
        CustomTicket::textImage(text + QStringLiteral("\nBengali: \u09A7\u09A8\u09CD\u09AF\u09AC\u09BE\u09A6"))
            .save(QDir(path).filePath(QStringLiteral("custom-ticket-text.png")));
        // Its command: centred column image of that width.
        QVERIFY(image.startsWith(kImageHeader + hex("1b2a21") + hex("cf01")));
        // The width bytes checked just above are low byte first: cf 01 is 0x01cf, or 463.
        QVERIFY(image.endsWith(kImageTrailer));
    }

    void longTicketTextStopsAtHundredLines()
    {
        QString text;
        for (int i = 0; i < 150; ++i)
            text += QStringLiteral("Zeile %1 \u00e4\n").arg(i);
        const QImage many = CustomTicket::textImage(text);
        const QImage hundred = CustomTicket::textImage(text.section(u'\n', 0, 99));
        QCOMPARE(many.height(), hundred.height());
        // Shows that the height does grow with the number of lines, so the equality above comes
        // from the limit at 100.
        QVERIFY(many.height() > CustomTicket::textImage(text.section(u'\n', 0, 49)).height());
    }
};


QTEST_MAIN(TestEscPos)
#include "test_escpos.moc"
