/*
 * Builds the package's fixed XML parts and zips them together with the compressed sheets. A
 * sheet's position in m_sheets numbers it in all the parts: the sheet at index 0 is sheet1.xml,
 * sheetId 1 and rId1 alike. While rows are appended, sheets turn their cell styles into numbers
 * through styleIndex, which collects the distinct styles in m_styles; the styles part is made from
 * that list at the end, in the same order. encode does the work once, closes the workbook and
 * keeps the outcome for later calls.
 */
#include "core/documents/xlsx/workbook.h"

#include "core/documents/xlsx/xlsx_error.h"
#include "core/documents/xlsx/xml_buffer.h"
#include "core/documents/xlsx/zip_writer.h"

#include <exception>

namespace orvella::xlsx {

namespace {

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The package's entry point: readers that follow relations start here and are led to
// xl/workbook.xml, so the target must match the name under which encodeParts stores that part.
constexpr const char* kRootRels
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/></Relationships>";

// The alpha byte is fixed at FF whatever the colour's own alpha is, which also keeps the text at
// eight digits. Red 255, green 128, blue 0 gives FFFF8000.
QByteArray argb(const QColor& c)
{
    return QByteArray::number(0xFF000000u | (c.red() << 16) | (c.green() << 8) | c.blue(), 16).toUpper();
}

QByteArray contentTypes(int sheets)
{
    QByteArray x = kXmlHead;
    // The Default for "xml" is the plain type, so a part with a more specific type needs its own
    // Override; without one, a spreadsheet program would not know the part as a workbook, sheet or
    // styles.
    x += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (int i = 1; i <= sheets; ++i)
        x += "<Override PartName=\"/xl/worksheets/sheet" + QByteArray::number(i)
            + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    x += "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
    return x;
}

// Lists the sheets in the order of the names. The r:id written here must agree with the Id that
// workbookRels gives the same sheet, as it is the link from a sheet's name to its part.
QByteArray workbookXml(const std::vector<QString>& names)
{
    QByteArray x = kXmlHead;
    x += QByteArray("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\">";
    x += "<bookViews><workbookView/></bookViews><sheets>";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        x += "<sheet name=\"";
        // Names may hold characters such as & or a double quote, which sheetNameProblem lets
        // through, so they go through the attribute writer instead of being added raw.
        appendXmlAttribute(x, names[i]);
        x += "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    x += "</sheets></workbook>";
    return x;
}

// The sheets take rId1 to rIdN, matching workbookXml, and the styles part takes the next free id:
// with three sheets it is rId4.
QByteArray workbookRels(int sheets)
{
    QByteArray x = kXmlHead;
    x += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 1; i <= sheets; ++i)
        x += "<Relationship Id=\"rId" + QByteArray::number(i)
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet"
            + QByteArray::number(i) + ".xml\"/>";
    x += "<Relationship Id=\"rId" + QByteArray::number(sheets + 1)
        + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
          "Target=\"styles.xml\"/></Relationships>";
    return x;
}

// One font, fill and border per format beyond the defaults: a workbook has a handful.
QByteArray stylesXml(const std::vector<CellStyle>& styles)
{
    // Entry 0 of the fonts, borders and formats is the default look. It is used by cells written
    // without a style number, so the caller's styles start at 1.
    QByteArray fonts = "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";
    // Spreadsheet programs reserve the first two fills for "none" and "gray125", so both must
    // stand here and custom fills count from 2.
    QByteArray fills = "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
    // Two borders cover both values of thinBorder: 0 is no border, 1 is a thin line on all four
    // sides.
    QByteArray borders = "<border><left/><right/><top/><bottom/><diagonal/></border>"
                         "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\"><color auto=\"1\"/>"
                         "</right><top style=\"thin\"><color auto=\"1\"/></top><bottom style=\"thin\"><color auto=\"1\"/>"
                         "</bottom><diagonal/></border>";
    QByteArray xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    int fillCount = 2;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const CellStyle& s = styles[i];
        fonts += "<font>";
        if (s.bold)
            fonts += "<b/>";
        fonts += "<sz val=\"";
        char number[48];
        // writeNumber returns the position after the last character it wrote, so the difference is
        // the length to append. A style without a font size gets 11, the same as the default font.
        fonts.append(number, writeNumber(number, s.fontSize.value_or(11.0)) - number);
        fonts += "\"/>";
        if (s.fontColor)
            fonts += "<color rgb=\"" + argb(*s.fontColor) + "\"/>";
        fonts += "<name val=\"Calibri\"/><family val=\"2\"/></font>";
        // Fill 0 means no fill. Only filled styles take a number, so fill ids drift from style
        // indexes: if styles 0 and 2 are filled and style 1 is not, they get fills 2, 0 and 3 in
        // order.
        int fillId = 0;
        if (s.fill) {
            fills += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(*s.fill)
                + "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
            fillId = fillCount++;
        }
        // The font index is i + 1 because each style adds exactly one font after the default one.
        // The tag is left open here so that the optional attributes below can follow; the
        // alignment branch closes it.
        xfs += "<xf numFmtId=\"0\" fontId=\"" + QByteArray::number(qulonglong(i + 1)) + "\" fillId=\""
            + QByteArray::number(fillId) + "\" borderId=\"" + (s.thinBorder ? "1" : "0")
            + "\" xfId=\"0\" applyFont=\"1\"";
        if (s.fill)
            xfs += " applyFill=\"1\"";
        if (s.thinBorder)
            xfs += " applyBorder=\"1\"";
        // General stays null and writes no horizontal attribute, leaving the spreadsheet program
        // to align by the kind of value.
        const char* horizontal = nullptr;
        switch (s.align) {
        case CellAlign::General: break;
        case CellAlign::Left: horizontal = "left"; break;
        case CellAlign::Center: horizontal = "center"; break;
        case CellAlign::Right: horizontal = "right"; break;
        }
        // An alignment is a child element, so this branch needs a separate closing tag, while a
        // format without one closes itself.
        if (horizontal || s.wrap) {
            xfs += " applyAlignment=\"1\"><alignment";
            if (horizontal)
                xfs += QByteArray(" horizontal=\"") + horizontal + "\"";
            if (s.wrap)
                xfs += " wrapText=\"1\"";
            xfs += "/></xf>";
        } else {
            xfs += "/>";
        }
    }
    QByteArray x = kXmlHead;
    x += QByteArray("<styleSheet xmlns=\"") + kMainNs + "\">";
    // The counts include the default entry, hence one more than the number of styles.
    x += "<fonts count=\"" + QByteArray::number(qulonglong(styles.size() + 1)) + "\">" + fonts + "</fonts>";
    x += "<fills count=\"" + QByteArray::number(fillCount) + "\">" + fills + "</fills>";
    x += "<borders count=\"2\">" + borders + "</borders>";
    // The one base format that xfId="0" refers to, both in the cell formats and in the "Normal"
    // style below.
    x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    x += "<cellXfs count=\"" + QByteArray::number(qulonglong(styles.size() + 1)) + "\">" + xfs + "</cellXfs>";
    x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
    return x;
}

// Gives the reason a name is refused, worded to follow the colon in addSheet's message, or an
// empty string when the name can be used.
QString sheetNameProblem(const QString& name, const std::vector<std::unique_ptr<Worksheet>>& sheets)
{
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    // The size is in UTF-16 units, so a character outside the basic plane counts as two of the 31.
    if (name.size() > 31)
        return QStringLiteral("the name is longer than 31 characters");
    for (QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("the name holds one of []:*?/\\");
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() >= 0xFFFE)
            return QStringLiteral("the name holds a control character");
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("the name starts or ends with an apostrophe");
    // Letter case is ignored here because spreadsheet programs treat "Data" and "data" as the same
    // sheet.
    for (const auto& sheet : sheets)
        if (sheet->name().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("the name is already taken");
    return {};
}

} // namespace

Workbook::Workbook(Options options)
{
    Q_UNUSED(options);
}

Workbook::~Workbook() = default;

Worksheet& Workbook::addSheet(const QString& name)
{
    if (m_closed)
        throw XlsxError(QStringLiteral("The workbook is already finished"));
    const QString problem = sheetNameProblem(name, m_sheets);
    if (!problem.isEmpty())
        throw XlsxError(QStringLiteral("Invalid sheet name \"%1\": %2").arg(name, problem));
    // Worksheet's constructor is private and open to Workbook as a friend, which std::make_unique
    // is not, hence the plain new. The last argument is true for the first sheet alone, which
    // becomes the selected tab. Holding sheets by pointer keeps the returned reference valid when
    // the vector grows.
    m_sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, name, m_sheets.empty())));
    return *m_sheets.back();
}

// Matches the exact letter case, unlike the check in addSheet: with a sheet "Data", asking for
// "data" gives null.
Worksheet* Workbook::sheet(const QString& name)
{
    for (auto& s : m_sheets)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

// Equal styles share one number. Entries are never removed or reordered, because the numbers
// handed out are already in the sheets' compressed XML and cannot be changed there. The first
// style that differs from the default gets 1, the next new one 2.
int Workbook::styleIndex(const CellStyle& style)
{
    if (style == CellStyle {})
        return 0;
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i] == style)
            return int(i + 1);
    m_styles.push_back(style);
    return int(m_styles.size());
}

QByteArray Workbook::encodeParts()
{
    // This must come before m_closed is set, since addSheet throws on a closed workbook.
    if (m_sheets.empty())
        addSheet(QStringLiteral("Sheet1")); // a workbook needs one sheet
    // Closing comes before the sheets are finished, because finish gives up their streams and a
    // row appended later would have nowhere to go.
    m_closed = true;
    std::vector<QString> names;
    for (const auto& s : m_sheets)
        names.push_back(s->name());
    const int count = int(m_sheets.size());

    ZipWriter zip;
    zip.addText("[Content_Types].xml", contentTypes(count));
    zip.addText("_rels/.rels", kRootRels);
    zip.addText("xl/workbook.xml", workbookXml(names));
    zip.addText("xl/_rels/workbook.xml.rels", workbookRels(count));
    zip.addText("xl/styles.xml", stylesXml(m_styles));
    // Sheets arrive already deflated, with their checksum and plain length, so they are added as
    // ready entries rather than as text. The entry's name must match the Override in contentTypes
    // and the Target in workbookRels.
    for (int i = 0; i < count; ++i) {
        ZipWriter::Entry entry;
        entry.name = "xl/worksheets/sheet" + QByteArray::number(i + 1) + ".xml";
        m_sheets[std::size_t(i)]->finish(entry.deflated, entry.crc, entry.plainSize);
        zip.add(std::move(entry));
    }
    return zip.finish();
}

std::optional<QByteArray> Workbook::encode()
{
    // A closed workbook answers from the stored result. After a failure that result is empty, so a
    // later call gives nothing again instead of retrying with sheets that may be half finished.
    if (m_closed)
        return m_bytes;
    try {
        m_bytes = encodeParts();
    } catch (const std::exception&) {
        // Set here too, as the exception may have come before encodeParts closed the workbook.
        m_closed = true;
        m_bytes.reset();
    }
    return m_bytes;
}

} // namespace orvella::xlsx
