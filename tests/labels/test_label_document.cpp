// Builds label PDFs from hand-made products and reads them back to see what a label really
// carries. A test makes products from JSON, wraps them in rows and a request, and gets the bytes
// of a saved document; PdfReader then supplies page sizes, text and line positions, and a rendered
// page goes to ZXing to have its bars scanned. Page points and image pixels are tied by one scale,
// so cell boxes and bar heights can be worked out from the layout constants. The smaller rules
// behind the document, such as dates, font sizes, row picking and request checks, are tested
// directly without a PDF.
#define ZX_USE_UTF8 1

#include "core/documents/pdf/document_error.h"
#include "core/documents/pdf/font_set.h"
#include "core/json/json_view.h"
#include "documents/pdf_reader.h"
#include "products/labels/logic/format_date_string.h"
#include "products/labels/logic/label_checks.h"
#include "products/labels/logic/label_document.h"
#include "products/labels/logic/label_options.h"
#include "products/labels/logic/label_selection.h"

#include <ZXing/ReadBarcode.h>

#include <QDir>
#include <QGuiApplication>
#include <QTest>

using namespace orvella;
using namespace orvella::products;
using namespace orvella::products::labels;
using orvella::test::PdfReader;

namespace {

constexpr double kScale = 4.0; // pixels per point when a page is rendered
// 20 mm in points: 20 * 72 / 25.4 = 56.69. cellCodes takes it as the distance of the first A4 cell
// from the left and the top edge of the page.
constexpr double kMargin = 20 * 72.0 / 25.4;

// The parsed document stays in a named local so that it is still alive while fromJson reads from
// its root.
Product productFrom(const QByteArray& json)
{
    const JsonDocument document = JsonDocument::parse(json);
    return Product::fromJson(document.root());
}

// A product of one batch: code, stock, price and packing date as JSON values ("" leaves a key
// out).
Product product(const QString& code, const QByteArray& stock = "1", const QByteArray& price = "120",
                const QByteArray& mfg = R"("2024-03-05T00:00:00.000000Z")", qint64 id = 0,
                const QString& name = QStringLiteral("Green Tea"))
{
    // Raised before use, so the first product without an id gets 1001. Products made in one run
    // thus differ in id unless a test passes its own; an id of 0 means "take the next one".
    static qint64 nextId = 1000;
    QByteArray batch = R"({"id":1,"batch_no":"B1")";
    // Stock, price and date are pasted in as raw JSON, so a text value must bring its own quotes,
    // as the default date does. Code and name get their quotes here but are not escaped: a quote
    // or backslash in them would break the JSON.
    if (!stock.isEmpty())
        batch += R"(,"productStock":)" + stock;
    if (!price.isEmpty())
        batch += R"(,"productSalePrice":)" + price;
    if (!mfg.isEmpty())
        batch += R"(,"mfg_date":)" + mfg;
    batch += '}';
    QByteArray json = R"({"id":)" + QByteArray::number(id ? id : ++nextId) + R"(,"productName":")" + name.toUtf8()
        + R"(","product_type":"single","stocks":[)" + batch + "]";
    // Tests for null, not for empty: a null code leaves the key out, while a blank one such as "
    // " is written. missingCodeEncodesNa needs both forms.
    if (!code.isNull())
        json += R"(,"productCode":")" + code.toUtf8() + '"';
    return productFrom(json + '}');
}

// Makes a row without LabelSelection, so the quantity is exactly what the test passes, whatever
// stock the product has.
SelectedProduct row(const Product& p, double quantity)
{
    return SelectedProduct { p, quantity, QString() };
}

LabelDocumentRequest request(QList<SelectedProduct> rows, const QString& labelSize = QStringLiteral("0"))
{
    LabelDocumentRequest r;
    r.rows = std::move(rows);
    r.options.labelSize = labelSize;
    // Has to follow the label size, because the sizes it fills in depend on it: 8, 8, 9, 8 and 7
    // for "0", but 19.5 throughout for "1".
    r.options.resetFontSizes();
    r.businessName = QStringLiteral("Kiosk");
    return r;
}

// Returns the finished bytes. An error that shows up in save() leaves this function as an
// exception, which is why the test for a code that cannot be encoded calls the two steps itself.
QByteArray build(const LabelDocumentRequest& r)
{
    pdf::Document document = buildLabelDocument(r, pdf::FontSet::load());
    return document.save();
}

// The Code 128 symbol found in a part of an image holding at most one (the decoder's search
// for several symbols at once cannot be trusted with rows of codes).
QStringList decode(const QImage& image)
{
    // One byte a pixel is what ImageFormat::Lum stands for. The view below points into this image
    // without copying it, so it must live until ReadBarcode returns.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The line length is passed because QImage pads its lines to a multiple of four bytes: a grey
    // image 401 pixels wide has lines of 404 bytes, and without the stride each line would be read
    // from a shifted start.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // One entry or none, so that a caller can count symbols with size() or join the list into the
    // code itself.
    return result.isValid() ? QStringList { QString::fromStdString(result.text()) } : QStringList {};
}

// The code in each A4 cell of a rendered page, in cell order; "" for a cell without one.
QStringList cellCodes(const QImage& page)
{
    QStringList codes;
    for (int cell = 0; cell < kLabelsPerSheet; ++cell) {
        // The remainder gives the column and the whole quotient two lines down gives the row, so
        // cells are numbered left to right and then downwards, from 0.
        const double x = kMargin + (cell % kLabelsPerRow) * (kCellWidth + kCellGap);
        const double y = kMargin + (cell / kLabelsPerRow) * (kCellHeight + kCellGap);
        const QRect box = QRectF(x * kScale, y * kScale, kCellWidth * kScale, kCellHeight * kScale).toRect();
        // The list holds at most one code, so joining it gives that code, or an empty string for a
        // blank cell. Empty cells keep their place in the result, which has kLabelsPerSheet
        // entries.
        codes << decode(page.copy(box)).join(QLatin1Char('|'));
    }
    return codes;
}

// The height of the tallest bar of a rendered page, in pixels: the longest run of dark pixels
// down any column.
int tallestBar(const QImage& page)
{
    int tallest = 0;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y) {
            // A light pixel sets the run back to 0, so only unbroken darkness counts: dark, dark,
            // light, dark gives 1, 2, 0, 1 and a tallest of 2. Pixels half covered at the end of a
            // bar may fall on either side of the limit of 100, hence the 2 pixels of tolerance in
            // the callers.
            run = page.pixelColor(x, y).lightness() < 100 ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

void saveShot(const QImage& image, const QString& name)
{
    // Pictures are written only when this variable names a folder; a normal run leaves no files
    // behind.
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name without the ending, which then runs once for each row and reads its values with
// QFETCH. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestLabelDocument final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datesReadAsTheServerWritesThem_data()
    {
        QTest::addColumn<QString>("value");
        // Separates a missing value from an empty one: a QString column cannot hold std::nullopt,
        // so the test turns false into it.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("shown");
        QTest::newRow("microseconds and Z") << "2024-03-05T00:00:00.000000Z" << true << "2024-03-05";
        QTest::newRow("date alone") << "2024-03-05" << true << "2024-03-05";
        QTest::newRow("space and milliseconds") << "2025-01-31 00:00:00.000" << true << "2025-01-31";
        QTest::newRow("no seconds") << "2024-12-31T23:59" << true << "2024-12-31";
        QTest::newRow("long fraction") << "2024-03-05T10:20:30.123456789" << true << "2024-03-05";
        QTest::newRow("compact") << "20240305" << true << "2024-03-05";
        // Without an offset the day is taken as written, even close to midnight.
        QTest::newRow("no zone stays as written") << "2024-03-05T23:30:00" << true << "2024-03-05";
        QTest::newRow("Z keeps the day") << "2024-03-05T23:30:00Z" << true << "2024-03-05";
        // The day shown is the UTC day: 01:00 at +05:30 is 19:30 UTC on the 4th. The next row goes
        // the other way, as 20:00 at -08:00 is 04:00 UTC on the 6th, and 02:00 at +05 is 21:00 on
        // the 4th. The three also cover the offset with a colon, without one and with hours alone.
        QTest::newRow("positive offset goes back a day") << "2024-03-05T01:00:00+05:30" << true << "2024-03-04";
        QTest::newRow("negative offset goes on a day") << "2024-03-05T20:00:00-0800" << true << "2024-03-06";
        QTest::newRow("offset hours only") << "2024-03-05T02:00:00+05" << true << "2024-03-04";
        QTest::newRow("blanks around") << "  2024-03-05  " << true << "2024-03-05";
        QTest::newRow("none") << QString() << false << "N/A";
        QTest::newRow("empty") << "" << true << "N/A";
        QTest::newRow("not a date") << "soon" << true << "N/A";
        // This row and the next two have the right shape but name no real month, day or hour. They
        // must give N/A rather than roll over, for instance from 30 February to 1 March.
        QTest::newRow("month 13") << "2024-13-05" << true << "N/A";
        QTest::newRow("30 February") << "2024-02-30" << true << "N/A";
        QTest::newRow("25 o'clock") << "2024-03-05T25:00:00" << true << "N/A";
        QTest::newRow("day first") << "05-03-2024" << true << "N/A";
        // A good date at the start is not enough; the text has to be a date to its end.
        QTest::newRow("trailing words") << "2024-03-05 maybe" << true << "N/A";
    }
    void datesReadAsTheServerWritesThem()
    {
        QFETCH(QString, value);
        QFETCH(bool, present);
        QFETCH(QString, shown);
        QCOMPARE(formatDateString(present ? std::optional<QString>(value) : std::nullopt), shown);
    }

    void fontSizesByLabelSize_data()
    {
        QTest::addColumn<QString>("labelSize");
        QTest::addColumn<QStringList>("sizes"); // code, price, name, business name, packing date
        QTest::newRow("A4 sheet") << "0" << QStringList { "8", "8", "9", "8", "7" };
        QTest::newRow("58 x 30 roll") << "1" << QStringList(5, "19.5");
        QTest::newRow("80 x 40 roll") << "2" << QStringList(5, "20.0");
    }
    void fontSizesByLabelSize()
    {
        QFETCH(QString, labelSize);
        QFETCH(QStringList, sizes);
        LabelOptions options;
        // A size typed earlier must not survive the reset. Without this line a reset that skipped
        // a field already filled in would pass unnoticed.
        options.codeFontSize = QStringLiteral("33");
        options.labelSize = labelSize;
        options.resetFontSizes();
        QCOMPARE((QStringList { options.codeFontSize, options.priceFontSize, options.nameFontSize,
                                options.businessNameFontSize, options.packageDateFontSize }),
                 sizes);
        // Index 2 is the name's size in the column order above, so the single lookup and the reset
        // must agree.
        QCOMPARE(getFontSize(labelSize, QStringLiteral("name")), sizes.at(2));
    }

    void sizeFieldsFallBack()
    {
        QCOMPARE(fontSizeOr(QStringLiteral("12.5"), 9), 12.5);
        QCOMPARE(fontSizeOr(QStringLiteral(" 10 "), 9), 10.0);
        // Each of these gives the fallback of 9: no number, nothing, zero, a negative, a value too
        // large for a double, NaN, and a comma in place of the decimal point.
        for (const char* text : { "abc", "", "0", "-4", "1e999", "NaN", "1,5" })
            QCOMPARE(fontSizeOr(QString::fromLatin1(text), 9), 9.0);
    }

    // One selection is carried through the whole test, so the row numbers and quantities build on
    // each other: tea is row 0, the rice batches are rows 1 to 3 and the shirt is row 4.
    void pickingRows()
    {
        LabelSelection selection;
        const Product tea = product(QStringLiteral("TEA"), "12", "120", "", 1);
        LabelSelection::Picked picked = selection.pick(tea);
        // pick reports the indexes of the rows it added apart from those it raised, so a caller
        // can tell a new row from a changed one.
        QCOMPARE(picked.added, QList<int> { 0 });
        QCOMPARE(selection.rows().at(0).quantity, 12.0);
        // A single product of one batch has its id alone as key. Rows made per batch add the batch
        // number, as in "2_B" below, which keeps the batches of one product apart.
        QCOMPARE(selection.rows().at(0).key, QStringLiteral("1"));
        // The same one-batch product again raises its row instead of adding another.
        picked = selection.pick(tea);
        QCOMPARE(picked.raised, QList<int> { 0 });
        QCOMPARE(selection.rows().size(), 1);
        QCOMPARE(selection.rows().at(0).quantity, 13.0);

        // Three batches: a row each with its own stock, then one more of each.
        const Product rice = productFrom(R"({"id":2,"productName":"Rice","productCode":"RICE","product_type":"single",
            "productPicture":"p.png","stocks":[{"id":21,"batch_no":"A","productStock":5,"productSalePrice":10},
            {"id":22,"batch_no":"B","productStock":2.5,"productSalePrice":11,"mfg_date":"2024-01-01"},
            {"id":23,"productStock":0}]})");
        picked = selection.pick(rice);
        QCOMPARE(picked.added, (QList<int> { 1, 2, 3 }));
        QCOMPARE(selection.rows().at(2).quantity, 2.5);
        QCOMPARE(selection.rows().at(2).key, QStringLiteral("2_B"));
        QCOMPARE(selection.rows().at(3).quantity, 0.0);
        // A batch row holds its own cut-down product: the one batch it stands for, that batch's
        // stock of 2.5 as the sum instead of the product's 7.5, and no picture.
        const Product& copy = selection.rows().at(2).product;
        QCOMPARE(copy.stocks->size(), 1);
        QCOMPARE(copy.stocks->first().id, std::optional<qint64>(22));
        QCOMPARE(copy.productName, std::optional<QString>(QStringLiteral("Rice")));
        QCOMPARE(copy.stocksSumProductStock->toDouble(), 2.5);
        QVERIFY(!copy.productPicture);
        picked = selection.pick(rice);
        QCOMPARE(picked.raised, (QList<int> { 1, 2, 3 }));
        QCOMPARE(selection.rows().at(1).quantity, 6.0);
        QCOMPARE(selection.rows().at(2).quantity, 3.5);
        QCOMPARE(selection.rows().at(3).quantity, 1.0); // 0 + 1
        // Each row is rounded up before adding: 13, 6, 3.5 and 1 make 13 + 6 + 4 + 1 = 24 labels,
        // not the 23.5 of the raw quantities.
        QCOMPARE(selection.labelTotal(), 13 + 6 + 4 + 1);

        // A variant of one batch is a batch row; a product without batches adds nothing.
        const Product shirt = productFrom(R"({"id":3,"productName":"Shirt","product_type":"variant",
            "stocks":[{"id":31,"batch_no":"XL"}]})");
        selection.pick(shirt);
        QCOMPARE(selection.rows().last().key, QStringLiteral("3_XL"));
        // A missing stock starts the row at 1, unlike a stock given as 0, which started the third
        // rice row at 0.
        QCOMPARE(selection.rows().last().quantity, 1.0); // no stock given
        QVERIFY(selection.pick(productFrom(R"({"id":4,"stocks":[]})")).added.isEmpty());
        QVERIFY(selection.pick(productFrom(R"({"id":5})")).added.isEmpty());
        // Tea, three rice batches and the shirt. The two products without batches left no row.
        QCOMPARE(selection.rows().size(), 5);

        // Quantities typed in the field; a removed row comes back fresh.
        selection.setQuantityText(0, QString());
        QCOMPARE(selection.rows().at(0).quantity, 0.0);
        selection.setQuantityText(0, QStringLiteral("7"));
        QCOMPARE(selection.rows().at(0).quantity, 7.0);
        selection.setQuantityText(0, QStringLiteral("0"));
        QCOMPARE(selection.rows().at(0).quantity, 0.0);
        selection.remove(0);
        // The removed row leaves nothing behind: tea comes in at the end with its stock of 12,
        // neither the 0 just typed nor one more than that.
        selection.pick(tea);
        QCOMPARE(selection.rows().last().quantity, 12.0);
        QCOMPARE(LabelSelection::quantityText(12.0), QStringLiteral("12"));
        QCOMPARE(LabelSelection::quantityText(2.5), QStringLiteral("2.5"));
    }

    void checksComeInOrder()
    {
        const QList<SelectedProduct> none;
        // One good row does not save the request; a single row with quantity 0 makes it
        // BadQuantity.
        const QList<SelectedProduct> zero { row(product("A"), 3), row(product("B"), 0) };
        const QList<SelectedProduct> fine { row(product("A"), 3), row(product("B"), 1) };
        // Permission is judged first, so a user without the right gets the same answer with rows
        // or without. After it come missing rows and then quantities.
        QCOMPARE(checkLabelRequest(false, none), std::optional(LabelProblem::NoPermission));
        QCOMPARE(checkLabelRequest(false, fine), std::optional(LabelProblem::NoPermission));
        QCOMPARE(checkLabelRequest(true, none), std::optional(LabelProblem::NoRows));
        QCOMPARE(checkLabelRequest(true, zero), std::optional(LabelProblem::BadQuantity));
        QCOMPARE(checkLabelRequest(true, fine), std::nullopt);
        // The limit belongs to the quiet side: 1000 labels are built at once and 1001 ask first.
        QVERIFY(!asksBeforeBuilding(1000));
        QVERIFY(asksBeforeBuilding(1001));
    }

    void labelAndPageCounts_data()
    {
        QTest::addColumn<QString>("labelSize");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("pageSize");
        // Sizes are in points, millimetres * 72 / 25.4: A4 is 210 x 297 mm, so 595.28 x 841.89. In
        // the same way 80 x 40 mm gives 226.77 x 113.39 and 58 x 30 mm gives 164.41 x 85.04.
        const QSizeF a4(595.28, 841.89);
        QTest::newRow("3 + 2 on A4") << "0" << QList<double> { 3, 2 } << 5 << 1 << a4;
        QTest::newRow("15 fill a sheet") << "0" << QList<double> { 15 } << 15 << 1 << a4;
        QTest::newRow("16 on A4") << "0" << QList<double> { 16 } << 16 << 2 << a4;
        QTest::newRow("2.5 makes three") << "0" << QList<double> { 2.5 } << 3 << 1 << a4;
        QTest::newRow("4 on 80 x 40") << "2" << QList<double> { 4 } << 4 << 4 << QSizeF(226.77, 113.39);
        QTest::newRow("4 on 58 x 30") << "1" << QList<double> { 1, 3 } << 4 << 4 << QSizeF(164.41, 85.04);
    }
    // Checks the counts twice: first as plain arithmetic from labelCount and labelPageCount, then
    // against the codes and pages found in a document built from the same rows. The two must not
    // drift apart.
    void labelAndPageCounts()
    {
        QFETCH(QString, labelSize);
        QFETCH(QList<double>, quantities);
        QFETCH(int, labels);
        QFETCH(int, pages);
        QFETCH(QSizeF, pageSize);
        QList<SelectedProduct> rows;
        for (double q : quantities)
            rows << row(product(QStringLiteral("C%1").arg(rows.size())), q);
        qint64 counted = 0;
        for (const SelectedProduct& r : rows)
            counted += labelCount(r.quantity);
        QCOMPARE(counted, qint64(labels));
        // A sheet takes 15 labels, so 16 need 2 pages; a roll has a page for each label, so 4 need
        // 4.
        QCOMPARE(labelPageCount(labelSize, counted), qint64(pages));

        PdfReader pdf(build(request(rows, labelSize)));
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pageCount(), pages);
        int found = 0;
        for (int page = 0; page < pages; ++page) {
            // The expected sizes are rounded to two decimals, so an exact comparison would fail.
            QVERIFY(qAbs(pdf.pageSize(page).width() - pageSize.width()) < 0.01);
            QVERIFY(qAbs(pdf.pageSize(page).height() - pageSize.height()) < 0.01);
            const QImage rendered = pdf.render(page, kScale);
            // A roll page holds one label and can be scanned whole. A sheet has to be cut into
            // cells first, since decode finds one symbol at most.
            if (isRollLabel(labelSize))
                found += int(decode(rendered).size());
            else
                for (const QString& code : cellCodes(rendered))
                    found += code.isEmpty() ? 0 : 1;
        }
        QCOMPARE(found, labels);
    }

    // Labels fill the A4 cells row by row in the order of the rows; the sixteenth starts page 2.
    void sheetCellsInRowOrder()
    {
        PdfReader five(build(request({ row(product("AAA"), 3), row(product("BBB"), 2) })));
        QStringList expected { "AAA", "AAA", "AAA", "BBB", "BBB" };
        // cellCodes answers for all cells of the sheet, so the expected list is filled up with
        // blanks. This also proves that nothing is printed after the fifth label.
        while (expected.size() < kLabelsPerSheet)
            expected << QString();
        const QImage sheet = five.render(0, kScale);
        saveShot(sheet, QStringLiteral("labels_a4_five"));
        QCOMPARE(cellCodes(sheet), expected);

        QList<SelectedProduct> rows;
        // The number is padded to two digits, giving P01 to P16, so every label is different and a
        // swap of two cells would show.
        for (int i = 1; i <= 16; ++i)
            rows << row(product(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))), 1);
        PdfReader sixteen(build(request(rows)));
        QCOMPARE(sixteen.pageCount(), 2);
        QStringList first;
        for (int i = 1; i <= 15; ++i)
            first << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        QCOMPARE(cellCodes(sixteen.render(0, kScale)), first);
        // Only the first cell of page 2 is filled; a sheet that repeated or shifted labels would
        // put codes in the others.
        QStringList second(kLabelsPerSheet, QString());
        second[0] = QStringLiteral("P16");
        QCOMPARE(cellCodes(sixteen.render(1, kScale)), second);
    }

    void labelLines_data()
    {
        QTest::addColumn<QByteArray>("mfg");
        QTest::addColumn<QByteArray>("price");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("priceText");
        QTest::newRow("server date") << QByteArray(R"("2024-03-05T00:00:00.000000Z")") << QByteArray("120")
                                     << "Packing Date: 2024-03-05" << "Price: 120";
        QTest::newRow("no date") << QByteArray() << QByteArray("12.5") << "Packing Date: N/A" << "Price: 12.5";
        // The price is printed as the JSON wrote it: 120.0 keeps its ".0" and 120 gets none. A
        // missing price reads "n/a" in small letters, a missing or unreadable date "N/A" in
        // capitals.
        QTest::newRow("not a date") << QByteArray(R"("soon")") << QByteArray("120.0") << "Packing Date: N/A"
                                    << "Price: 120.0";
        QTest::newRow("no price") << QByteArray(R"("2024-03-05")") << QByteArray() << "Packing Date: 2024-03-05"
                                  << "Price: n/a";
    }
    void labelLines()
    {
        QFETCH(QByteArray, mfg);
        QFETCH(QByteArray, price);
        QFETCH(QString, date);
        QFETCH(QString, priceText);
        LabelDocumentRequest r = request({ row(product("TEA-1", "1", price, mfg), 1) });
        // Replaces the "Kiosk" set by request() with what a business without a name gets, "n/a".
        r.businessName = labelBusinessName(std::nullopt);
        PdfReader pdf(build(r));
        const QString text = pdf.text(0);
        QVERIFY2(text.contains(date), qPrintable(text));
        QVERIFY2(text.contains(priceText), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("n/a")), qPrintable(text)); // the business line
        QVERIFY(text.contains(QStringLiteral("Green Tea")));
        QVERIFY(text.contains(QStringLiteral("TEA-1")));
        // Top to bottom: business, name, price, date, then the bars with the code under them.
        const double business = pdf.boundsOf(0, QStringLiteral("n/a")).top();
        const double name = pdf.boundsOf(0, QStringLiteral("Green Tea")).top();
        const double priceTop = pdf.boundsOf(0, QStringLiteral("Price")).top();
        const double dateTop = pdf.boundsOf(0, QStringLiteral("Packing")).top();
        const double code = pdf.boundsOf(0, QStringLiteral("TEA-1")).top();
        // Tops are measured from the upper edge of the page, so a larger value stands lower.
        QVERIFY(business < name && name < priceTop && priceTop < dateTop && dateTop < code);
        // The whole sheet can be scanned at once here, because it holds a single label.
        QCOMPARE(decode(pdf.render(0, kScale)), QStringList { "TEA-1" });
    }

    void missingCodeEncodesNa()
    {
        // A null code leaves productCode out of the JSON and the second is there but blank. Both
        // must put "n/a" into the bars themselves, not just into the text.
        for (const QString& code : { QString(), QStringLiteral("  ") }) {
            PdfReader pdf(build(request({ row(product(code), 1) }, QStringLiteral("2"))));
            QCOMPARE(decode(pdf.render(0, kScale)), QStringList { "n/a" });
        }
    }

    void codeCode128CannotCarryFailsOnSave()
    {
        // Built outside the exception check on purpose: the É must get through this call, and the
        // error has to come from save().
        pdf::Document document = buildLabelDocument(request({ row(product(QStringLiteral("TÉ-1")), 1) }),
                                                    pdf::FontSet::load());
        QVERIFY_THROWS_EXCEPTION(pdf::DocumentError, document.save());
    }

    // With every line off a label is the barcode alone, its bars the whole 30 pt.
    void barcodeAloneTakesTheWholeHeight()
    {
        LabelDocumentRequest r = request({ row(product("ONLY-BARS"), 1) }, QStringLiteral("2"));
        r.options.showBusinessName = r.options.showName = r.options.showPrice = false;
        r.options.showPackageDate = r.options.showCode = false;
        PdfReader pdf(build(r));
        // No text on the page shows that the bars are drawn as shapes and not as characters of a
        // barcode font.
        QVERIFY(pdf.text(0).trimmed().isEmpty());
        const QImage page = pdf.render(0, kScale);
        QCOMPARE(decode(page), QStringList { "ONLY-BARS" });
        // 30 pt at 4 pixels a point is 120 pixels; the 2 pixels allowed are half a point.
        QVERIFY2(qAbs(tallestBar(page) - kBarcodeHeight * kScale) <= 2, qPrintable(QString::number(tallestBar(page))));

        // With the code under them the bars leave room for the 8 pt code and its 4 pt gap.
        r.options.showCode = true;
        // Size "2" starts the code at 20 pt, so 8 is set by hand. The bars then get 30 - 8 - 4 =
        // 18 pt, or 72 pixels, still far taller than any letter of the code, so tallestBar
        // measures a bar.
        r.options.codeFontSize = QStringLiteral("8");
        PdfReader withCode(build(r));
        const QImage coded = withCode.render(0, kScale);
        QVERIFY2(qAbs(tallestBar(coded) - (kBarcodeHeight - 8 - 4) * kScale) <= 2,
                 qPrintable(QString::number(tallestBar(coded))));
        QVERIFY(withCode.text(0).contains(QStringLiteral("ONLY-BARS")));
        QCOMPARE(decode(coded), QStringList { "ONLY-BARS" });
    }

    // A size field that holds no number prints its line at the line's own size.
    void lettersInSizeFieldsUseTheLineSizes()
    {
        LabelDocumentRequest typed = request({ row(product("SZ-1"), 1) });
        typed.options.nameFontSize = QStringLiteral("big");
        typed.options.businessNameFontSize = QStringLiteral("x");
        LabelDocumentRequest plain = request({ row(product("SZ-1"), 1) });
        // The business name's own size is 9, although the field for an A4 sheet starts at 8: text
        // without a number falls back to the line's size, not to the field's starting value.
        plain.options.nameFontSize = QStringLiteral("9");
        plain.options.businessNameFontSize = QStringLiteral("9");
        PdfReader a(build(typed));
        PdfReader b(build(plain));
        for (const QString& line : { QStringLiteral("Green Tea"), QStringLiteral("Kiosk") }) {
            const QRectF x = a.boundsOf(0, line);
            const QRectF y = b.boundsOf(0, line);
            // Checked first, because two lines that are both missing would have equal, empty
            // bounds and pass the comparison.
            QVERIFY(!x.isNull());
            QVERIFY2(qAbs(x.height() - y.height()) < 0.01 && qAbs(x.width() - y.width()) < 0.01,
                     qPrintable(line));
        }
    }

    // Names in other scripts are drawn with the document faces, never a standard PDF font.
    void namesInOtherScriptsShow()
    {
        const QString bengali = QStringLiteral("চা পাতা");
        const QString arabic = QStringLiteral("شاي أخضر");
        PdfReader pdf(build(request({ row(product("BN-1", "1", "120", "", 0, bengali), 1),
                                      row(product("AR-1", "1", "120", "", 0, arabic), 1) })));
        // A document with the Bengali name alone, so the font names found in its raw bytes cannot
        // come from the Arabic label.
        const QByteArray bytes = build(request({ row(product("BN-1", "1", "120", "", 0, bengali), 1) }));
        QVERIFY(!bytes.contains("/Helvetica"));
        QVERIFY(bytes.contains("NotoSansBengali"));
        QVERIFY(bytes.contains("NotoSans"));
        const QImage page = pdf.render(0, kScale);
        saveShot(page, QStringLiteral("labels_scripts"));
        QCOMPARE(cellCodes(page).mid(0, 2), (QStringList { "BN-1", "AR-1" }));
    }

    // The roll sizes start with 19.5 and 20 pt lines, more than their pages hold: the label is
    // drawn smaller to fit, every line and the bars on the page, and the code still reads.
    void rollLabelsFitTheirPages_data()
    {
        QTest::addColumn<QString>("labelSize");
        QTest::newRow("58 x 30") << "1";
        QTest::newRow("80 x 40") << "2";
    }
    void rollLabelsFitTheirPages()
    {
        QFETCH(QString, labelSize);
        LabelDocumentRequest r = request({ row(product("ROLL-42", "1", "99", R"("2024-03-05")", 0,
                                                       QStringLiteral("Basmati Rice Premium")), 1) },
                                         labelSize);
        PdfReader pdf(build(r));
        const QRectF page(QPointF(0, 0), pdf.pageSize(0));
        // The name is looked up by its first word, so the check does not depend on the whole name
        // standing in one line.
        for (const QString& line : { QStringLiteral("Kiosk"), QStringLiteral("Basmati"), QStringLiteral("Price"),
                                     QStringLiteral("2024-03-05") }) {
            const QRectF box = pdf.boundsOf(0, line);
            QVERIFY2(!box.isNull() && page.contains(box), qPrintable(line));
        }
        const QImage rendered = pdf.render(0, kScale);
        saveShot(rendered, QStringLiteral("labels_roll_") + labelSize);
        QCOMPARE(decode(rendered), QStringList { "ROLL-42" });
    }
};

// Written out instead of QTEST_MAIN to get a QGuiApplication: these tests use fonts and images but
// no widgets.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestLabelDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_label_document.moc"
