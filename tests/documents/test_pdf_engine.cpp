/*
 * Builds documents from layout elements, saves them to PDF bytes and reads those back, judging
 * text, positions and rendered pixels instead of the layout's own figures. A test fills a section
 * or page, moves it into a Document, calls save() and hands the bytes to a PdfReader. Positions
 * are in points from the top left, and render() gives 2 pixels a point unless told otherwise, so
 * probes must use the same scale. Line and page counts are read after save(), which does the
 * layout. Whether the CJK face is loaded is shared by the process, so the order of the tests
 * matters.
 */
#include "pdf_reader.h"

#include "core/documents/pdf/align.h"
#include "core/documents/pdf/barcode.h"
#include "core/documents/pdf/box.h"
#include "core/documents/pdf/divider.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/document_error.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/image.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/page_stream_writer.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf/text.h"
#include "core/documents/pdf/universal_image.h"
#include "core/documents/pdf/wrap.h"

#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QProcess>

using namespace orvella;
using namespace orvella::pdf;
using orvella::test::PdfReader;

namespace {

const QColor kHeaderRed(0xC5, 0x21, 0x27);
const QColor kGrid(0xD9, 0xD9, 0xD9);

// The report frame as the reports lay it out: company and title on top of every page,
// "Page-N of M" at the bottom, a table whose red header row repeats on every page.
Document reportDocument(int rows)
{
    // Every row has its own number, so row 7 reads "Row 7", "Party 7", "70". Tests search for "Row
    // 7 Party", which cannot match row 70, as the word after the number ends it.
    Document document;
    MultiPage section;
    section.format = PageFormat::letter();
    // The side margins of 16 pt put the table's outer grid line at x = 16, where the test of the
    // rendered page probes for it. There is no margin above or below, so the paddings of header
    // and footer make the space there.
    section.margin = EdgeInsets::only(16, 0, 16, 0);
    section.header = [](const PageContext&) {
        return make<Padding>(EdgeInsets::symmetric(0, 10),
                             make<Column>(childList(make<Text>("Acme Traders", TextStyle {}.withSize(20).withBold()),
                                                   make<Text>("Sales Report", TextStyle {}.withSize(16).withBold()))));
    };
    // The footer is built from the page's context because its text differs by page and needs the
    // total, which is known only once the body has been divided into pages.
    section.footer = [](const PageContext& page) {
        return make<Padding>(EdgeInsets::symmetric(0, 8),
                             make<Row>(childList(make<Text>("Made with care"),
                                                make<Text>(QStringLiteral("Page-%1 of %2").arg(page.pageNumber).arg(page.pagesCount))),
                                       MainAxisAlignment::SpaceBetween));
    };
    std::vector<QStringList> data;
    for (int i = 1; i <= rows; ++i)
        data.push_back({ QStringLiteral("Row %1").arg(i), QStringLiteral("Party %1").arg(i), QString::number(i * 10) });
    Table::Options options;
    // The amount column takes the width of its content, and the other two share what is left as 2
    // to 3.
    options.columnWidths = { TableColumnWidth::flex(2), TableColumnWidth::flex(3), TableColumnWidth::intrinsic() };
    options.border = TableBorder::all(kGrid, 1);
    options.cellPadding = EdgeInsets::all(8);
    options.cellAlignments = { Alignment::centerLeft(), Alignment::centerLeft(), Alignment::centerRight() };
    Table::TextTableStyle style;
    style.headerStyle = TextStyle {}.withBold().withColor(Qt::white);
    style.headerFill = kHeaderRed;
    // The fills alternate from the first data row on, not from the header: row 1 is white, row 2
    // light grey, row 3 white again.
    style.rowFills = { Qt::white, QColor(0xF7, 0xF7, 0xF7) };
    section.body.push_back(Table::fromTextArray({ "Invoice", "Customer", "Amount" }, data, style, options));
    document.addMultiPage(std::move(section));
    return document;
}

// Encodes a picture of one colour in memory. PNG loses nothing, so a test can expect just this
// colour back. The buffer writes straight into the byte array and must be opened first, or there
// is nowhere for the picture to go.
QByteArray pngBytes(QColor color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Encodes any picture in the named format. The quality counts for JPEG, and -1 leaves it to Qt's
// default.
QByteArray imageFile(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A logo of flat colours with smooth edges on white, or on nothing.
QImage logoPicture(bool transparent)
{
    QImage image(160, 80, QImage::Format_ARGB32);
    // The fill has to come before painting, since a new QImage starts with undefined pixels. The
    // smooth edges below then blend with white or with nothing, which gives the picture many more
    // colours than the two it is painted with, and in the second case partly transparent pixels.
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x25, 0x63, 0xEB));
    painter.drawRoundedRect(QRectF(6, 6, 70, 68), 12, 12);
    painter.setBrush(QColor(0xC6, 0x28, 0x28));
    painter.drawEllipse(QRectF(86, 12, 56, 56));
    // Painting ends before the picture is returned, so no painter is still active on the data the
    // caller receives.
    painter.end();
    return image;
}

// A picture of smooth shades, as a photograph has.
QImage photoPicture()
{
    QImage image(160, 80, QImage::Format_RGB32);
    // The three channels stay within 0 to 255 at this size. Red runs from 0 to 255 across the
    // width (x = 80 gives 128), green from 60 to 218 down the height, and blue from 255 to 96. A
    // larger picture would need other factors.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 159, 60 + y * 2, 255 - x));
    return image;
}

// Compares channel by channel and ignores alpha. The default of 40 allows for smoothing and JPEG
// loss, but is too wide to tell white from the light grey row fill, which is only 8 away in each
// channel. Such checks pass a smaller tolerance.
bool near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Turns a position in points into a pixel. The scale has to be the one the page was rendered at:
// at 2.0 the point (16.5, 100) is pixel (33, 200).
QColor pixelAt(const QImage& image, QPointF pointInPt, double scale = 2.0)
{
    return image.pixelColor((pointInPt * scale).toPoint());
}

// The own writer names itself the file's producer ("Orvella" in UTF-16).
bool ownWriter(const QByteArray& file)
{
    return file.contains("/Producer <FEFF004F007200760065006C006C0061>");
}

// Dark pixels of a page rendered at 2 px a point within box (in points).
int inkWithin(const QImage& page, const QRectF& box)
{
    int ink = 0;
    const QRect pixels = QRectF(box.topLeft() * 2, box.size() * 2).toAlignedRect().intersected(page.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

// Lines of text in several faces, each alone, in a table cell beside a number, and after a
// label in a span of another colour.
Document mixedLinesDocument(const QStringList& lines)
{
    const FontSet fonts = FontSet::load();
    const TextStyle regular = fonts.style(fonts.face(FontRole::Regular), 12);
    Document document;
    MultiPage section;
    section.format = PageFormat::a4().withMargins(EdgeInsets::all(40));
    for (const QString& line : lines)
        section.body.push_back(make<Text>(line, regular));
    std::vector<TableRow> rows;
    // Eight rows of plain names follow the given lines. With six lines the table has 14 rows: the
    // first is numbered 1 with the amount 10.50, the last is 14 with 23.50 and the name "Walk-in
    // Customer 13". Tests rebuild these numbers to find a whole row in the text, so both offsets
    // must stay in step with them.
    for (int i = 0; i < lines.size() + 8; ++i) {
        TableRow row;
        // The lines between rows of plain names, as in a report.
        const QString name = i < lines.size() ? lines.at(i) : QStringLiteral("Walk-in Customer %1").arg(i);
        row.cells = childList(make<Text>(QString::number(i + 1), regular), make<Text>(name, regular),
                              make<Text>(QStringLiteral("%1.50").arg(i + 10), regular, TextAlign::Right));
        rows.push_back(std::move(row));
    }
    Table::Options options;
    options.columnWidths = { TableColumnWidth::fixed(40), TableColumnWidth::flex(1), TableColumnWidth::fixed(80) };
    options.border = TableBorder::all(QColor(0xD9, 0xD9, 0xD9), 1);
    options.cellPadding = EdgeInsets::all(4);
    section.body.push_back(make<Table>(std::move(rows), options));
    // The label and the line are separate spans of one paragraph, so a change of colour falls
    // inside a line that must still read as one.
    for (const QString& line : lines)
        section.body.push_back(make<RichText>(std::vector<TextSpan> { { QStringLiteral("Name: "), regular },
                                                                    { line, regular.withColor(QColor(0x15, 0x65, 0xC0)) } }));
    document.addMultiPage(std::move(section));
    return document;
}

// The lines of a page's text as QtPdf reads them, blanks at their ends dropped.
QStringList pageLines(PdfReader& pdf, int page)
{
    QStringList lines = pdf.text(page).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and those with a _data twin once
// for each of its rows. A new test whose text needs the CJK face therefore belongs below
// cjkNamesComeBackFromThePdf(), which first checks that nothing has loaded that face.
class TestPdfEngine final : public QObject
{
    Q_OBJECT

private slots:
    void pageFormats_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("US Letter") << PageFormat::letter().width << PageFormat::letter().height;
        QTest::newRow("A4") << PageFormat::a4().width << PageFormat::a4().height;
        QTest::newRow("80 x 40 mm label") << PageFormat::millimetres(80, 40).width << PageFormat::millimetres(80, 40).height;
    }
    void pageFormats()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        Document document;
        // The page is given bare numbers through custom(), so even the Letter and A4 rows test
        // that any size reaches the file unchanged.
        document.addPage(Page { PageFormat::custom(width, height), EdgeInsets {},
                                [](const PageContext&) { return Align::center(make<Text>("Label")); } });
        PdfReader pdf(document.save());
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pageCount(), 1);
        // Sizes are compared in hundredths of a point, since they pass through decimal text in the
        // file and need not come back as the same double.
        QCOMPARE(qRound(pdf.pageSize(0).width() * 100), qRound(width * 100));
        QCOMPARE(qRound(pdf.pageSize(0).height() * 100), qRound(height * 100));
        QVERIFY(pdf.text(0).contains("Label"));
        // Other tests write the height of a Letter page as a plain 792, so the format itself is
        // pinned here: 8.5 x 11 inches at 72 points an inch.
        QCOMPARE(qRound(PageFormat::letter().width), 612);
        QCOMPARE(qRound(PageFormat::letter().height), 792);
    }

    void longTableRepeatsItsHeaderOnEveryPage()
    {
        Document document = reportDocument(300);
        PdfReader pdf(document.save());
        QVERIFY(pdf.ok());
        const int pages = pdf.pageCount();
        // The document knows its page count only after save(), which is why the reader comes
        // first.
        QCOMPARE(pages, document.pageCount());
        QVERIFY2(pages >= 12 && pages <= 20, qPrintable(QString::number(pages)));

        // The next row to be found, carried from page to page. Each page must open with it, and
        // the inner loop then moves it past the rows shown there. If page 1 ends with row 18, page
        // 2 has to begin with row 19, so a lost row fails at once.
        int nextRow = 1;
        for (int p = 0; p < pages; ++p) {
            const QString text = pdf.text(p);
            QCOMPARE(text.count("Invoice"), 1);
            QCOMPARE(text.count("Sales Report"), 1);
            QVERIFY2(text.contains(QStringLiteral("Page-%1 of %2").arg(p + 1).arg(pages)), qPrintable(text.right(60)));
            // The rows follow each other across pages, each exactly once, below the header row.
            const QRectF header = pdf.boundsOf(p, "Invoice");
            const QRectF first = pdf.boundsOf(p, QStringLiteral("Row %1 Party").arg(nextRow));
            QVERIFY2(!first.isNull(), qPrintable(QStringLiteral("row %1 not on page %2").arg(nextRow).arg(p + 1)));
            QVERIFY(first.top() > header.bottom());
            // The bound of 300 ends the loop on the last page. The counter then stands at 301, a
            // row that does not exist, which is what the final comparison expects.
            while (nextRow <= 300 && text.contains(QStringLiteral("Row %1 Party").arg(nextRow)))
                ++nextRow;
            QVERIFY(!text.contains(QStringLiteral("Row %1 Party").arg(nextRow)));
            // Nothing of the footer is hidden under the last row.
            const QRectF footer = pdf.boundsOf(p, QStringLiteral("Page-%1 ").arg(p + 1));
            const QRectF last = pdf.boundsOf(p, QStringLiteral("Row %1 Party").arg(nextRow - 1));
            QVERIFY(last.bottom() <= footer.top());
        }
        QCOMPARE(nextRow, 301);
    }

    void renderedPageShowsHeaderFillGridAndAlternatingRows()
    {
        Document document = reportDocument(40);
        PdfReader pdf(document.save());
        const QImage page = pdf.render(0);
        // The picture is left in the temporary directory for a look by eye, and failing to write
        // it fails the test.
        QVERIFY(page.save("/tmp/orvella-docs-report-page1.png"));
        const QRectF header = pdf.boundsOf(0, "Invoice");
        // The blank after the number keeps the search from settling on row 10 or row 20.
        const QRectF row1 = pdf.boundsOf(0, "Row 1 ");
        const QRectF row2 = pdf.boundsOf(0, "Row 2 ");
        QVERIFY(!header.isNull() && !row1.isNull() && !row2.isNull());
        // Just left of the header text: the red fill; of row 2: the light grey fill.
        QVERIFY(near(pixelAt(page, { header.left() - 4, header.center().y() }), kHeaderRed));
        // The probe lies 4 pt left of the text, inside the cell padding of 8 pt, so it meets the
        // fill and neither a glyph nor the grid. A tolerance of 6 is enough to refuse the grey of
        // the next row, which is 8 away from white.
        QVERIFY(near(pixelAt(page, { row1.left() - 4, row1.center().y() }), Qt::white, 6));
        const QColor grey = pixelAt(page, { row2.left() - 4, row2.center().y() });
        QVERIFY2(near(grey, QColor(0xF7, 0xF7, 0xF7), 4) && grey != QColor(Qt::white), qPrintable(grey.name()));
        // The left outer grid line runs at x = 16 pt.
        QVERIFY(near(pixelAt(page, { 16.5, row1.center().y() }), kGrid, 30));
    }

    void blocksMoveWholeAndTallColumnsContinue()
    {
        // The body of a Letter page with margins of 36 is 720 pt high. The blocks of 500 and 300
        // pt need 800 together, so the second moves to page 2 as a whole and leaves 420 pt there.
        // The column of 80 lines may be divided, so it starts in that space and runs on to page 4.
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(36));
        section.body.push_back(make<SizedBox>(std::nullopt, 500.0, make<Text>("First block")));
        section.body.push_back(make<SizedBox>(std::nullopt, 300.0, make<Text>("Second block")));
        WidgetList lines;
        for (int i = 1; i <= 80; ++i)
            lines.push_back(make<Text>(QStringLiteral("Tall line %1").arg(i, 3, 10, QLatin1Char('0'))));
        section.body.push_back(make<Column>(std::move(lines), MainAxisAlignment::Start, CrossAxisAlignment::Start));
        section.body.push_back(make<Text>("After the tall block"));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QCOMPARE(pdf.pageCount(), 4);
        QVERIFY(pdf.text(0).contains("First block"));
        QVERIFY(!pdf.text(0).contains("Second block"));
        QVERIFY(pdf.text(1).contains("Second block"));
        // The moved block starts right at the top of the body.
        QVERIFY(qAbs(pdf.boundsOf(1, "Second block").top() - 36) < 6);
        // The tall column goes on under the second block and on the next page: every line once,
        // each inside the body of its page.
        QVERIFY(pdf.text(1).contains("Tall line 001"));
        // Counts the lines across pages from the second page on. Each must end by 792 - 36 = 756
        // pt, the lower edge of the body, with 1 pt to spare for rounding.
        int next = 1;
        for (int p = 1; p < pdf.pageCount(); ++p) {
            const QString text = pdf.text(p);
            const auto line = [](int n) { return QStringLiteral("Tall line %1").arg(n, 3, 10, QLatin1Char('0')); };
            while (next <= 80 && text.contains(line(next))) {
                QVERIFY(pdf.boundsOf(p, line(next)).bottom() <= 792 - 36 + 1);
                ++next;
            }
        }
        QCOMPARE(next, 81);
        // The text after the column follows its last line directly, so a divided block leaves no
        // gap or new page behind it.
        QVERIFY(pdf.text(3).contains("Tall line 080\nAfter the tall block"));
    }

    // An invoice body: a column of a title, a 300-row table and a closing line, inside a box
    // inside a padding. The table continues over the pages with its header on top of each.
    void paddedColumnNestedTableContinuesWithItsHeader()
    {
        Document document;
        MultiPage section;
        section.format = PageFormat::letter();
        // With no page margins the paddings inside header, footer and body make all the space at
        // the edges.
        section.margin = EdgeInsets {};
        section.header = [](const PageContext&) {
            return make<Padding>(EdgeInsets::all(20), make<Text>("INVOICE HEADER", TextStyle {}.withSize(18).withBold()));
        };
        section.footer = [](const PageContext& page) {
            return make<Padding>(EdgeInsets::all(10), make<Text>(QStringLiteral("Footer of page %1").arg(page.pageNumber)));
        };
        std::vector<QStringList> data;
        for (int i = 1; i <= 300; ++i)
            data.push_back({ QString::number(i), QStringLiteral("Product %1 name").arg(i), QString::number(i * 3) });
        Table::Options options;
        options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(2) };
        options.border = TableBorder::all(kGrid, 1);
        options.cellPadding = EdgeInsets::all(8);
        Table::TextTableStyle style;
        style.headerStyle = TextStyle {}.withBold();
        BoxStyle frame;
        frame.border = Border::all(Qt::black, 1);
        frame.padding = EdgeInsets::all(4);
        // To break the table, the break has to pass through the padding, the box and the column
        // around it. Each of them must carry on with the rest on the next page, and the table must
        // put its header row on top again.
        section.body.push_back(make<Padding>(
            EdgeInsets::only(20, 0, 20, 20),
            make<Box>(frame, make<Column>(childList(make<Text>("Items sold"),
                                                    Table::fromTextArray({ "SL", "Item", "Total Price" }, data, style, options),
                                                    make<Text>("Thank you for your purchase")),
                                          MainAxisAlignment::Start, CrossAxisAlignment::Stretch))));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= 10, qPrintable(QString::number(pages)));
        QVERIFY(pdf.render(1).save("/tmp/orvella-docs-nested-table-page2.png"));
        // Works as in the test of the long table: the row expected next must open each page, below
        // the repeated header, and each row found must end above the footer. The word after the
        // number keeps "Product 1 name" from matching product 10.
        int next = 1;
        for (int p = 0; p < pages; ++p) {
            const QString text = pdf.text(p);
            QCOMPARE(text.count("INVOICE HEADER"), 1);
            QCOMPARE(text.count("Total Price"), 1); // the header row, repeated on every page
            const QRectF header = pdf.boundsOf(p, "Total Price");
            const QRectF footer = pdf.boundsOf(p, QStringLiteral("Footer of page %1").arg(p + 1));
            QVERIFY(!footer.isNull());
            const QRectF first = pdf.boundsOf(p, QStringLiteral("Product %1 name").arg(next));
            QVERIFY2(!first.isNull(), qPrintable(QStringLiteral("row %1 not on page %2").arg(next).arg(p + 1)));
            QVERIFY(first.top() > header.bottom());
            while (next <= 300 && text.contains(QStringLiteral("Product %1 name").arg(next))) {
                QVERIFY(pdf.boundsOf(p, QStringLiteral("Product %1 name").arg(next)).bottom() < footer.top());
                ++next;
            }
            QVERIFY(!text.contains(QStringLiteral("Product %1 name").arg(next)));
        }
        QCOMPARE(next, 301);
        QVERIFY(pdf.text(0).contains("Items sold"));
        QVERIFY(pdf.text(pages - 1).contains("Thank you for your purchase"));
        // The frame is cut where the box breaks: its top edge only on the first page.
        const QImage second = pdf.render(1, 1.0);
        const QRectF row = pdf.boundsOf(1, "Total Price");
        int darkAbove = 0;
        // At 1 pixel a point this reads the column x = 300 from 14 to 3 pixels above the header
        // text, where the top edge of the frame would lie. Only lightness below 100 counts, so the
        // black frame would show while the light grey grid line of the table does not.
        for (int y = int(row.top()) - 14; y < int(row.top()) - 2; ++y)
            darkAbove += second.pixelColor(300, y).lightness() < 100 ? 1 : 0;
        QCOMPARE(darkAbove, 0);
    }

    void longParagraphSplitsBetweenLines()
    {
        // The words are numbered, so the text read back shows not only that a word is missing but
        // also whether one is repeated or out of order.
        QStringList words;
        for (int i = 1; i <= 1500; ++i)
            words << QStringLiteral("w%1").arg(i);
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        section.body.push_back(make<Padding>(EdgeInsets::all(10), make<Text>(words.join(' '), TextStyle {}.withSize(12))));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QVERIFY(pdf.pageCount() >= 2);
        QString all;
        for (int p = 0; p < pdf.pageCount(); ++p) {
            const QString text = pdf.text(p);
            // The blank keeps the last word of a page apart from the first of the next. Without it
            // "w700" and "w701" would join into one word and the comparison of the lists would
            // fail.
            all += text + QLatin1Char(' ');
            // No line is drawn below the page's bottom margin.
            const QString last = text.trimmed().split(QRegularExpression("\\s+")).last();
            QVERIFY(pdf.boundsOf(p, last).bottom() <= 792 - 40 + 1);
        }
        const QStringList read = all.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        QCOMPARE(read, words);
    }

    // A table row taller than a page splits between the lines of its long cell, as a long
    // paragraph does: the words all there, in order, each once, none below a page's body; the
    // header row on top of every page; the cells beside the long one on its first part.
    void tableRowTallerThanAPageSplitsBetweenLines_data()
    {
        QTest::addColumn<bool>("plainTexts");
        QTest::addColumn<int>("rowsBefore");
        QTest::newRow("a row of texts, first in its table") << true << 0;
        QTest::newRow("a row of texts after short rows") << true << 5;
        QTest::newRow("a row of elements after short rows") << false << 5;
    }
    void tableRowTallerThanAPageSplitsBetweenLines()
    {
        QFETCH(bool, plainTexts);
        QFETCH(int, rowsBefore);
        QStringList words;
        // The condition joins the words anew on each pass, so the list ends with the word that
        // brings the text to 10000 characters or more. That is more than a narrow column can hold
        // on one page.
        for (int i = 1; words.join(' ').size() < 10000; ++i)
            words << QStringLiteral("w%1").arg(i);
        const QString longText = words.join(' ');
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        section.footer = [](const PageContext& page) {
            return make<Text>(QStringLiteral("Footer %1").arg(page.pageNumber));
        };
        Table::Options options;
        options.border = TableBorder::all(kGrid, 1);
        options.cellPadding = EdgeInsets::all(4);
        options.columnWidths
            = { TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(1) };
        std::vector<QStringList> data;
        // With no rows before it, the long row follows the header directly. With five it has to
        // start in what is left of a page already in use.
        for (int i = 1; i <= rowsBefore; ++i)
            data.push_back(
                { QStringLiteral("Short %1").arg(i), QStringLiteral("short"), QStringLiteral("1") });
        data.push_back({ QStringLiteral("Beside"), longText, QStringLiteral("Amount") });
        data.push_back({ QStringLiteral("After row"), QStringLiteral("closing"), QStringLiteral("2") });
        // The same content goes through both ways of building a table. fromTextArray() makes its
        // own header row, while a table of elements repeats its header only where the row asks for
        // it.
        if (plainTexts) {
            section.body.push_back(Table::fromTextArray({ "Name", "Note", "Total" }, data, {}, options));
        } else {
            std::vector<TableRow> rows;
            TableRow header;
            header.repeat = true;
            header.cells = childList(make<Text>("Name"), make<Text>("Note"), make<Text>("Total"));
            rows.push_back(std::move(header));
            for (const QStringList& texts : data) {
                TableRow row;
                for (const QString& text : texts)
                    row.cells.push_back(make<Text>(text));
                rows.push_back(std::move(row));
            }
            section.body.push_back(make<Table>(std::move(rows), options));
        }
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QVERIFY(pdf.ok());
        QVERIFY2(pdf.pageCount() >= 3, qPrintable(QString::number(pdf.pageCount())));
        QStringList read;
        for (int p = 0; p < pdf.pageCount(); ++p) {
            const QString text = pdf.text(p);
            // "Total" stands only in the header row, so finding it once on a page means that the
            // header is there and not doubled.
            QCOMPARE(text.count("Total"), 1);
            const QRectF footer = pdf.boundsOf(p, QStringLiteral("Footer %1").arg(p + 1));
            QVERIFY(!footer.isNull());
            for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
                // Only the words of the long cell begin with a small w. The other cells, the
                // header and the footer have no such word, so this leaves just the text that must
                // come back in order.
                if (!word.startsWith('w'))
                    continue;
                read << word;
                QVERIFY2(pdf.boundsOf(p, word).bottom() <= footer.top() + 1, qPrintable(word));
            }
        }
        QCOMPARE(read, words);
        // The long row starts right under the short rows, as a long paragraph would.
        QVERIFY(pdf.text(0).contains("w1 "));
        QVERIFY(pdf.text(0).contains("Beside") && pdf.text(0).contains("Amount"));
        // The blank in "w1 " keeps the search from meeting "w10". Tops less than 3 pt apart show
        // that the neighbouring cells start on the same line as the long one.
        QVERIFY(std::abs(pdf.boundsOf(0, "Beside").top() - pdf.boundsOf(0, "w1 ").top()) < 3);
        for (int p = 1; p < pdf.pageCount(); ++p)
            QVERIFY(!pdf.text(p).contains("Beside") && !pdf.text(p).contains("Amount"));
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains("After row"));
    }

    void blockThatCannotFitIsAnError_data()
    {
        // The kind picks the block below: 0 is the tall box and any other value the row.
        QTest::addColumn<int>("kind");
        QTest::newRow("a box taller than a page") << 0;
        QTest::newRow("a row holding a long text") << 2;
    }
    void blockThatCannotFitIsAnError()
    {
        QFETCH(int, kind);
        QStringList words;
        for (int i = 0; i < 2000; ++i)
            words << QStringLiteral("word");
        Document document;
        MultiPage section;
        // The body is 712 pt high, so a box of 900 does not fit even on an empty page, and moving
        // it on would never end. The text of 2000 words could be divided by itself or in a table
        // row, but inside a Row it cannot. The short text before it means that the page is already
        // in use when the block is reached.
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        section.body.push_back(make<Text>("Before"));
        if (kind == 0) {
            section.body.push_back(make<SizedBox>(std::nullopt, 900.0, make<Text>("Tall")));
        } else {
            section.body.push_back(make<Row>(childList(make<Text>("Label"), make<Expanded>(make<Text>(words.join(' '))))));
        }
        document.addMultiPage(std::move(section));
        // QFAIL returns from the test, so it is reached only if save() succeeds. Checking the
        // message as well keeps another DocumentError from passing for this one.
        try {
            document.save();
            QFAIL("the block was laid out");
        } catch (const DocumentError& e) {
            QVERIFY2(e.message().contains("does not fit on a page"), qPrintable(e.message()));
        }
    }

    void keepTogetherTableMovesWhole()
    {
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(36));
        // Of the 720 pt body this leaves 120. The table has nine rows with its header, and their
        // cell padding alone takes 9 x 16 = 144 pt, so it cannot fit whatever the font's height.
        // Kept together, it has to leave the space empty and start on page 2.
        section.body.push_back(make<SizedBox>(std::nullopt, 600.0, make<Text>("Intro")));
        std::vector<QStringList> data;
        for (int i = 1; i <= 8; ++i)
            data.push_back({ QStringLiteral("Item %1").arg(i) });
        Table::Options keep;
        keep.keepTogether = true;
        keep.cellPadding = EdgeInsets::all(8);
        section.body.push_back(Table::fromTextArray({ "Items" }, data, {}, keep));
        Table::Options flowing;
        flowing.cellPadding = EdgeInsets::all(8);
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QCOMPARE(pdf.pageCount(), 2);
        QVERIFY(!pdf.text(0).contains("Item 1"));
        QVERIFY(pdf.text(1).contains("Item 1\n") && pdf.text(1).contains("Item 8"));
        QCOMPARE(pdf.text(1).count("Items"), 1);
    }

    void textWrapsAlignsAndStopsAtMaxLines()
    {
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(50));
        const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
        auto wrapped = std::make_unique<Text>(words, TextStyle {}.withSize(12));
        // The element is moved into the section and from there into the document, which owns it
        // from then on. The plain pointer stays usable while the document lives, and its line
        // count has a meaning only after save() has laid it out.
        Text* wrappedPtr = wrapped.get();
        section.body.push_back(make<SizedBox>(120.0, std::nullopt, std::move(wrapped)));
        // One more word at the end marks the part that is cut: "omega" stands in this text alone,
        // so finding it on the page would mean that the limit of two lines was ignored.
        auto limited = std::make_unique<Text>(words + " omega", TextStyle {}.withSize(12), TextAlign::Left, 2);
        Text* limitedPtr = limited.get();
        section.body.push_back(SizedBox::gap(20));
        section.body.push_back(make<SizedBox>(120.0, std::nullopt, std::move(limited)));
        section.body.push_back(SizedBox::gap(20));
        section.body.push_back(make<SizedBox>(300.0, std::nullopt, make<Text>("RIGHTSIDE", TextStyle {}, TextAlign::Right)));
        section.body.push_back(make<SizedBox>(300.0, std::nullopt, make<Text>("CENTRED", TextStyle {}, TextAlign::Center)));
        section.body.push_back(make<Row>(childList(make<Text>("LEFTEND"), make<Spacer>(), make<Text>("RIGHTEND"))));
        // The two parts share the row as 1 to 2. The body is 612 - 100 = 512 pt wide, so the
        // second begins at 50 + 170.67 = 220.67 pt.
        section.body.push_back(make<Row>(childList(make<Expanded>(make<Text>("ONETHIRD"), 1),
                                                  make<Expanded>(make<Text>("TWOTHIRDS"), 2))));
        std::vector<TextSpan> spans { { "Bold part ", TextStyle {}.withBold() }, { "red part", TextStyle {}.withColor(Qt::red) } };
        section.body.push_back(SizedBox::gap(20));
        section.body.push_back(make<RichText>(std::move(spans)));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QVERIFY(wrappedPtr->lineCount() >= 4);
        QCOMPARE(limitedPtr->lineCount(), 2);
        const QString text = pdf.text(0);
        QVERIFY(text.contains("alpha"));
        QVERIFY(text.contains("lambda mu"));
        QVERIFY(!text.contains("omega"));
        // Every wrapped line stays inside the 120 pt box.
        QVERIFY(pdf.boundsOf(0, "lambda").right() <= 50 + 120 + 1);
        // The box of 300 pt begins at the margin of 50, so a text set to the right ends at 350 and
        // a centred one has its middle at 200.
        const QRectF right = pdf.boundsOf(0, "RIGHTSIDE");
        QVERIFY2(qAbs(right.right() - 350) < 3, qPrintable(QString::number(right.right())));
        const QRectF centre = pdf.boundsOf(0, "CENTRED");
        QVERIFY(qAbs(centre.center().x() - 200) < 3);
        // The spacer takes all the width the two texts leave, which pushes the second to the right
        // edge of the body, 612 - 50 = 562.
        QVERIFY(qAbs(pdf.boundsOf(0, "RIGHTEND").right() - 562) < 3);
        QVERIFY(qAbs(pdf.boundsOf(0, "LEFTEND").left() - 50) < 3);
        QVERIFY(qAbs(pdf.boundsOf(0, "TWOTHIRDS").left() - (50 + 512.0 / 3)) < 3);
        QVERIFY(text.contains("Bold part red part"));
    }

    // Space below the last content never starts a page: a trailing gap, a padding's bottom, an
    // empty text. Content does, even one line of it.
    void spaceNeverStartsAPage_data()
    {
        QTest::addColumn<bool>("closingText");
        QTest::addColumn<int>("pages");
        QTest::newRow("only space after the lines") << false << 1;
        QTest::newRow("a closing line after them") << true << 2;
    }
    void spaceNeverStartsAPage()
    {
        QFETCH(bool, closingText);
        QFETCH(int, pages);
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(36));
        section.footer = [](const PageContext&) { return make<Text>("Footer"); };
        // Lines that fill the body to within a few points, then a closing block of space
        // (and text) far taller than what is left, inside the padding of the whole body.
        WidgetList blocks;
        WidgetList lines;
        for (int i = 1; i <= 40; ++i)
            lines.push_back(make<Text>(QStringLiteral("Line %1").arg(i), TextStyle {}.withSize(12)));
        blocks.push_back(make<Column>(std::move(lines)));
        WidgetList closing;
        // The blank space is the same in both rows of the test and only the text between the gaps
        // differs. The second page can therefore come from nothing but the closing line.
        closing.push_back(SizedBox::gap(40));
        closing.push_back(make<Text>(closingText ? QStringLiteral("Closing") : QString()));
        closing.push_back(SizedBox::gap(40));
        blocks.push_back(make<Column>(std::move(closing)));
        // The padding of 60 pt below, and the gap of 100 after it, both reach past the end of the
        // page. Each must be dropped there and not carried over.
        section.body.push_back(make<Padding>(EdgeInsets::only(0, 0, 0, 60), make<Column>(std::move(blocks))));
        section.body.push_back(SizedBox::gap(100));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QCOMPARE(pdf.pageCount(), pages);
        QVERIFY(pdf.text(0).contains("Line 40"));
        if (closingText)
            QVERIFY(pdf.text(1).contains("Closing"));
    }

    // A text held to a number of lines ends the last one with "…" where it was cut, also where
    // the cut falls at a line break of the text itself.
    void textCutAtItsLinesIsElided_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("wraps past two lines") << "alpha beta gamma delta epsilon zeta eta theta iota kappa" << true;
        // Each of these words is far narrower than the box, so the cut comes from the line breaks
        // in the text and not from wrapping.
        QTest::newRow("three lines of its own") << "one\ntwo\nthree" << true;
        QTest::newRow("fits") << "alpha beta" << false;
    }
    void textCutAtItsLinesIsElided()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(50));
        auto limited = std::make_unique<Text>(text, TextStyle {}.withSize(12));
        // The limit is set after construction here, where the wrapping test passes it to the
        // constructor.
        limited->setMaxLines(2);
        Text* limitedPtr = limited.get();
        section.body.push_back(make<SizedBox>(120.0, std::nullopt, std::move(limited)));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QCOMPARE(limitedPtr->isCut(), cut);
        QVERIFY(limitedPtr->lineCount() <= 2);
        const QString shown = pdf.text(0);
        // U+2026 is the ellipsis. It has to be there when the text was cut and absent when it
        // fits, so the test works in both directions.
        QCOMPARE(shown.contains(QChar(0x2026)), cut);
        QVERIFY(shown.startsWith(text.left(3)));
        if (!cut)
            QCOMPARE(shown.trimmed(), text);
    }

    // A narrow column breaks its text at blanks; only a word wider than the column by itself
    // is broken inside, and its pieces keep lines of their own.
    void narrowColumnBreaksAtBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        // Bold 10 pt: "Running" is 42.2 pt wide (the cashflow report's column holds 42), "Cash"
        // 23.9; regular: "INV-1203" 43.1, "INV-120" 37.3, "3 Paid" 28.7.
        QTest::newRow("two words that fit alone") << "Running Cash" << true << 50.0 << QStringList { "Running", "Cash" };
        // "Running" is 0.2 pt too wide and loses its last letter to the next line. "Cash" would
        // have room beside that "g", yet starts a line of its own, so the broken piece is not read
        // as part of the next word.
        QTest::newRow("a word wider than the column") << "Running Cash" << true << 42.0 << QStringList { "Runnin", "g", "Cash" };
        QTest::newRow("a code that fits") << "INV-1203" << false << 43.5 << QStringList { "INV-1203" };
        // The code needs 43.1 pt and has 40, so it breaks after "INV-120" at 37.3. "3 Paid" would
        // fit at 28.7, but here too the rest of a broken word stays alone.
        QTest::newRow("a code wider than the column") << "INV-1203 Paid" << false << 40.0 << QStringList { "INV-120", "3", "Paid" };
        QTest::newRow("a code over three lines") << "INV-1203" << false << 20.0 << QStringList { "INV", "-12", "03" };
        // After the pieces of the long word lines fill up as usual again, so "Cd" and "Ef" share
        // one.
        QTest::newRow("words after a long one") << "Ab Supercalifragilistic Cd Ef" << false << 60.0
                                                << QStringList { "Ab", "Supercalifra", "gilistic", "Cd Ef" };
    }
    void narrowColumnBreaksAtBlanks()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        const FontSet fonts = FontSet::load();
        const TextStyle style = fonts.style(fonts.face(bold ? FontRole::Medium : FontRole::Regular), 10, bold);
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        section.body.push_back(make<SizedBox>(width, std::nullopt, make<Text>(text, style)));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        const QStringList shown = pdf.text(0).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(shown == lines, qPrintable(shown.join(u'|')));
        // Half a point is allowed because the bounds come from the glyphs read back and not from
        // the widths the layout worked with.
        for (const QString& line : shown)
            QVERIFY2(pdf.boundsOf(0, line).width() <= width + 0.5, qPrintable(line));
    }

    void tableColumnWidthsFlexAndIntrinsic()
    {
        LayoutContext context;
        QImage device(10, 10, QImage::Format_ARGB32);
        // A font's size in pixels follows from the device's resolution. At 72 dots an inch a pixel
        // is a point, so the widths below can be given in points.
        device.setDotsPerMeterX(2835); // 72 dpi
        device.setDotsPerMeterY(2835);
        context.device = &device;
        context.defaultStyle.fontSize = 10;
        std::vector<TableRow> rows;
        TableRow row;
        row.cells = childList(make<Text>("a"), make<Text>("b"), make<Text>("wide content"), make<Text>("c"));
        rows.push_back(std::move(row));
        Table::Options options;
        // The fixed column gets its 50 pt and the intrinsic one its text plus 16 pt of padding.
        // The flexible ones divide the rest as 1 to 3: if the intrinsic column took 70, there
        // would be 380 left, which gives 95 and 285.
        options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::intrinsic(),
                                 TableColumnWidth::fixed(50) };
        options.cellPadding = EdgeInsets::all(8);
        Table table(std::move(rows), options);
        // The table is laid out directly, without a document around it, so the context must bring
        // the device and the default font size itself. The height is unbounded, so nothing forces
        // a break.
        const QSizeF size = table.layout(context, Constraints { 0, 500, 0, kInfinity });
        const auto& widths = table.columnWidthsLaidOut();
        QCOMPARE(size.width(), 500.0);
        QCOMPARE(widths[3], 50.0);
        QVERIFY(widths[2] > 16 && widths[2] < 120);
        // Both sides are in hundredths of a point, the left one being the second column and the
        // right one three times the first.
        QCOMPARE(qRound(widths[1] * 100), qRound(widths[0] * 300));
        QCOMPARE(qRound(widths[0] + widths[1] + widths[2] + widths[3]), 500);
        // A flex of 0 leaves a column no width.
        std::vector<TableRow> zeroRows;
        TableRow zero;
        zero.cells = childList(make<Text>("x"), make<Text>("y"));
        zeroRows.push_back(std::move(zero));
        Table::Options zeroOptions;
        // All the flexible width goes to the second column. The shares add up to 1, so the zero
        // does no harm to the division.
        zeroOptions.columnWidths = { TableColumnWidth::flex(0), TableColumnWidth::flex(1) };
        Table zeroTable(std::move(zeroRows), zeroOptions);
        zeroTable.layout(context, Constraints { 0, 300, 0, kInfinity });
        QCOMPARE(zeroTable.columnWidthsLaidOut()[0], 0.0);
        QCOMPARE(zeroTable.columnWidthsLaidOut()[1], 300.0);
    }

    void scriptsAreEmbeddedAsText()
    {
        const FontSet fonts = FontSet::load();
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        section.body.push_back(make<Text>(QStringLiteral("আমার বাংলা"), fonts.style(fonts.face(FontRole::Bengali), 14)));
        section.body.push_back(make<Text>(QStringLiteral("مرحبا بالعالم"), fonts.style(fonts.face(FontRole::Arabic), 14)));
        section.body.push_back(make<Text>(QStringLiteral("नमस्ते"), fonts.style(fonts.face(FontRole::Devanagari), 14)));
        section.body.push_back(make<Text>(QStringLiteral("Latin Didot"), fonts.style(fonts.face(FontRole::Latin), 14)));
        section.body.push_back(make<Text>(QStringLiteral("Medium Label"), fonts.style(fonts.face(FontRole::Medium), 14)));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        const QString text = pdf.text(0);
        // The words are looked for one by one, so the test does not depend on how the reader gives
        // back the blank between them, nor on the order of words in right-to-left text.
        QVERIFY2(text.contains(QStringLiteral("আমার")) && text.contains(QStringLiteral("বাংলা")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("مرحبا")) && text.contains(QStringLiteral("بالعالم")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("नम")));
        QVERIFY(text.contains("Latin Didot"));
        QVERIFY(text.contains("Medium Label"));
        QVERIFY(pdf.render(0).save("/tmp/orvella-docs-scripts.png"));
        // The roles choose their faces.
        QCOMPARE(fonts.fontForLanguage("bn"), fonts.face(FontRole::Bengali));
        QCOMPARE(fonts.fontForLanguage("de", true), fonts.face(FontRole::Medium));
        QCOMPARE(fonts.fontForLanguage("en"), fonts.face(FontRole::Regular));
        QCOMPARE(fonts.fontForScript("fr"), fonts.face(FontRole::Latin));
        QCOMPARE(fonts.fontForScript("en"), fonts.face(FontRole::Regular));
    }

    // Chinese, Japanese and Korean names come back from the PDF's text, in a plain style, a
    // table cell and a span beside Latin text; their face is loaded only once a text needs it.
    void cjkNamesComeBackFromThePdf()
    {
        const FontSet fonts = FontSet::load();
        // A document in Latin letters is saved first to show that it leaves the large face alone.
        // The flag belongs to the process and is not reset here, so this holds only while no
        // earlier test has used such text.
        Document latin;
        MultiPage plain;
        plain.body.push_back(make<Text>(QStringLiteral("Basmati Rice"), fonts.style(fonts.face(FontRole::Regular), 14)));
        latin.addMultiPage(std::move(plain));
        QVERIFY(!latin.save().isEmpty());
        QVERIFY(!FontSet::isCjkFaceLoaded()); // no document so far needed it

        const QStringList names { QStringLiteral("王小明 茶叶"), QStringLiteral("山田太郎 せんべい"),
                                  QStringLiteral("김민수 라면") };
        Document document;
        MultiPage section;
        section.format = PageFormat::a4().withMargins(EdgeInsets::all(40));
        // The style asks for the regular face, which these names go beyond, so their glyphs have
        // to come from the face loaded on demand.
        for (const QString& name : names)
            section.body.push_back(make<Text>(name, fonts.style(fonts.face(FontRole::Regular), 14)));
        std::vector<TableRow> rows;
        TableRow row;
        row.cells = childList(make<Text>(QStringLiteral("카레 Curry")), make<Text>(QStringLiteral("12.00")));
        rows.push_back(std::move(row));
        section.body.push_back(make<Table>(std::move(rows), Table::Options {}));
        // The second span has an empty style, so the face has to be found for a text that names
        // none.
        section.body.push_back(make<RichText>(std::vector<TextSpan> { { QStringLiteral("Item: "), fonts.style(fonts.face(FontRole::Medium)) },
                                                                    { QStringLiteral("緑茶"), {} } }));
        document.addMultiPage(std::move(section));
        const QByteArray bytes = document.save();
        QVERIFY(FontSet::isCjkFaceLoaded());
        PdfReader pdf(bytes);
        // Without blanks and line breaks: the reader sets its own between these glyphs.
        const QString text = pdf.text(0).remove(QRegularExpression(QStringLiteral("\\s")));
        // The names lose their blanks just as the page's text did, or the comparison could not
        // succeed.
        for (const QString& name : names)
            QVERIFY2(text.contains(QString(name).remove(u' ')), qPrintable(name + QStringLiteral(" in ") + text));
        QVERIFY2(text.contains(QStringLiteral("카레Curry")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Item:緑茶")), qPrintable(text));
        // The names of embedded fonts stand uncompressed in the file, so they can be looked for in
        // its bytes. Two faces serve the three languages.
        QVERIFY(bytes.contains("DroidSansFallback"));
        QVERIFY(bytes.contains("NanumGothic"));
        QVERIFY(pdf.render(0).save("/tmp/orvella-docs-cjk.png"));
        // The check concerns CJK characters only: one in a Latin text is enough, while Bengali,
        // Arabic and Devanagari do not count although they too need faces of their own.
        QVERIFY(FontSet::needsCjkFace(QStringLiteral("Rice 米")));
        QVERIFY(!FontSet::needsCjkFace(QStringLiteral("আমার مرحبا नमस्ते")));
    }

    // Emoji past the Basic Multilingual Plane and in it print in outlines from the documents'
    // own monochrome face and leave ink on the page; the system's colour bitmap face is never
    // embedded. The emoji come back from the text layer with the row's other text.
    void emojiPrintAndComeBack_data()
    {
        QTest::addColumn<QString>("emoji");
        // A QString holds this character as a pair of surrogates and U+2615 as a single unit. The
        // rows cover both, since code that goes through a text unit by unit would divide the pair.
        QTest::newRow("party popper (U+1F389)") << QStringLiteral("\U0001F389");
        QTest::newRow("hot beverage (U+2615)") << QStringLiteral("\u2615");
        QTest::newRow("grinning face (U+1F600)") << QStringLiteral("\U0001F600");
        QTest::newRow("snowman (U+2603)") << QStringLiteral("\u2603");
    }
    void emojiPrintAndComeBack()
    {
        QFETCH(QString, emoji);
        const FontSet fonts = FontSet::load();
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        std::vector<TableRow> rows;
        TableRow row;
        // The emoji is set three times, which makes the cell's content wide enough to measure its
        // ink, and stands between two texts that are easy to find.
        row.cells = childList(make<Text>(QStringLiteral("1"), fonts.style(fonts.face(FontRole::Regular), 14)),
                              make<Text>(emoji + emoji + emoji, fonts.style(fonts.face(FontRole::Regular), 14)),
                              make<Text>(QStringLiteral("Party"), fonts.style(fonts.face(FontRole::Regular), 14)));
        rows.push_back(std::move(row));
        section.body.push_back(make<Table>(std::move(rows), Table::Options {}));
        document.addMultiPage(std::move(section));
        const QByteArray bytes = document.save();
        // The names of the faces tell which one drew the emoji: the colour face must be absent
        // from the file and the symbol face present.
        QVERIFY(!bytes.contains("ColorEmoji"));
        QVERIFY(bytes.contains("Symbola"));
        PdfReader pdf(bytes);
        const QString text = pdf.text(0);
        QVERIFY2(text.contains(QStringLiteral("Party")), qPrintable(text));
        QVERIFY2(text.contains(emoji), qPrintable(text));
        // The emoji cell lies between the number and "Party".
        const QRectF one = pdf.boundsOf(0, QStringLiteral("1"));
        const QRectF party = pdf.boundsOf(0, QStringLiteral("Party"));
        // Bounded by the texts on both sides and kept 2 pt away from each, so their glyphs add
        // nothing to the count. The position does not rely on the reader's bounds for the emoji.
        const QRectF box(QPointF(one.right() + 2, party.top()), QPointF(party.left() - 2, party.bottom()));
        QVERIFY(box.width() > 20);
        const QImage page = pdf.render(0);
        int ink = 0;
        const QRect pixels = QRectF(box.topLeft() * 2, box.size() * 2).toAlignedRect().intersected(page.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(ink > 80, qPrintable(QString::number(ink)));
    }

    // A glyph that no face the documents can embed has costs only itself: a face of colour
    // bitmaps (asked for, or the system's fallback for an emoji newer than the symbol face's)
    // is drawn as outlines, or boxes where it has none, and the document stays the own
    // writer's, every other text coming back.
    void faceThatCannotBeEmbeddedCostsOnlyItsGlyphs_data()
    {
        QTest::addColumn<bool>("askForColourFace");
        QTest::addColumn<QString>("emoji");
        // This emoji is one that the symbol face can draw, as the test above shows, so the colour
        // face comes into play only because the style names it.
        QTest::newRow("colour face asked for") << true << QStringLiteral("\U0001F389");
        QTest::newRow("emoji the symbol face lacks")
            << false << QStringLiteral("\U0001F972\U0001FAE0\U0001FABF\U0001FA77");
    }
    void faceThatCannotBeEmbeddedCostsOnlyItsGlyphs()
    {
        QFETCH(bool, askForColourFace);
        QFETCH(QString, emoji);
        const bool colourFace = QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"));
        // The colour face belongs to the system and may be missing. The row that does not ask for
        // it still runs then, since its document has to succeed with or without that face.
        if (askForColourFace && !colourFace)
            QSKIP("no colour emoji face on this machine");
        const FontSet fonts = FontSet::load();
        const TextStyle regular = fonts.style(fonts.face(FontRole::Regular), 14);
        TextStyle emojiStyle = regular;
        if (askForColourFace) {
            emojiStyle.font = FontFace { QStringLiteral("Noto Color Emoji"), QFont::Normal };
            // An empty list leaves this text no other face to turn to, so the symbol face cannot
            // quietly take over.
            emojiStyle.fontFallback = QList<FontFace> {};
        }
        Document document;
        MultiPage section;
        section.body.push_back(make<Text>(QStringLiteral("Party time"), regular));
        std::vector<TableRow> rows;
        TableRow row;
        row.cells = childList(make<Text>(QStringLiteral("Gift"), regular), make<Text>(emoji, emojiStyle),
                              make<Text>(QStringLiteral("wrap"), regular));
        rows.push_back(std::move(row));
        section.body.push_back(make<Table>(std::move(rows), Table::Options {}));
        // The 80 lines after the table run past the first page and end with "Row 79". Finding that
        // on the last page shows that the glyphs near the start did not cost the rest of the
        // document.
        for (int i = 0; i < 80; ++i)
            section.body.push_back(make<Text>(QStringLiteral("Row %1").arg(i), regular));
        document.addMultiPage(std::move(section));
        const QByteArray bytes = document.save();
        QVERIFY(ownWriter(bytes));
        QVERIFY(!bytes.contains("ColorEmoji"));
        PdfReader pdf(bytes);
        QVERIFY(pdf.ok());
        QVERIFY(document.pageCount() > 1);
        QCOMPARE(pdf.pageCount(), document.pageCount());
        const QString text = pdf.text(0);
        QVERIFY2(text.contains(QStringLiteral("Party time")) && text.contains(QStringLiteral("Gift"))
                     && text.contains(QStringLiteral("wrap")),
                 qPrintable(text));
        const QString last = pdf.text(pdf.pageCount() - 1);
        QVERIFY2(last.contains(QStringLiteral("Row 79")), qPrintable(last));
        if (colourFace) {
            // The colour face's glyphs, which have no outlines, print as boxes between the words.
            const QRectF gift = pdf.boundsOf(0, QStringLiteral("Gift"));
            const QRectF wrap = pdf.boundsOf(0, QStringLiteral("wrap"));
            // Taken from the words on either side and made 2 pt taller at top and bottom, as a box
            // drawn for a glyph may be higher than the letters. It is checked only where the
            // colour face exists, since elsewhere the fallback depends on the machine.
            const QRectF between(QPointF(gift.right() + 2, wrap.top() - 2), QPointF(wrap.left() - 2, wrap.bottom() + 2));
            QVERIFY(between.width() > 10);
            QVERIFY2(inkWithin(pdf.render(0), between) > 40, qPrintable(QString::number(inkWithin(pdf.render(0), between))));
        }
    }

    // A face file is embedded once, whatever weights and styles the texts ask of it: the font
    // engine's bold and italic of a face without them are drawn from the same subset.
    void eachFaceFileIsEmbeddedOnce()
    {
        const FontSet fonts = FontSet::load();
        Document document;
        MultiPage section;
        // Two faces, each asked for plain, bold and slanted, make six texts that may need only two
        // font files.
        for (const FontRole role : { FontRole::Latin, FontRole::Bengali }) {
            const QString text = role == FontRole::Latin ? QStringLiteral("Facture 12") : QStringLiteral("টাকা ১২");
            section.body.push_back(make<Text>(text, fonts.style(fonts.face(role), 12)));
            section.body.push_back(make<Text>(text, fonts.style(fonts.face(role), 12, true)));
            TextStyle slanted = fonts.style(fonts.face(role), 12);
            slanted.italic = true;
            section.body.push_back(make<Text>(text, slanted));
        }
        document.addMultiPage(std::move(section));
        const QByteArray bytes = document.save();
        QVERIFY(ownWriter(bytes));
        // Latin-1 turns each byte into one character, so a pattern can search the whole file,
        // compressed parts included.
        const QString file = QString::fromLatin1(bytes);
        // An embedded subset is named by six capital letters, a plus sign and the face's name. A
        // second match would mean that a weight or slant had brought its own copy. The blank at
        // the end keeps longer names out.
        QCOMPARE(file.count(QRegularExpression(QStringLiteral(R"(/FontName /[A-Z]{6}\+GFSDidot-Regular )"))), 1);
        QCOMPARE(file.count(QRegularExpression(QStringLiteral(R"(/FontName /[A-Z]{6}\+NotoSansBengali-Regular )"))), 1);
        PdfReader pdf(bytes);
        // Sharing one font must not cost any text, so all three variants have to come back.
        QCOMPARE(pdf.text(0).count(QStringLiteral("Facture 12")), 3);
        QCOMPARE(pdf.text(0).count(QStringLiteral("টাকা ১২")), 3);
    }

    // A line that mixes faces (Latin with Bengali, Chinese, emoji or Arabic) comes back from QtPdf
    // as it reads, whether alone, in a table cell or in a span: the writer puts its glyphs down
    // in reading order across its faces, a table's cells row by row.
    void mixedFaceLinesComeBackInReadingOrder()
    {
        const QStringList lines { QStringLiteral("Karim করিম (Dhaka)"), QStringLiteral("Tea 500g pack 茶"),
                                  QStringLiteral("Café ok ☕ 🎉"), QStringLiteral("Rice চাল 5kg"),
                                  QStringLiteral("Ali علي Store"), QStringLiteral("नमस्ते Store 7") };
        Document document = mixedLinesDocument(lines);
        const QByteArray bytes = document.save();
        QVERIFY(ownWriter(bytes));
        PdfReader pdf(bytes);
        // Only the first page is read, so the lines, the table and the spans must all fit on it.
        // Further lines in the list would need a look at the following pages too.
        const QStringList read = pageLines(pdf, 0);
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            QVERIFY2(read.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + read.join(u'\n')));
            // A row reads as its cells from left to right with a blank between them: the first is
            // "1 Karim করিম (Dhaka) 10.50". The list is searched for whole lines, so a glyph out
            // of place, or a cell read on a line of its own, fails the check.
            const QString cells = QStringLiteral("%1 %2 %3.50").arg(i + 1).arg(line).arg(i + 10);
            QVERIFY2(read.contains(cells), qPrintable(cells + QStringLiteral(" not in:\n") + read.join(u'\n')));
            QVERIFY2(read.contains(QStringLiteral("Name: ") + line),
                     qPrintable(QStringLiteral("Name: ") + line + QStringLiteral(" not in:\n") + read.join(u'\n')));
        }
    }

    // Conjuncts and vowel signs drawn before their consonants print as the face draws them and
    // come back as typed: a word whose glyphs do not give back its characters one by one
    // carries them as its actual text.
    void conjunctsComeBackAsTyped_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("line");
        // The role travels through the test's table as a number, which Qt Test can store as it is,
        // and is turned back into a FontRole where the style is made.
        QTest::newRow("Bengali") << int(FontRole::Bengali) << QStringLiteral("ক্ষমা স্বাস্থ্য");
        QTest::newRow("Bengali vowel sign before its consonant") << int(FontRole::Bengali) << QStringLiteral("করিম বিক্রেতা");
        QTest::newRow("Devanagari") << int(FontRole::Devanagari) << QStringLiteral("क्षत्रिय");
        QTest::newRow("Devanagari beside Latin") << int(FontRole::Devanagari) << QStringLiteral("Shop क्षत्रिय 12");
    }
    void conjunctsComeBackAsTyped()
    {
        QFETCH(int, role);
        QFETCH(QString, line);
        const FontSet fonts = FontSet::load();
        const TextStyle style = fonts.style(fonts.face(FontRole(role)), 14);
        Document document;
        MultiPage section;
        section.body.push_back(make<Text>(line, style));
        // In a paragraph, its second line.
        section.body.push_back(make<Text>(QStringLiteral("Paid in full on the tenth\n") + line, style));
        std::vector<TableRow> rows;
        TableRow row;
        row.cells = childList(make<Text>(QStringLiteral("1"), style), make<Text>(line, style));
        rows.push_back(std::move(row));
        Table::Options options;
        options.columnWidths = { TableColumnWidth::fixed(40), TableColumnWidth::flex(1) };
        section.body.push_back(make<Table>(std::move(rows), options));
        document.addMultiPage(std::move(section));
        const QByteArray bytes = document.save();
        QVERIFY(ownWriter(bytes));
        PdfReader pdf(bytes);
        const QStringList read = pageLines(pdf, 0);
        // The two matches are the text by itself and the second line of the paragraph. The one in
        // the table does not count, as its line begins with the row's number, and is looked for
        // separately.
        QVERIFY2(read.count(line) >= 2, qPrintable(read.join(u'\n')));
        QVERIFY2(read.contains(QStringLiteral("1 ") + line), qPrintable(read.join(u'\n')));
        // The text is found where it is printed.
        const QRectF box = pdf.boundsOf(0, line);
        QVERIFY(!box.isNull());
        // The bounds come from the text layer and the ink from the rendered glyphs. Ink inside the
        // bounds shows that the two lie in the same place, which the text alone cannot tell.
        QVERIFY2(inkWithin(pdf.render(0), box) > 30, qPrintable(QString::number(inkWithin(pdf.render(0), box))));
    }

    // The same document made in two processes is the same file but for its date; its /ID is
    // made of what it holds.
    void sameDocumentFromTwoProcesses()
    {
        const QStringList lines { QStringLiteral("Karim করিম (Dhaka)"), QStringLiteral("Tea 500g pack 茶"),
                                  QStringLiteral("Café ok ☕ 🎉"), QStringLiteral("ক্ষমা স্বাস্থ্য"),
                                  QStringLiteral("Ali علي 12"), QStringLiteral("क्षत्रिय Store") };
        // The test starts its own program twice, and this variable tells the child where to write.
        // Without it the process is the parent, which compares the files.
        const QString target = qEnvironmentVariable("ORVELLA_WRITE_DOCUMENT_TO");
        if (!target.isEmpty()) {
            // The process the test starts: it writes the document and ends.
            QFile out(target);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(mixedLinesDocument(lines).save());
            return;
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray files[2];
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Qt gives every process its own random hash seed unless this variable fixes it. With
            // it removed, output that follows the order of a hash would differ between the two
            // files and be noticed.
            environment.remove(QStringLiteral("QT_HASH_SEED"));
            environment.insert(QStringLiteral("ORVELLA_WRITE_DOCUMENT_TO"), dir.filePath(QString::number(i)));
            QProcess child;
            child.setProcessEnvironment(environment);
            // The name of the slot as argument keeps the child to this one test. Since the
            // variable is set for it, the child takes the short way above and starts no further
            // process.
            child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("sameDocumentFromTwoProcesses") });
            // The file is read only after the child has ended, or it might be incomplete. A child
            // that fails has its output shown as the reason.
            QVERIFY(child.waitForFinished(120000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     child.readAllStandardOutput().constData());
            QFile file(dir.filePath(QString::number(i)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            files[i] = file.readAll();
            QVERIFY(ownWriter(files[i]));
            // The /ID is two strings of 16 bytes each in hexadecimal. It stays in the comparison
            // below, so it may not depend on the time or on chance.
            QVERIFY(QRegularExpression(QStringLiteral(R"(/ID \[<[0-9A-F]{32}> <[0-9A-F]{32}>\])"))
                        .match(QString::fromLatin1(files[i]))
                        .hasMatch());
        }
        // Only the date is taken out of both texts, so two files made in different seconds can
        // still match. Its length is fixed, so later offsets within the file are not shifted by
        // it.
        const QRegularExpression date(QStringLiteral(R"(/CreationDate \(D:\d{14}Z\))"));
        const QString a = QString::fromLatin1(files[0]).replace(date, QString());
        const QString b = QString::fromLatin1(files[1]).replace(date, QString());
        QVERIFY(a.size() > 1000);
        if (a != b) {
            // Finds the first place where the texts differ and shows 120 characters from 60 before
            // it, or from the start if it lies nearer. The position counts without the date
            // removed above.
            qsizetype at = 0;
            while (at < std::min(a.size(), b.size()) && a.at(at) == b.at(at))
                ++at;
            QFAIL(qPrintable(QStringLiteral("the files differ from byte %1 on: %2").arg(at).arg(a.mid(std::max<qsizetype>(0, at - 60), 120))));
        }
    }

    void documentFacesComeFromTheBuild()
    {
        const FontSet fonts = FontSet::load();
        // Goes through the roles by number. A path that starts with a colon is a resource inside
        // the program, so the faces do not depend on what the machine has installed.
        for (int r = 0; r < 6; ++r) {
            QVERIFY2(!fonts.isStandIn(FontRole(r)), qPrintable(QString::number(r)));
            QVERIFY(fonts.file(FontRole(r)).startsWith(":/fonts/documents/"));
        }
        QCOMPARE(fonts.face(FontRole::Regular).family, QStringLiteral("Noto Sans"));
    }

    // A face that is missing stands in by another rather than failing the document: the
    // script faces by the regular one (the system then finds the script's glyphs), the regular
    // one by the system's font.
    void missingFacesFallBack_data()
    {
        QTest::addColumn<bool>("withRegular");
        QTest::newRow("only the regular face") << true;
        QTest::newRow("no face at all") << false;
    }
    void missingFacesFallBack()
    {
        QFETCH(bool, withRegular);
        QTemporaryDir dir;
        // The directory holds either the regular face alone or nothing, and load() is told to look
        // only there.
        if (withRegular)
            QVERIFY(QFile::copy(":/fonts/documents/NotoSans-Regular.ttf", dir.filePath("NotoSans-Regular.ttf")));
        // This has to come before load(). It takes the warning out of the output and also requires
        // it, so the test fails if the missing faces go unreported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("document faces missing, stand-ins used: "));
        const FontSet fonts = FontSet::load({ dir.path() });
        QCOMPARE(fonts.isStandIn(FontRole::Regular), !withRegular);
        for (FontRole role : { FontRole::Medium, FontRole::Bengali, FontRole::Arabic, FontRole::Devanagari, FontRole::Latin }) {
            QVERIFY(fonts.isStandIn(role));
            QCOMPARE(fonts.face(role), fonts.face(FontRole::Regular));
        }
        QVERIFY(!fonts.face(FontRole::Regular).isNull());
        Document document;
        MultiPage section;
        // Bengali is asked for and the regular face is given, so the system has to supply the
        // Bengali glyphs. The text must still come back whole.
        section.body.push_back(make<Text>(QStringLiteral("Total আমার"), fonts.style(fonts.fontForLanguage("bn"), 14)));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        QVERIFY2(pdf.text(0).contains(QStringLiteral("Total আমার")), qPrintable(pdf.text(0)));
    }

    void imagesCoverTheirBox()
    {
        // The shapes are chosen to differ from the square boxes: 10 x 40 is tall and the SVG of 40
        // x 10 is wide. The two blanks before the SVG's first tag must not keep it from being
        // recognised.
        const QByteArray png = pngBytes(Qt::red, { 10, 40 });
        const QString svg = QStringLiteral(
            "  <svg xmlns='http://www.w3.org/2000/svg' width='40' height='10'><rect width='40' height='10' fill='#0000ff'/></svg>");
        const QString base64 = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(Qt::green, { 30, 30 }).toBase64());
        QVERIFY(ImageSource::fromBytes(svg.toUtf8()).isSvg());
        // A text that does not decode gives an empty source and no exception.
        QVERIFY(ImageSource::fromBase64("data:image/png;base64,@@@").isNull());

        Document document;
        // Three boxes of 100 pt stand side by side on a page without margins, so at 1 pixel a
        // point they begin at x = 0, 100 and 200.
        document.addPage(Page { PageFormat::custom(300, 100), EdgeInsets {}, [&](const PageContext&) {
                                   return make<Row>(childList(make<Image>(ImageSource::fromBytes(png), 100.0, 100.0),
                                                             make<Image>(ImageSource::fromSvg(svg), 100.0, 100.0),
                                                             make<Image>(ImageSource::fromBase64(base64), 100.0, 100.0)),
                                                    MainAxisAlignment::Start, CrossAxisAlignment::Start);
                               } });
        PdfReader pdf(document.save());
        const QImage page = pdf.render(0, 1.0);
        QVERIFY(page.save("/tmp/orvella-docs-images.png"));
        // The corners tell covering from fitting. To cover the box the tall picture is scaled by
        // 10 and its ends are cut off. Merely fitted, it would be 25 pt wide and leave (3, 3)
        // white.
        for (QPoint p : { QPoint(3, 3), QPoint(96, 96), QPoint(50, 50) })
            QVERIFY2(near(page.pixelColor(p), Qt::red), qPrintable(page.pixelColor(p).name()));
        // The wide picture has the same test turned round: fitted, it would be 25 pt high and
        // leave its box white near the top.
        for (QPoint p : { QPoint(103, 3), QPoint(196, 96) })
            QVERIFY2(near(page.pixelColor(p), Qt::blue), qPrintable(page.pixelColor(p).name()));
        QVERIFY(near(page.pixelColor(250, 50), Qt::green));
    }

    // Each kind of picture keeps its own form in the file: a JPEG its own bytes, a picture of
    // two colours one bit a pixel, one of a palette a byte, any other its rows through a PNG
    // predictor. Each shows as QPdfWriter shows it, in a file no larger than QPdfWriter's.
    void picturesKeepTheirForm_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("stored"); // in the picture's dictionary
        QTest::addColumn<bool>("asItIs");       // the file's own bytes are in the PDF
        const QImage photo = photoPicture();
        // The JPEG's own bytes have to be in the file, so it is neither decoded nor compressed a
        // second time. The filter's name alone would not show that.
        QTest::newRow("colour JPEG") << imageFile(photo, "JPEG", 80)
                                     << QByteArray("/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode") << true;
        QTest::newRow("grey JPEG") << imageFile(photo.convertToFormat(QImage::Format_Grayscale8), "JPEG", 80)
                                   << QByteArray("/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode") << true;
        QTest::newRow("colour PNG") << imageFile(logoPicture(false), "PNG")
                                    << QByteArray("/ColorSpace /DeviceRGB /BitsPerComponent 8 /DecodeParms << /Predictor 15 "
                                                  "/Colors 3 /BitsPerComponent 8 /Columns 160 >>")
                                    << false;
        // The entry looked for is a grey picture with one channel. The logo itself is in colour,
        // so this is the mask that carries its transparency.
        QTest::newRow("PNG with transparency")
            << imageFile(logoPicture(true), "PNG")
            << QByteArray("/ColorSpace /DeviceGray /BitsPerComponent 8 /DecodeParms << /Predictor 15 /Colors 1 "
                          "/BitsPerComponent 8 /Columns 160 >>")
            << false;
        QTest::newRow("two-colour PNG") << imageFile(logoPicture(false).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "PNG")
                                        << QByteArray("/BitsPerComponent 1") << false;
        // The 160 columns in the entries above are the width of logoPicture() in pixels, so they
        // change with it. A palette picture is known by its colour space instead.
        QTest::newRow("palette PNG") << imageFile(logoPicture(false).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "PNG")
                                     << QByteArray("/ColorSpace [/Indexed /DeviceRGB ") << false;
    }
    void picturesKeepTheirForm()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, stored);
        QFETCH(bool, asItIs);
        // Makes the document anew for each writer, so both start from the same input and neither
        // sees what the other's layout left behind. The box has as many points as the picture has
        // pixels, so nothing is scaled.
        const auto pictureDocument = [&] {
            Document document;
            document.addPage(Page { PageFormat::custom(200, 120), EdgeInsets::all(20), [&](const PageContext&) {
                                       return make<Image>(ImageSource::fromBytes(file), 160.0, 80.0, BoxFit::Fill);
                                   } });
            return document;
        };
        const QByteArray own = pictureDocument().save();
        const QByteArray qt = pictureDocument().save(Document::Writer::Qt);
        QVERIFY(own.contains("/Producer <FEFF004F007200760065006C006C0061>"));
        QVERIFY2(own.contains(stored), own.left(2000).constData());
        // Both checks also run the other way: a PNG's file must not be found in the PDF, and a
        // picture without loss must not have become a JPEG.
        QCOMPARE(own.contains(file), asItIs);
        QCOMPARE(own.contains("/DCTDecode"), asItIs);
        QVERIFY2(own.size() <= qt.size(), qPrintable(QStringLiteral("%1 bytes against QPdfWriter's %2").arg(own.size()).arg(qt.size())));
        // Each point of the page as the picture has it, on white paper.
        const QImage picture = QImage::fromData(file).convertToFormat(QImage::Format_ARGB32);
        PdfReader pdf(own);
        const QImage page = pdf.render(0, 1.0);
        // Takes a sample every 10 pixels, 16 across and 8 down, which makes 128 points. With a
        // margin of 20 and no scaling, pixel (x, y) of the picture lies at (20 + x, 20 + y) on the
        // page.
        for (int y = 5; y < 80; y += 10)
            for (int x = 5; x < 160; x += 10) {
                const QRgb c = picture.pixel(x, y);
                // Blends a channel with the white paper by the picture's alpha. A value of 100 at
                // alpha 128 gives (12800 + 32385) / 255 = 177, alpha 0 gives 255 and alpha 255 the
                // value itself.
                const auto onWhite = [&](int v) { return (v * qAlpha(c) + 255 * (255 - qAlpha(c))) / 255; };
                const QColor want(onWhite(qRed(c)), onWhite(qGreen(c)), onWhite(qBlue(c)));
                const QColor got = page.pixelColor(20 + x, 20 + y);
                QVERIFY2(near(got, want, 16),
                         qPrintable(QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(got.name(), want.name())));
            }
    }

    // A part of a JPEG drawn into a box: the whole JPEG is stored once, scaled and clipped so
    // that the box shows that part, under the painter's transform.
    void partOfAJpegShowsThatPart()
    {
        const QImage photo = photoPicture();
        const QByteArray jpeg = imageFile(photo, "JPEG", 90);
        // The expected colours come from the decoded JPEG and not from the first picture, so the
        // loss of encoding does not count as a difference.
        const QImage decoded = QImage::fromData(jpeg);
        PageStreamWriter writer;
        writer.setPageSize(200, 200);
        QPainter painter(&writer);
        painter.translate(30, 40);
        painter.scale(2, 2);
        // The part (40, 20) 40 x 30 of the picture at its size at (10, 10), under the
        // painter's transform: (50, 60) to (130, 120) on the page.
        drawJpegImage(painter, QRectF(10, 10, 40, 30), decoded, QRectF(40, 20, 40, 30), jpeg);
        // The painter must be done with the page before the writer can hand over the finished
        // file.
        painter.end();
        const QByteArray file = writer.takeFile();
        QVERIFY(file.contains(jpeg));
        PdfReader pdf(file);
        const QImage page = pdf.render(0, 1.0);
        // Goes back from the page to the picture: take away the corner (50, 60), halve for the
        // painter's scale and add the part's own corner (40, 20). The point (90, 90) is pixel (60,
        // 35) of the picture.
        for (const QPoint at : { QPoint(55, 65), QPoint(90, 90), QPoint(125, 115), QPoint(55, 115) }) {
            const QPointF inPicture = QPointF(40, 20) + QPointF(at - QPoint(50, 60)) / 2.0;
            const QColor want = decoded.pixelColor(inPicture.toPoint());
            QVERIFY2(near(page.pixelColor(at), want, 20),
                     qPrintable(page.pixelColor(at).name() + QLatin1String(" against ") + want.name()));
        }
        // Outside the box the rest of the picture is cut away.
        for (const QPoint at : { QPoint(45, 90), QPoint(90, 55), QPoint(90, 125), QPoint(135, 90) })
            QVERIFY2(near(page.pixelColor(at), Qt::white, 4), qPrintable(page.pixelColor(at).name()));
    }

    // A JPEG whose orientation tag turns it is stored as the picture Qt decodes, not as its
    // bytes (which a reader would show unturned, whatever Qt makes of the tag).
    void turnedJpegIsStoredAsItShows()
    {
        // An orientation tag "turn a quarter to the right" after the file's start.
        static const char kExif[] = "\xFF\xE1\x00\x22"
                                    "Exif\0\0MM\x00\x2A\x00\x00\x00\x08\x00\x01"
                                    "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00";
        QByteArray bytes = imageFile(photoPicture(), "JPEG", 80);
        // A JPEG begins with a marker of two bytes, and the tag's segment has to follow right
        // behind it. The size leaves out the zero that ends the string literal. The zeros inside
        // count, which is why the length is given at all.
        bytes.insert(2, QByteArray(kExif, sizeof kExif - 1));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Makes sure that Qt reads the inserted tag as a turn. With a malformed segment the rest
        // would test an ordinary JPEG.
        QCOMPARE(QImageReader(&buffer, "jpeg").transformation(), QImageIOHandler::TransformationRotate90);
        const QImage decoded = QImage::fromData(bytes);
        // Page and box take their size from the decoded picture, so they suit it whether or not
        // decoding has already turned it.
        const QSize size = decoded.size();
        Document document;
        document.addPage(Page { PageFormat::custom(size.width() + 40, size.height() + 40), EdgeInsets::all(20),
                                [&](const PageContext&) {
                                    return make<Image>(ImageSource::fromBytes(bytes), double(size.width()),
                                                       double(size.height()), BoxFit::Fill);
                                } });
        const QByteArray own = document.save();
        // No JPEG data may be left in the file, as a reader would decode it without regard to the
        // tag.
        QVERIFY(!own.contains("/DCTDecode"));
        PdfReader pdf(own);
        const QImage page = pdf.render(0, 1.0);
        // The points are given as shares of the width and height, so they lie inside the picture
        // whichever way round it is. They are off the centre lines, apart from one, so a turned
        // picture would show other colours there.
        for (const QPointF at : { QPointF(0.2, 0.2), QPointF(0.8, 0.2), QPointF(0.5, 0.5), QPointF(0.2, 0.8) }) {
            const QPoint p(int(at.x() * (size.width() - 1)), int(at.y() * (size.height() - 1)));
            const QColor want = decoded.pixelColor(p);
            const QColor got = page.pixelColor(p + QPoint(20, 20));
            QVERIFY2(near(got, want, 24), qPrintable(got.name() + QLatin1String(" against ") + want.name()));
        }
    }

    // The header picture of every kind of value, each 200 x 54.12 pt: what it shows on the page.
    void universalImageOfEveryValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("centre"); // the colour inside the box
        QTest::addColumn<QString>("text");  // the text the box shows, if any
        QTest::newRow("image bytes") << 0 << QColor(Qt::red) << QString();
        QTest::newRow("svg text after blanks") << 1 << QColor(Qt::blue) << QString();
        QTest::newRow("base64 data") << 2 << QColor(Qt::green) << QString();
        QTest::newRow("base64 that does not decode") << 3 << QColor(Qt::white) << QString();
        QTest::newRow("other text") << 4 << QColor(0xEE, 0xEE, 0xEE) << "No Image";
        QTest::newRow("no value") << 5 << QColor(Qt::white) << QString();
        QTest::newRow("bytes of no picture") << 6 << QColor(0xEE, 0xEE, 0xEE) << "Invalid Image";
        QTest::newRow("broken svg") << 7 << QColor(0xEE, 0xEE, 0xEE) << "Invalid Image";
    }
    void universalImageOfEveryValue()
    {
        QFETCH(int, kind);
        QFETCH(QColor, centre);
        QFETCH(QString, text);
        // The kind is an index into this list, so its order must match the rows of the test data.
        // The last two look like a picture at their start and then fail to load, while "logo.webp"
        // is taken as plain text and not as a path.
        const QList<ImageValue> values {
            pngBytes(Qt::red, { 40, 10 }),
            QStringLiteral("  \n<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10' fill='#0000ff'/></svg>"),
            QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(Qt::green, { 30, 30 }).toBase64()),
            QStringLiteral("data:image/png;base64,@@not-base64@@"),
            QStringLiteral("logo.webp"),
            ImageValue {},
            QByteArray("\x89PNG broken"),
            QStringLiteral("<svg><rect"),
        };
        const ImageValue value = values[kind];
        Document document;
        document.addPage(Page { PageFormat::custom(240, 100), EdgeInsets::all(20), [&](const PageContext&) {
                                   return make<Align>(Alignment::topLeft(), universalImage(value));
                               } });
        PdfReader pdf(document.save());
        const QImage page = pdf.render(0, 1.0);
        QVERIFY(page.save(QStringLiteral("/tmp/orvella-docs-universal-image-%1.png").arg(kind)));
        // The middle of the box, or beside the text there is one.
        const QPoint probe(text.isEmpty() ? 120 : 45, 47);
        // A tolerance of 12 separates the grey fill from white, which is 17 away.
        QVERIFY2(near(page.pixelColor(probe), centre, 12), qPrintable(page.pixelColor(probe).name()));
        if (text.isEmpty()) {
            QVERIFY(pdf.text(0).trimmed().isEmpty());
        } else {
            QCOMPARE(pdf.text(0).trimmed(), text);
            const QRectF bounds = pdf.boundsOf(0, text);
            // The text is centred in the box in both directions, with a little more play in height
            // since the bounds follow the glyphs.
            QVERIFY(qAbs(bounds.center().x() - 120) < 2 && qAbs(bounds.center().y() - 47) < 3);
        }
        // Outside the 200 x 54.12 box the page stays blank.
        QVERIFY(near(page.pixelColor(120, 78), Qt::white, 2));
        QVERIFY(near(page.pixelColor(225, 47), Qt::white, 2));
        LayoutContext context;
        QImage device(10, 10, QImage::Format_ARGB32);
        context.device = &device;
        // Lays the element out alone, without a limit from a page. The size has to be the same for
        // every kind of value, even none, so the content beneath a header does not shift with its
        // picture.
        WidgetPtr element = universalImage(value);
        const QSizeF size = element->layout(context, Constraints {});
        QCOMPARE(size, QSizeF(200, 54.12));
    }

    void barcodeDrawsCode128()
    {
        const std::vector<bool> modules = Barcode::encode("ABC-12345");
        // The limit is low on purpose, as the number of modules depends on how the digits are
        // packed. A Code 128 symbol starts and ends with a bar, so the first and last module must
        // be set.
        QVERIFY(modules.size() > 40);
        QVERIFY(modules.front() && modules.back());
        // For print a tab turns into a blank, and blanks at the ends go.
        QCOMPARE(Barcode::printedText(QStringLiteral(" ab\tc ")), QStringLiteral("ab c"));

        Document document;
        document.addPage(Page { PageFormat::millimetres(58, 30), EdgeInsets {}, [](const PageContext&) {
                                   return Align::center(make<Barcode>("ABC-12345", 80.0, 30.0, true, TextStyle {}.withSize(8)));
                               } });
        PdfReader pdf(document.save());
        QVERIFY(pdf.text(0).contains("ABC-12345"));
        const QImage page = pdf.render(0, 4.0);
        QVERIFY(page.save("/tmp/orvella-docs-barcode.png"));
        int dark = 0;
        // The row of pixels read lies 6 pt above the middle of the page, in the upper half of the
        // centred symbol and away from the text beneath its bars. The factor 4 is the scale of
        // this rendering.
        const int y = int((pdf.pageSize(0).height() / 2 - 6) * 4);
        for (int x = 0; x < page.width(); ++x)
            dark += page.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        QVERIFY2(dark > 60, qPrintable(QString::number(dark)));

        Document bad;
        // Code 128 has no character for "Ï", so the text cannot be encoded. The error has to reach
        // the caller of save() and not leave an empty space on the page.
        bad.addPage(Page { PageFormat::millimetres(58, 30), EdgeInsets {},
                           [](const PageContext&) { return make<Barcode>(QStringLiteral("Ünïcode")); } });
        QVERIFY_THROWS_EXCEPTION(DocumentError, bad.save());
    }

    void boxesDividersAndWrap()
    {
        Document document;
        MultiPage section;
        section.format = PageFormat::letter().withMargins(EdgeInsets::all(40));
        BoxStyle title;
        title.border = Border::all(Qt::black, 1);
        title.radius = 20;
        title.padding = EdgeInsets::symmetric(19, 10);
        section.body.push_back(make<Box>(title, make<Text>("INVOICE", TextStyle {}.withSize(18).withBold())));
        section.body.push_back(make<Divider>(16, 2, Qt::black));
        BoxStyle side;
        side.border.bottom = BorderSide { Qt::blue, 3 };
        side.fill = QColor(Qt::yellow);
        // The size is fixed at 200 x 40 pt, so the fill reaches well beyond the text and can be
        // probed beside it.
        side.width = 200;
        side.height = 40;
        side.alignment = Alignment::center();
        section.body.push_back(make<Box>(side, make<Text>("FILLED")));
        WidgetList labels;
        // A run of four takes 4 x 115 + 3 x 10 = 490 pt, and a fifth label would need 615. Each
        // label is a box of fixed size with its text in the middle, so the distance between texts
        // shows the distance between runs.
        for (int i = 1; i <= 40; ++i)
            labels.push_back(make<SizedBox>(115.0, 120.0, Align::center(make<Text>(QStringLiteral("Label %1").arg(i)))));
        section.body.push_back(make<Wrap>(std::move(labels), 10, 10));
        document.addMultiPage(std::move(section));
        PdfReader pdf(document.save());
        // 4 labels of 115 pt with 10 pt gaps fit in 532 pt; 10 runs of 120 + 10 flow over pages.
        QVERIFY(pdf.pageCount() >= 2);
        QString all;
        for (int p = 0; p < pdf.pageCount(); ++p)
            all += pdf.text(p);
        // The pattern refuses a digit after the number, or "Label 1" would also be counted in
        // "Label 10" to "Label 19". A count of one shows that a run is neither lost nor repeated
        // at a page break.
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(all.count(QRegularExpression(QStringLiteral("Label %1(?!\\d)").arg(i))), 1);
        const QImage page = pdf.render(0, 1.0);
        QVERIFY(page.save("/tmp/orvella-docs-boxes.png"));
        const QRectF filled = pdf.boundsOf(0, "FILLED");
        QVERIFY(qAbs(filled.center().x() - 140) < 3); // centred in the 200 pt box
        // Ten letters' width to the left would still do: 20 pt beside the text is well inside the
        // filled box.
        QVERIFY(near(page.pixelColor(int(filled.left()) - 20, int(filled.center().y())), Qt::yellow));
        const QRectF label5 = pdf.boundsOf(0, "Label 5");
        const QRectF label1 = pdf.boundsOf(0, "Label 1 ");
        // Runs are 130 pt apart from top to top. The height of the text itself comes off that,
        // which leaves more than 100 between the bottom of one and the top of the other.
        QVERIFY(label5.top() > label1.bottom() + 100); // the fifth label starts the second run
    }
};

// Fonts and rendering need an application object, which this macro creates before the tests run.
// The child process uses its path to start the program again.
QTEST_MAIN(TestPdfEngine)
#include "test_pdf_engine.moc"
