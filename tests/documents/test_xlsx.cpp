/*
 * Checks the xlsx writer and reader against each other and against packages built from literal
 * XML. Workbooks written through Workbook are read back with XlsxReader, and also unpacked with
 * libzip so that their raw XML can be inspected. Hand-made packages cover input the writer never
 * produces: shared strings, date formats, unusual links between parts and damaged content. The
 * helpers at the top build those packages as maps from part name to body, which a test can alter
 * before zipping them. A last group feeds randomly damaged workbooks to the reader, where
 * XlsxError is the one accepted way to fail.
 */
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_error.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/documents/xlsx/zip_writer.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <limits>

using namespace orvella::xlsx;

Q_DECLARE_METATYPE(CellValue)

namespace {

// Prefixes the value with its type, so one string comparison checks both: the text "00123" and the
// number 123 can never look equal. Numbers get 17 significant digits, enough to tell any two
// doubles apart, but a value such as 0.1 then prints as 0.10000000000000001. Such values are
// compared as doubles instead.
QString show(const CellValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return QStringLiteral("text:") + *s;
    if (const auto* d = std::get_if<double>(&v))
        return QStringLiteral("number:") + QString::number(*d, 'g', 17);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("bool:true") : QStringLiteral("bool:false");
    // Reached when the cell holds neither text, number nor boolean, as with a default CellValue.
    return QStringLiteral("missing");
}

using Parts = std::map<QByteArray, QByteArray>;

// An xlsx package put together by hand, for the parts our writer never produces.
QByteArray handMadeXlsx(const Parts& parts)
{
    // Only the given parts go in, in the map's sorted order. Nothing is added on their behalf, so
    // a test decides exactly which parts the package lacks.
    ZipWriter zip;
    for (const auto& [name, body] : parts)
        zip.addText(name, body);
    return zip.finish();
}

// Every part of a zip archive by name, read with libzip (which checks each part's CRC).
Parts unzip(const QByteArray& bytes)
{
    // An archive that cannot be opened gives an empty map, which callers notice as missing parts.
    Parts parts;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from bytes, which must
    // therefore stay alive and unchanged until the archive is discarded below.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    // ZIP_CHECKCONS adds libzip's stricter consistency checks on the archive's headers, so a
    // sloppy archive from our writer is not quietly accepted.
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        // A short or failed read is stored as a marker rather than dropped. The marker is not XML,
        // so the well-formedness test fails and names the part.
        parts[stat.name] = read == zip_int64_t(stat.size) ? data : QByteArray("unreadable");
    }
    // Closes the archive without writing anything back; this also releases the source.
    zip_discard(archive);
    return parts;
}

// The first sheet listed has the higher sheetId and the higher relationship id. A reader that
// chose by id, or simply took sheet1.xml, would land on "Other" instead of "Products".
const char* kWorkbookTwoSheets = "<?xml version='1.0' encoding='UTF-8'?>"
    "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
    "<sheets><sheet name='Products' sheetId='2' r:id='rId7'/><sheet name='Other' sheetId='1' r:id='rId1'/></sheets></workbook>";

// The two targets use both permitted forms: rId1 is relative to the xl folder, rId7 is absolute
// from the package root. The shared strings have no relationship here, yet the tests expect them
// to be found.
const char* kRels = "<?xml version='1.0' encoding='UTF-8'?>"
    "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
    "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet' Target='worksheets/sheet1.xml'/>"
    "<Relationship Id='rId7' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet' Target='/xl/worksheets/sheet9.xml'/>"
    "</Relationships>";

// Item 1 is split into runs that must be joined to "Rich text", leaving out the phonetic rPh text.
// Item 2 checks that escapes are decoded just once: _x005F_ becomes an underscore, and the _x0041_
// this produces must stay as it is. The declared count is 2, but cell A4 of kSheet9 uses the third
// item.
const char* kShared = "<?xml version='1.0' encoding='UTF-8'?>"
    "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' count='2' uniqueCount='2'>"
    "<si><t>Name</t></si><si><r><t>Rich </t></r><r><t>text</t></r><rPh><t>ignored</t></rPh></si>"
    "<si><t>Bell_x0007_ and _x005F_x0041_</t></si></sst>";

// Has gaps on purpose: B1, C3 and the whole of row 2 are absent, so positions must come from the r
// attributes and not from counting elements. D3 has no type and is a number; E3 is a formula whose
// cached result is text.
const char* kSheet9 = "<?xml version='1.0' encoding='UTF-8'?>"
    "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
    "<row r='1'><c r='A1' t='s'><v>0</v></c><c r='C1' t='s'><v>1</v></c></row>"
    "<row r='3'><c r='A3' t='inlineStr'><is><t>Inline</t></is></c><c r='B3' t='b'><v>1</v></c><c r='D3'><v>12.5</v></c><c r='E3' t='str'><f>A1</f><v>Name</v></c></row>"
    "<row r='4'><c r='A4' t='s'><v>2</v></c><c r='B4' t='inlineStr'><is><t>Tab_x0009_Start_x0001_</t></is></c></row>"
    "</sheetData></worksheet>";

// A decoy: its text turns up only if the reader follows the wrong relationship.
const char* kSheet1 = "<?xml version='1.0' encoding='UTF-8'?>"
    "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
    "<row r='1'><c r='A1' t='inlineStr'><is><t>Wrong sheet</t></is></c></row></sheetData></worksheet>";

// Returns a fresh map on each call, so a test can replace or erase parts without touching another
// test's package. There is no content types part and no styles part.
Parts handMadeParts()
{
    return { { "xl/workbook.xml", kWorkbookTwoSheets },
             { "xl/_rels/workbook.xml.rels", kRels },
             { "xl/sharedStrings.xml", kShared },
             { "xl/worksheets/sheet9.xml", kSheet9 },
             { "xl/worksheets/sheet1.xml", kSheet1 } };
}

// A one-sheet workbook whose sheet links to target.
QByteArray workbookLinkingTo(const QByteArray& target)
{
    Parts parts = handMadeParts();
    QByteArray rels = kRels;
    // Only rId7, the link of the first sheet, is changed. The sheet9.xml part stays in the
    // package, so a refusal is due to the link and not to a lost part.
    rels.replace("/xl/worksheets/sheet9.xml", target);
    parts["xl/_rels/workbook.xml.rels"] = rels;
    return handMadeXlsx(parts);
}

// The written workbook of the read-back test.
QByteArray sampleWorkbook()
{
    Workbook book(Workbook::Options { true });
    // Both sheets are added before any row, and rows go to them in turns below. This relies on the
    // first reference staying valid after the second addSheet call.
    Worksheet& sheet = book.addSheet("Sales Report");
    Worksheet& second = book.addSheet("Second & <last>");
    CellStyle header;
    header.bold = true;
    header.wrap = true;
    header.fill = QColor(0xC5, 0x21, 0x27);
    header.fontColor = Qt::white;
    header.align = CellAlign::Center;
    header.thinBorder = true;
    // The read-back and XML tests address these rows by position. This is row 0 in SheetData and
    // row 1 in the sheet XML, so a row inserted here shifts the expectations in both tests.
    sheet.appendTextRow({ "Acme" });
    sheet.appendHeaderRow({ "Invoice", "Amount", "Paid", "Note" }, header);
    sheet.appendRow({ QStringLiteral("INV-1"), 1500.0, true, QStringLiteral("বাংলা নোট 😀") });
    sheet.appendRow({ QStringLiteral("00123"), 1500.5, false, CellValue {} });
    // Starts with an empty cell to show that later cells keep their column. The number needs all
    // 17 digits to survive, and the text holds every character that XML treats specially.
    sheet.appendRow({ CellValue {}, 15.299999999999997, CellValue {}, QStringLiteral("a < b & \"c\" 'd' > e") });
    second.appendRow({ QStringLiteral("second sheet") });
    // The three non-finite numbers must come back as missing cells, while the text must keep its
    // outer spaces and its tab.
    sheet.appendRow({ std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), QStringLiteral("  padded\t") });
    // XML 1.0 cannot hold the bell character, and a parser would turn a bare carriage return into
    // a line feed, so both need the _xHHHH_ escape. The literal "_x0041_" needs escaping too, or
    // it would be read back as "A".
    sheet.appendRow({ QStringLiteral("bell\x07 cr\r lf\n"), QStringLiteral("_x0041_ stays"), -0.0, 1e21 });
    sheet.appendRow({ 100000.0, 0.000125, -2.5e-9, 123456789012345.67 });
    // Columns are zero-based and the range includes its end: 0 to 1 becomes min="1" max="2" in the
    // XML. Setting the width after the rows still takes effect, because the workbook is encoded
    // afterwards.
    sheet.setColumnWidth(0, 1, 24);
    // A failed encode becomes an empty array, which the "PK" check in writtenWorkbookReadsBack
    // catches.
    return book.encode().value_or(QByteArray());
}

// A workbook whose first sheet holds one number cell in each given cell format.
QByteArray workbookWithFormats(const QList<QPair<int, QString>>& formats, const QList<double>& values, bool date1904)
{
    QByteArray numFmts;
    // Style 0 is the plain format, so the format at index i becomes style i + 1, and the cell at
    // index i refers to that style. There must be at least as many formats as values.
    QByteArray xfs = "<xf numFmtId='0'/>";
    for (const auto& [id, code] : formats) {
        // An empty code stands for a built-in format, which is known by its id alone and gets no
        // numFmt entry. Other codes are pasted in unescaped: double quotes are fine inside the
        // single-quoted attribute, but a code with an apostrophe, & or < would break the XML.
        if (!code.isEmpty())
            numFmts += "<numFmt numFmtId='" + QByteArray::number(id) + "' formatCode='" + code.toUtf8() + "'/>";
        xfs += "<xf numFmtId='" + QByteArray::number(id) + "' applyNumberFormat='1'/>";
    }
    QByteArray sheet = "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row r='1'>";
    // The column is a single letter counted from A, which limits a call to 26 values.
    for (int i = 0; i < values.size(); ++i)
        sheet += "<c r='" + QByteArray(1, char('A' + i)) + "1' s='" + QByteArray::number(i + 1) + "'><v>"
            + QByteArray::number(values[i], 'g', 17) + "</v></c>";
    sheet += "</row></sheetData></worksheet>";
    const QByteArray workbook = QByteArray("<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'"
                                           " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>")
        + (date1904 ? "<workbookPr date1904='1'/>" : "") + "<sheets><sheet name='S' sheetId='1' r:id='rId1'/></sheets></workbook>";
    // The relationship types are shortened to x/worksheet and x/styles, so the date tests also
    // show that the reader does not insist on the full type URIs.
    const QByteArray rels = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                            "<Relationship Id='rId1' Type='x/worksheet' Target='worksheets/sheet1.xml'/>"
                            "<Relationship Id='rId2' Type='x/styles' Target='styles.xml'/></Relationships>";
    const QByteArray styles = "<styleSheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><numFmts>" + numFmts
        + "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>";
    return handMadeXlsx({ { "xl/workbook.xml", workbook },
                          { "xl/_rels/workbook.xml.rels", rels },
                          { "xl/styles.xml", styles },
                          { "xl/worksheets/sheet1.xml", sheet } });
}

// One random change to data: a byte replaced, removed, repeated or inserted, or a run cut out.
void mutate(QByteArray& data, QRandomGenerator& random)
{
    // An earlier mutation may have truncated the data to nothing. There is then no position to
    // pick, so a single byte is added instead.
    if (data.isEmpty()) {
        data.append(char(random.bounded(256)));
        return;
    }
    const auto at = qsizetype(random.bounded(quint32(data.size())));
    // Fragments chosen to reach deeper than random bytes would: markup characters, a reference to
    // a null character, the last cell of a sheet, a shared string index far out of range, a byte
    // that is invalid in UTF-8, half an escape and a negative style.
    static const QByteArray tokens[] = { "<", ">", "/", "\"", "'", "=", "..", "&", "&#0;", "r=\"XFD1048576\"",
                                         "<row>", "<c t=\"s\"><v>999</v></c>", "\xFF", "_x", "s=\"-1\"" };
    switch (random.bounded(6)) {
    case 0: data[at] = char(random.bounded(256)); break;
    case 1: data.remove(at, 1 + random.bounded(8)); break;
    case 2: data.insert(at, data.mid(at, 1 + random.bounded(16))); break;
    case 3: data.insert(at, tokens[random.bounded(int(std::size(tokens)))]); break;
    // Position 0 is possible and leaves the data empty.
    case 4: data.truncate(at); break;
    default: data[at] = char(data[at] ^ (1 << random.bounded(8))); break;
    }
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class TestXlsx final : public QObject
{
    Q_OBJECT

private slots:
    void writtenWorkbookReadsBack()
    {
        const QByteArray bytes = sampleWorkbook();
        // The signature of a zip archive. An empty array from a failed encode stops here too.
        QVERIFY(bytes.startsWith("PK"));
        // The copy is a convenience: if the file cannot be opened the test carries on, so it does
        // not depend on a writable temporary folder. A copy from an earlier run is overwritten.
        QFile copy(QDir::temp().filePath("orvella-xlsx-sample.xlsx"));
        if (copy.open(QIODevice::WriteOnly))
            copy.write(bytes); // for a look in a spreadsheet program

        const SheetData data = XlsxReader::readFirstSheet(bytes);
        QCOMPARE(data.name, QStringLiteral("Sales Report"));
        // Eight rows went to this sheet; the row appended to the second sheet in between must not
        // be counted.
        QCOMPARE(data.rows.size(), std::size_t(8));
        QCOMPARE(show(data.cell(0, 0)), QStringLiteral("text:Acme"));
        QCOMPARE(show(data.cell(1, 1)), QStringLiteral("text:Amount"));
        QCOMPARE(show(data.cell(2, 1)), QStringLiteral("number:1500"));
        QCOMPARE(show(data.cell(2, 2)), QStringLiteral("bool:true"));
        QCOMPARE(show(data.cell(2, 3)), QStringLiteral("text:বাংলা নোট 😀"));
        QCOMPARE(show(data.cell(3, 0)), QStringLiteral("text:00123")); // text stays text
        QCOMPARE(show(data.cell(3, 1)), QStringLiteral("number:1500.5"));
        QCOMPARE(std::get<double>(data.cell(4, 1)), 15.299999999999997); // the exact double
        QCOMPARE(show(data.cell(3, 2)), QStringLiteral("bool:false"));
        QCOMPARE(show(data.cell(3, 3)), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(4, 0)), QStringLiteral("missing")); // nothing shifted left
        QCOMPARE(show(data.cell(4, 3)), QStringLiteral("text:a < b & \"c\" 'd' > e"));
        // Numbers no spreadsheet can hold are left empty.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(show(data.cell(5, std::size_t(c))), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(5, 3)), QStringLiteral("text:  padded\t"));
        QCOMPARE(show(data.cell(6, 0)), QStringLiteral("text:bell\x07 cr\r lf\n"));
        QCOMPARE(show(data.cell(6, 1)), QStringLiteral("text:_x0041_ stays"));
        // Written as -0.0; the sign is not kept.
        QCOMPARE(show(data.cell(6, 2)), QStringLiteral("number:0"));
        QCOMPARE(std::get<double>(data.cell(6, 3)), 1e21);
        for (const auto& [column, number] : { std::pair(0, 100000.0), std::pair(1, 0.000125), std::pair(2, -2.5e-9),
                                              std::pair(3, 123456789012345.67) })
            QCOMPARE(std::get<double>(data.cell(7, std::size_t(column))), number);
        // Far outside the data: an address beyond the last row and column gives a missing cell, so
        // callers need no bounds check.
        QCOMPARE(show(data.cell(40, 40)), QStringLiteral("missing"));
    }

    // A cell holds at most 32,767 characters: a longer text is cut there, ending with "…", and
    // never between the two halves of a character outside the basic plane.
    void longTextsAreCutToWhatACellHolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString limit(32767, QLatin1Char('a'));
        QTest::newRow("at the limit") << limit << limit;
        // The ellipsis counts towards the limit: 32,766 letters plus one "…" make 32,767.
        QTest::newRow("40,000 characters") << QString(40000, QLatin1Char('b')) << QString(32766, QLatin1Char('b')) + QChar(0x2026);
        const QString emoji = QStringLiteral("😀");
        // Each emoji takes two QString units, so the text is 32,769 long. Keeping 32,766 units
        // would retain only the first half of an emoji, so the cut moves back by one and the
        // result is 32,766 long with its "…".
        QTest::newRow("a pair across the cut") << QString(32765, QLatin1Char('c')) + emoji + emoji
                                               << QString(32765, QLatin1Char('c')) + QChar(0x2026);
    }
    void longTextsAreCutToWhatACellHolds()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Workbook book;
        book.addSheet("Notes").appendRow({ QStringLiteral("note"), text });
        const std::optional<QByteArray> bytes = book.encode();
        QVERIFY(bytes);
        const SheetData data = XlsxReader::readFirstSheet(*bytes);
        const QString read = std::get<QString>(data.cell(0, 1));
        QVERIFY(read.size() <= 32767);
        QCOMPARE(read, expected);
    }

    void everyWrittenPartIsWellFormedAndTyped()
    {
        const Parts parts = unzip(sampleWorkbook());
        const QList<QByteArray> expected { "[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                           "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml" };
        for (const QByteArray& name : expected)
            QVERIFY2(parts.count(name), name.constData());
        // Together with the loop above this proves the list is exact: no extra part is written,
        // and in particular no shared strings, since texts are stored inline.
        QCOMPARE(parts.size(), std::size_t(expected.size()));
        for (const auto& [name, body] : parts) {
            QXmlStreamReader xml(body);
            while (!xml.atEnd())
                xml.readNext();
            // Reading to the end is what brings errors out: the stream reader stops at the first
            // one and then reports atEnd.
            QVERIFY2(!xml.hasError(), qPrintable(name + ": " + xml.errorString().toUtf8()));
        }
        // Sheets in the order they were added, their names escaped.
        const QByteArray workbook = parts.at("xl/workbook.xml");
        QVERIFY(workbook.indexOf("name=\"Sales Report\"") < workbook.indexOf("name=\"Second &amp; &lt;last&gt;\""));
        // Part names in the content types start with a slash, unlike the entry names in the zip.
        for (const QByteArray& part : { QByteArray("/xl/worksheets/sheet2.xml"), QByteArray("/xl/styles.xml") })
            QVERIFY(parts.at("[Content_Types].xml").contains("PartName=\"" + part + "\""));
        // Numbers are number cells, texts inline text cells, truth values boolean cells.
        const QByteArray sheet = parts.at("xl/worksheets/sheet1.xml");
        // The third appended row, index 2 in SheetData, is row 3 here. A cell without a t
        // attribute is a number.
        QVERIFY(sheet.contains("<c r=\"B3\"><v>1500</v></c>"));
        QVERIFY(sheet.contains("<c r=\"B5\"><v>15.299999999999997</v></c>"));
        QVERIFY(sheet.contains("<c r=\"D7\"><v>1E+21</v></c>"));
        QVERIFY(sheet.contains("<c r=\"A3\" t=\"inlineStr\"><is><t>INV-1</t></is></c>"));
        QVERIFY(sheet.contains("<c r=\"C3\" t=\"b\"><v>1</v></c>"));
        // Spans the widest row, four cells, and all eight rows.
        QVERIFY(sheet.contains("<dimension ref=\"A1:D8\"/>"));
        QVERIFY(sheet.contains("<c r=\"A8\"><v>100000</v></c><c r=\"B8\"><v>0.000125</v></c><c r=\"C8\"><v>-2.5E-09</v></c>"));
        QVERIFY(sheet.contains("<col min=\"1\" max=\"2\" width=\"24\" customWidth=\"1\"/>"));
        QVERIFY(sheet.contains("bell_x0007_ cr_x000D_ lf\n"));
        QVERIFY(sheet.contains("_x005F_x0041_ stays"));
        // Searches the entire sheet XML, so no text in sampleWorkbook may contain these letters.
        QVERIFY(!sheet.contains("NAN") && !sheet.contains("nan") && !sheet.contains("inf"));
        // The header's format: bold, wrapped, centred, filled, bordered.
        const QByteArray styles = parts.at("xl/styles.xml");
        QVERIFY(styles.contains("<alignment horizontal=\"center\" wrapText=\"1\"/>"));
        QVERIFY(styles.contains("<b/>"));
        // Opaque alpha FF followed by the red, green and blue of the header's fill, C5 21 27.
        QVERIFY(styles.contains("<fgColor rgb=\"FFC52127\"/>"));
        // Style 0 is the default, so the first custom format gets index 1.
        QVERIFY(sheet.contains("<c r=\"A2\" s=\"1\" t=\"inlineStr\">"));
    }

    void emptyWorkbookAndFinishedWorkbook()
    {
        Workbook book;
        const auto bytes = book.encode();
        QVERIFY(bytes);
        // A workbook without sheets is still valid to encode: it comes out with one sheet named
        // "Sheet1".
        QCOMPARE(XlsxReader::readFirstSheet(*bytes).name, QStringLiteral("Sheet1"));
        QCOMPARE(book.encode(), bytes); // a finished workbook gives the same bytes again
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("Late"));
        Workbook other;
        Worksheet& sheet = other.addSheet("S");
        QVERIFY(other.encode());
        // The reference outlives encode(), but the sheet is closed for writing. Accepting the row
        // would lose it without notice, as the bytes have already been made.
        QVERIFY_THROWS_EXCEPTION(XlsxError, sheet.appendTextRow({ "late" }));
    }

    void firstSheetInWorkbookOrderSharedInlineAndMissing()
    {
        const SheetData data = XlsxReader::readFirstSheet(handMadeXlsx(handMadeParts()));
        QCOMPARE(data.name, QStringLiteral("Products"));
        // The highest row number is 4. The absent row 2 is kept as an empty row so that index + 1
        // stays equal to the row number.
        QCOMPARE(data.rows.size(), std::size_t(4));
        QCOMPARE(show(data.cell(0, 0)), QStringLiteral("text:Name"));
        QCOMPARE(show(data.cell(0, 1)), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(0, 2)), QStringLiteral("text:Rich text"));
        QVERIFY(data.rows[1].empty()); // row 2 is not in the file
        QCOMPARE(show(data.cell(2, 0)), QStringLiteral("text:Inline"));
        QCOMPARE(show(data.cell(2, 1)), QStringLiteral("bool:true"));
        QCOMPARE(show(data.cell(2, 2)), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(2, 3)), QStringLiteral("number:12.5"));
        QCOMPARE(show(data.cell(2, 4)), QStringLiteral("text:Name")); // a formula's cached text
        // Escaped characters, in shared and inline strings.
        QCOMPARE(show(data.cell(3, 0)), QStringLiteral("text:Bell\x07 and _x0041_"));
        QCOMPARE(show(data.cell(3, 1)), QStringLiteral("text:Tab\tStart\x01"));
    }

    void dateCellsReadAsDateTexts_data()
    {
        QTest::addColumn<int>("formatId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QString>("expected");
        // Serials count days. Whatever the cell's own format looks like, the expected text is in
        // the ISO order of year, month, day.
        QTest::newRow("built-in date") << 14 << QString() << 45356.0 << false << "text:2024-03-05";
        // The fraction is the part of the day: 0.75 × 24 = 18 hours.
        QTest::newRow("built-in date and time") << 22 << QString() << 45356.75 << false << "text:2024-03-05 18:00:00";
        QTest::newRow("built-in time") << 20 << QString() << 0.5 << false << "text:12:00:00";
        QTest::newRow("custom day first") << 164 << "dd/mm/yyyy" << 45356.0 << false << "text:2024-03-05";
        // The locale prefix, the escaped space and the second section after the semicolon must not
        // hide the month and year letters.
        QTest::newRow("custom month name") << 165 << "[$-409]mmm\\ yy;@" << 45292.0 << false << "text:2024-01-01";
        // The m after h means minutes here, not months, so only a time is expected: 0.25 × 24 = 6
        // hours.
        QTest::newRow("custom minutes") << 166 << "h:mm AM/PM" << 0.25 << false << "text:06:00:00";
        // The d, y and s stand inside quotes and are literal text. A search for date letters that
        // ignored quotes would turn 12.5 into a date.
        QTest::newRow("quoted letters are no date") << 167 << "0.00\" days\"" << 12.5 << false << "number:12.5";
        QTest::newRow("plain number format") << 2 << QString() << 45356.0 << false << "number:45356";
        // The 1904 system starts 1,462 days later: 43894 + 1462 = 45356, the same day as in the
        // first row.
        QTest::newRow("1904 date system") << 14 << QString() << 43894.0 << true << "text:2024-03-05";
        // Spreadsheets number a 29 February 1900 that never existed. No real calendar date matches
        // serial 60, so it needs its own case, and serials below it are offset by one day from
        // those above.
        QTest::newRow("the 1900 leap day") << 14 << QString() << 60.0 << false << "text:1900-02-29";
        QTest::newRow("before the leap day") << 14 << QString() << 59.0 << false << "text:1900-02-28";
        QTest::newRow("negative serial stays a number") << 14 << QString() << -5.0 << false << "number:-5";
    }
    void dateCellsReadAsDateTexts()
    {
        QFETCH(int, formatId);
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(bool, date1904);
        QFETCH(QString, expected);
        const SheetData data = XlsxReader::readFirstSheet(workbookWithFormats({ { formatId, code } }, { value }, date1904));
        QCOMPARE(show(data.cell(0, 0)), expected);
    }

    void partPathsStayInsideThePackage_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative") << "worksheets/sheet1.xml" << "xl/worksheets/sheet1.xml";
        QTest::newRow("absolute") << "/xl/worksheets/sheet1.xml" << "xl/worksheets/sheet1.xml";
        QTest::newRow("up and back") << "../xl/./worksheets/sheet1.xml" << "xl/worksheets/sheet1.xml";
        // The base folder "xl" is one level deep: the first ".." reaches the root and the second
        // would leave it. An empty result means the target is refused.
        QTest::newRow("climbs above the root") << "../../evil.xml" << "";
        // An absolute target starts at the root, so a single ".." is already too many.
        QTest::newRow("absolute and climbing") << "/../x.xml" << "";
        QTest::newRow("empty") << "" << "";
    }
    void partPathsStayInsideThePackage()
    {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(resolvePartName(QStringLiteral("xl"), target), expected);
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = sampleWorkbook();
        QTest::newRow("not a zip") << QByteArray("<html>502 Bad Gateway</html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated archive") << good.left(good.size() / 2);
        // A zip ends with a directory record of at least 22 bytes, so this cuts into that record
        // while leaving every part's data whole.
        QTest::newRow("archive without its last bytes") << good.left(good.size() - 10);
        QTest::newRow("zip without workbook") << handMadeXlsx({ { "hello.txt", "hi" } });
        QTest::newRow("sheet link climbs above the root") << workbookLinkingTo("../../../../evil.xml");
        QTest::newRow("sheet link climbs one level too far") << workbookLinkingTo("../../sheet9.xml");
        QTest::newRow("sheet link to a missing part") << workbookLinkingTo("worksheets/none.xml");
        Parts noShared = handMadeParts();
        // Cell A1 of the sheet asks for shared string 0, which now does not exist. The file must
        // be refused rather than read with an empty cell.
        noShared.erase("xl/sharedStrings.xml");
        QTest::newRow("shared index out of range") << handMadeXlsx(noShared);
        Parts broken = handMadeParts();
        broken["xl/worksheets/sheet9.xml"] = "<worksheet><sheetData><row r='1'><c r='A1'><v>1";
        QTest::newRow("broken sheet xml") << handMadeXlsx(broken);
        Parts huge = handMadeParts();
        QByteArray cells = "<worksheet><sheetData>";
        // One cell per row, but in the last column. Rows filled up to it would take 300 × 16,384 =
        // 4,915,200 cells, from less than 20 KB of XML.
        for (int r = 1; r <= 300; ++r)
            cells += "<row r='" + QByteArray::number(r) + "'><c r='XFD" + QByteArray::number(r) + "'><v>1</v></c></row>";
        huge["xl/worksheets/sheet9.xml"] = cells + "</sheetData></worksheet>";
        QTest::newRow("cells far out in every row") << handMadeXlsx(huge);
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        // Only XlsxError is caught, so an exception of another type fails the test as well.
        try {
            XlsxReader::readFirstSheet(bytes);
            QFAIL("the file was read");
        } catch (const XlsxError& e) {
            // The message is the same for every kind of damage; the specific cause belongs in
            // detail(), which must not be empty.
            QCOMPARE(e.message(), QStringLiteral("This file is not a readable spreadsheet"));
            QVERIFY(!e.detail().isEmpty());
        }
    }

    // Random changes to small valid workbooks, to their parts and to the archive itself: the
    // reader reads them or refuses them, and never fails another way. Bounded in count and time.
    void mutatedWorkbooksNeverCrashTheReader()
    {
        // With the variable unset this is 16, so ordinary runs use the same sequence each time.
        // The log prints the sum: to repeat a logged seed, set the variable to that number minus
        // 16.
        const quint32 seed = quint32(qEnvironmentVariableIntValue("ORVELLA_FUZZ_SEED")) + 16;
        QRandomGenerator random(seed);
        // Three different starting points: our writer's output, the hand-made package with shared
        // strings, and one with date styles.
        const std::vector<Parts> seeds { unzip(sampleWorkbook()), handMadeParts(),
                                         unzip(workbookWithFormats({ { 14, {} }, { 164, "dd/mm/yyyy hh:mm" } }, { 45356, 0.5 }, false)) };
        QElapsedTimer clock;
        clock.start();
        int runs = 0, read = 0;
        for (; runs < 20'000 && clock.elapsed() < 4'000; ++runs) {
            QByteArray bytes;
            // About one run in four damages the finished archive. The others damage a single part
            // and zip it afterwards, which gives it a correct checksum, so the damage gets past
            // the archive checks and reaches the XML parsing.
            if (random.bounded(4) == 0) {
                Parts parts = seeds[random.bounded(int(seeds.size()))];
                bytes = handMadeXlsx(parts);
                for (int m = 1 + random.bounded(4); m > 0; --m)
                    mutate(bytes, random);
            } else {
                // A copy, so that mutations do not pile up in the seeds from run to run.
                Parts parts = seeds[random.bounded(int(seeds.size()))];
                auto part = parts.begin();
                std::advance(part, random.bounded(int(parts.size())));
                for (int m = 1 + random.bounded(6); m > 0; --m)
                    mutate(part->second, random);
                bytes = handMadeXlsx(parts);
            }
            // What was read is not checked, because a mutation can leave a valid workbook with
            // other contents. Only the manner of failing matters.
            try {
                XlsxReader::readFirstSheet(bytes);
                ++read;
            } catch (const XlsxError& e) {
                QCOMPARE(e.message(), XlsxReader::notReadableText());
            }
        }
        qInfo("%d mutated workbooks (seed %u), %d read, the rest refused", runs, seed, read);
        // Guards against a loop that hardly ran: a reader slow enough to manage 500 workbooks or
        // fewer within the four seconds fails here.
        QVERIFY(runs > 500);
    }

    void sheetNamesSpreadsheetsRefuse()
    {
        Workbook book(Workbook::Options {});
        book.addSheet("Report");
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("Report"));
        // Names are compared without regard to case.
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("REPORT"));
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("a/b"));
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("'quoted'"));
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet(""));
        // One character over the limit of 31.
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet(QString(32, QLatin1Char('x'))));
        // A refused name must leave no half-added sheet behind.
        QCOMPARE(book.sheetCount(), 1);
        QVERIFY(book.sheet("Report"));
    }

    void cellReferences()
    {
        QCOMPARE(columnOfReference(u"A1"), 0);
        QCOMPARE(columnOfReference(u"Z9"), 25);
        QCOMPARE(columnOfReference(u"AA10"), 26);
        // Letters are digits in base 26 with A = 1: X, F, D give 24 × 676 + 6 × 26 + 4 = 16384,
        // less one for the zero-based index. This is the last column a sheet has.
        QCOMPARE(columnOfReference(u"XFD1"), 16383);
        // No letters means no column, reported as -1 and not as column 0.
        QCOMPARE(columnOfReference(u"12"), -1);
    }
};

// Runs the tests without creating an application object, so code under test must not need an event
// loop. The moc output is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(TestXlsx)
#include "test_xlsx.moc"
