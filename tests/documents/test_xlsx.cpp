#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_error.h"
#include "core/documents/xlsx/xlsx_reader.h"

#include <QtTest>

#include <zip.h>

using namespace orvella::xlsx;

Q_DECLARE_METATYPE(CellValue)

namespace {

QString show(const CellValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return QStringLiteral("text:") + *s;
    if (const auto* d = std::get_if<double>(&v))
        return QStringLiteral("number:") + QString::number(*d, 'g', 17);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("bool:true") : QStringLiteral("bool:false");
    return QStringLiteral("missing");
}

// An xlsx package put together by hand, for the parts our writer never produces.
QByteArray handMadeXlsx(const std::map<std::string, std::string>& parts)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("hand.xlsx"));
    int error = 0;
    zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    Q_ASSERT(zip);
    std::vector<std::string> keep;
    keep.reserve(parts.size());
    for (const auto& [name, body] : parts) {
        keep.push_back(body);
        zip_source_t* source = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(zip);
    QFile file(QFile::decodeName(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const char* kWorkbookTwoSheets = "<?xml version='1.0' encoding='UTF-8'?>"
    "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
    "<sheets><sheet name='Products' sheetId='2' r:id='rId7'/><sheet name='Other' sheetId='1' r:id='rId1'/></sheets></workbook>";

const char* kRels = "<?xml version='1.0' encoding='UTF-8'?>"
    "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
    "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet' Target='worksheets/sheet1.xml'/>"
    "<Relationship Id='rId7' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet' Target='/xl/worksheets/sheet9.xml'/>"
    "</Relationships>";

const char* kShared = "<?xml version='1.0' encoding='UTF-8'?>"
    "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' count='2' uniqueCount='2'>"
    "<si><t>Name</t></si><si><r><t>Rich </t></r><r><t>text</t></r><rPh><t>ignored</t></rPh></si></sst>";

const char* kSheet9 = "<?xml version='1.0' encoding='UTF-8'?>"
    "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
    "<row r='1'><c r='A1' t='s'><v>0</v></c><c r='C1' t='s'><v>1</v></c></row>"
    "<row r='3'><c r='A3' t='inlineStr'><is><t>Inline</t></is></c><c r='B3' t='b'><v>1</v></c><c r='D3'><v>12.5</v></c><c r='E3' t='str'><f>A1</f><v>Name</v></c></row>"
    "</sheetData></worksheet>";

const char* kSheet1 = "<?xml version='1.0' encoding='UTF-8'?>"
    "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
    "<row r='1'><c r='A1' t='inlineStr'><is><t>Wrong sheet</t></is></c></row></sheetData></worksheet>";

} // namespace

class TestXlsx final : public QObject
{
    Q_OBJECT

private slots:
    void writtenWorkbookReadsBack_data()
    {
        QTest::addColumn<bool>("constantMemory");
        QTest::newRow("shared strings") << false;
        QTest::newRow("constant memory, inline strings") << true;
    }
    void writtenWorkbookReadsBack()
    {
        QFETCH(bool, constantMemory);
        Workbook book(Workbook::Options { constantMemory });
        Worksheet& sheet = book.addSheet("Sales Report");
        book.addSheet("Second");
        CellStyle header;
        header.bold = true;
        header.fill = QColor(0xC5, 0x21, 0x27);
        header.fontColor = Qt::white;
        sheet.appendTextRow({ "Acme" });
        sheet.appendHeaderRow({ "Invoice", "Amount", "Paid", "Note" }, header);
        sheet.appendRow({ QStringLiteral("INV-1"), 1500.0, true, QStringLiteral("বাংলা নোট") });
        sheet.appendRow({ QStringLiteral("00123"), 0.125, false, CellValue {} });
        sheet.appendRow({ CellValue {}, -3.0, CellValue {}, QStringLiteral("last") });
        QCOMPARE(sheet.rowCount(), 5);
        const auto bytes = book.encode();
        QVERIFY(bytes && bytes->startsWith("PK"));
        QCOMPARE(book.encode(), bytes); // a finished workbook gives the same bytes again

        const SheetData data = XlsxReader::readFirstSheet(*bytes);
        QCOMPARE(data.name, QStringLiteral("Sales Report"));
        QCOMPARE(data.rows.size(), std::size_t(5));
        QCOMPARE(show(data.cell(0, 0)), QStringLiteral("text:Acme"));
        QCOMPARE(show(data.cell(1, 1)), QStringLiteral("text:Amount"));
        QCOMPARE(show(data.cell(2, 1)), QStringLiteral("number:1500"));
        QCOMPARE(show(data.cell(2, 2)), QStringLiteral("bool:true"));
        QCOMPARE(show(data.cell(2, 3)), QStringLiteral("text:বাংলা নোট"));
        QCOMPARE(show(data.cell(3, 0)), QStringLiteral("text:00123")); // text stays text
        QCOMPARE(show(data.cell(3, 1)), QStringLiteral("number:0.125"));
        QCOMPARE(show(data.cell(3, 2)), QStringLiteral("bool:false"));
        QCOMPARE(show(data.cell(3, 3)), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(4, 0)), QStringLiteral("missing")); // nothing shifted left
        QCOMPARE(show(data.cell(4, 3)), QStringLiteral("text:last"));
        QCOMPARE(show(data.cell(40, 40)), QStringLiteral("missing"));
    }

    void firstSheetInWorkbookOrderSharedInlineAndMissing()
    {
        const QByteArray bytes = handMadeXlsx({ { "xl/workbook.xml", kWorkbookTwoSheets },
                                                { "xl/_rels/workbook.xml.rels", kRels },
                                                { "xl/sharedStrings.xml", kShared },
                                                { "xl/worksheets/sheet9.xml", kSheet9 },
                                                { "xl/worksheets/sheet1.xml", kSheet1 } });
        const SheetData data = XlsxReader::readFirstSheet(bytes);
        QCOMPARE(data.name, QStringLiteral("Products"));
        QCOMPARE(data.rows.size(), std::size_t(3));
        QCOMPARE(show(data.cell(0, 0)), QStringLiteral("text:Name"));
        QCOMPARE(show(data.cell(0, 1)), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(0, 2)), QStringLiteral("text:Rich text"));
        QVERIFY(data.rows[1].empty()); // row 2 is not in the file
        QCOMPARE(show(data.cell(2, 0)), QStringLiteral("text:Inline"));
        QCOMPARE(show(data.cell(2, 1)), QStringLiteral("bool:true"));
        QCOMPARE(show(data.cell(2, 2)), QStringLiteral("missing"));
        QCOMPARE(show(data.cell(2, 3)), QStringLiteral("number:12.5"));
        QCOMPARE(show(data.cell(2, 4)), QStringLiteral("text:Name")); // a formula's cached text
    }

    void badDataIsAClearError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a zip") << QByteArray("<html>502 Bad Gateway</html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("zip without workbook") << handMadeXlsx({ { "hello.txt", "hi" } });
        QTest::newRow("shared index out of range")
            << handMadeXlsx({ { "xl/workbook.xml", kWorkbookTwoSheets },
                              { "xl/_rels/workbook.xml.rels", kRels },
                              { "xl/worksheets/sheet9.xml", kSheet9 } });
        QTest::newRow("broken sheet xml")
            << handMadeXlsx({ { "xl/workbook.xml", kWorkbookTwoSheets },
                              { "xl/_rels/workbook.xml.rels", kRels },
                              { "xl/worksheets/sheet9.xml", "<worksheet><sheetData><row r='1'><c r='A1'><v>1" } });
    }
    void badDataIsAClearError()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(XlsxError, XlsxReader::readFirstSheet(bytes));
    }

    void sheetNamesExcelRefuses()
    {
        Workbook book(Workbook::Options {});
        book.addSheet("Report");
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("Report"));
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet("a/b"));
        QVERIFY_THROWS_EXCEPTION(XlsxError, book.addSheet(QString(32, QLatin1Char('x'))));
        QCOMPARE(book.sheetCount(), 1);
    }

    void cellReferences()
    {
        QCOMPARE(columnOfReference(u"A1"), 0);
        QCOMPARE(columnOfReference(u"Z9"), 25);
        QCOMPARE(columnOfReference(u"AA10"), 26);
        QCOMPARE(columnOfReference(u"XFD1"), 16383);
        QCOMPARE(columnOfReference(u"12"), -1);
    }
};

QTEST_APPLESS_MAIN(TestXlsx)
#include "test_xlsx.moc"
