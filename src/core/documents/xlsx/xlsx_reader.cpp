/*
 * Reads one sheet of an xlsx package into a grid of values. The data is opened as a zip, the
 * workbook part gives the sheet's name, relation id and date system, and the relations lead from
 * that id to the sheet part. Shared strings and styles are loaded before the sheet, because cells
 * refer to them by index. The sheet is then read in one forward pass that turns each cell into a
 * text, number, truth value or date text. Content that cannot be read goes through refuse, which
 * throws an XlsxError with one general message and the exact cause as its detail.
 */
#include "core/documents/xlsx/xlsx_reader.h"

#include "core/documents/xlsx/xlsx_error.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace orvella::xlsx {

namespace {

// A sheet may say it has a cell in column XFD of row 1,048,576; the cells the reader holds
// are bounded so that such a file is refused rather than exhausting memory.
constexpr std::size_t kMaxCellSlots = 4'000'000;
// Compared with the size a part declares, before memory is set aside for it. The limit holds for
// each part alone, not for the package as a whole.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t(256) * 1024 * 1024;

[[noreturn]] void refuse(const QString& detail)
{
    throw XlsxError(XlsxReader::notReadableText(), detail);
}

// The archive is only read, so it is discarded: that frees it without trying to write anything
// back.
struct ZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Owns the open zip and hands out whole parts. It reads from the caller's bytes without copying
// them, so they must outlive the Archive.
class Archive
{
public:
    explicit Archive(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which stays the caller's.
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source) {
            zip_error_fini(&error);
            refuse(QStringLiteral("cannot read the data"));
        }
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive) {
            // The reason is copied before zip_error_fini, which may free the text it points to.
            // The source is freed here because a failed open leaves it with the caller; after a
            // successful one it belongs to the archive.
            const QString reason = QString::fromUtf8(zip_error_strerror(&error));
            zip_source_free(source);
            zip_error_fini(&error);
            refuse(QStringLiteral("not a zip archive: ") + reason);
        }
        zip_error_fini(&error);
        m_zip.reset(archive);
    }

    // Gives nothing for a part that is absent or whose size is unknown, so callers can decide
    // whether they need it. A part that exists but is too large or cannot be read in full is
    // refused.
    std::optional<QByteArray> entry(const QString& name) const
    {
        // resolvePartName gives an empty name for a target outside the package; it counts as an
        // absent part.
        if (name.isEmpty())
            return std::nullopt;
        const QByteArray n = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip.get(), n.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        if (stat.size > kMaxPartSize)
            refuse(QStringLiteral("part too large: ") + name);
        zip_file_t* file = zip_fopen(m_zip.get(), n.constData(), 0);
        if (!file)
            refuse(QStringLiteral("cannot open part ") + name);
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = stat.size > 0 ? zip_fread(file, data.data(), stat.size) : 0;
        // Reading past the end shows a part that is longer than it says.
        char extra = 0;
        // A failed read gives -1 here, which is not 0 either, so it is refused along with a part
        // that is too long.
        const zip_int64_t more = read >= 0 ? zip_fread(file, &extra, 1) : 0;
        // Closed before the checks, since refuse throws and would otherwise leave the file open.
        zip_fclose(file);
        if (read < 0 || zip_uint64_t(read) != stat.size || more != 0)
            refuse(QStringLiteral("cannot read part ") + name);
        return data;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// Cell strings carry characters XML cannot hold as _xHHHH_ (and a literal "_x" before such a
// pattern as _x005F_).
QString decodeEscapes(const QString& text)
{
    // Texts without the marker, the usual case, are returned without a copy being built.
    if (!text.contains(QLatin1String("_x"), Qt::CaseInsensitive))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The pattern takes seven characters, so the last one, at i + 6, must still be inside the
        // text. Whatever does not fit the pattern is copied as it stands.
        if (text[i] == QLatin1Char('_') && i + 6 < n && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))
            && isHex(text[i + 2]) && isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5])
            && text[i + 6] == QLatin1Char('_')) {
            out.append(QChar(char16_t(QStringView(text).mid(i + 2, 4).toUShort(nullptr, 16))));
            // Together with the loop's own step this moves past the closing underscore, and
            // decoded output is not looked at again. "_x005F_x0041_" thus becomes "_", followed by
            // "x0041_" copied as is: the literal text "_x0041_".
            i += 6;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

// The text of an <si> or <is> element: its <t> runs, phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml)
{
    // Kept as a copy because the reader's name changes with each token. It lets the same loop end
    // at </si> or </is>, and on return the reader stands on that end tag.
    const QString end = xml.name().toString();
    QString text;
    // The nesting depth of phonetic runs; a <t> counts only at depth 0, so reading aids are not
    // mixed into the text.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return decodeEscapes(text);
}

// Cells refer to these strings by position, so an empty <si> still adds an empty string; dropping
// it would shift all the later ones.
std::vector<QString> readSharedStrings(const QByteArray& data)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.push_back(readStringItem(xml));
    }
    // atEnd is also true after a parse error, so the loop simply stops and the error has to be
    // asked for here.
    if (xml.hasError())
        refuse(QStringLiteral("broken shared strings: ") + xml.errorString());
    return strings;
}

enum class DateKind { None, Date, Time, DateTime };

// Built-in formats are known by id alone, without a format code in the file: 14 gives Date, 20
// gives Time and 22 gives DateTime.
DateKind kindOfBuiltin(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return DateKind::Time;
    if (id == 22)
        return DateKind::DateTime;
    return DateKind::None;
}

// A custom number format is a date or time format when, outside quoted text, escaped
// characters and bracketed parts such as colours or locales, it uses the date or time letters.
DateKind kindOfCode(const QString& code)
{
    // The letter m means months or minutes, so it is noted by itself and settled after the loop.
    // "h:mm" sets time and month and ends as Time; "yyyy-mm-dd" ends as Date; "dd/mm hh:mm" ends
    // as DateTime.
    bool date = false;
    bool time = false;
    bool month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = QChar::toLower(code[i].unicode());
        if (c == '"') {
            // Stops on the closing quote, which the loop's own step then passes; without one it
            // runs to the end of the code.
            while (++i < code.size() && code[i] != QLatin1Char('"')) { }
        } else if (c == '\\' || c == '_' || c == '*') {
            // These marks apply to the character after them, which is shown, left as a gap or
            // repeated, so a letter there is no date or time letter.
            ++i;
        } else if (c == '[') {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            // Brackets count only when they hold nothing but h, nothing but m or nothing but s.
            // "[Red]" is passed over as a whole, so its d does not make the format a date.
            const QString inside = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            if (!inside.isEmpty() && (inside.count(QLatin1Char('h')) == inside.size() || inside.count(QLatin1Char('m')) == inside.size()
                                      || inside.count(QLatin1Char('s')) == inside.size()))
                time = true; // elapsed time: [h], [mm], [ss]
            if (close < 0)
                break;
            i = close;
        } else if (c == ';') {
            break; // the first section decides
        } else if (c == 'y' || c == 'd' || c == 'e') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month = true;
        } else if (c == '0' || c == '#' || c == '?' || c == '@') {
            // A digit placeholder ahead of any date letter settles the matter: "0.00E+00" returns
            // at its first character. After a date or time letter it is part of the time, as in
            // "ss.00", and the scan goes on.
            if (!date && !time && !month)
                return DateKind::None; // a number or text format
        }
    }
    if (month && !time)
        date = true; // "mmm yy", "mm" alone; next to hours it means minutes
    if (date && time)
        return DateKind::DateTime;
    if (date)
        return DateKind::Date;
    if (time)
        return DateKind::Time;
    return DateKind::None;
}

struct Styles
{
    std::vector<DateKind> cellFormats; // by the cell's "s" index
};

// Works in one pass because the custom number formats stand before the cell formats in a styles
// part, so codes is filled by the time an xf looks up its id.
Styles readStyles(const QByteArray& data)
{
    std::map<int, QString> codes;
    Styles styles;
    QXmlStreamReader xml(data);
    // xf elements also occur in the cellStyleXfs list. Those must not be counted, or the "s" index
    // of the cells would point to the wrong entry.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                bool ok = false;
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt(&ok);
                if (ok)
                    codes[id] = xml.attributes().value(QLatin1String("formatCode")).toString();
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                if (styles.cellFormats.size() >= 65'536)
                    refuse(QStringLiteral("too many cell formats"));
                bool ok = false;
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt(&ok);
                DateKind kind = DateKind::None;
                if (ok) {
                    const auto custom = codes.find(id);
                    // A code given in the file wins over the built-in meaning of the same id.
                    kind = custom != codes.end() ? kindOfCode(custom->second) : kindOfBuiltin(id);
                }
                // Added even when the id is missing or unreadable, so that positions stay in step
                // with the cells' "s" index.
                styles.cellFormats.push_back(kind);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (xml.hasError())
        refuse(QStringLiteral("broken styles: ") + xml.errorString());
    return styles;
}

// The date text of a serial number: days since the workbook's epoch, the fraction the time of
// day. In the 1900 system serial 60 is the 29 February 1900 that spreadsheet programs keep.
QString dateText(double serial, DateKind kind, bool date1904)
{
    // An empty result tells numberCell to keep the plain number.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2'958'466) // up to 9999-12-31
        return {};
    double days = std::floor(serial);
    auto seconds = qint64(std::llround((serial - days) * 86400.0));
    // Rounding can reach a full day: for 1.999999 the fraction gives 86,399.9 seconds, rounded to
    // 86,400, which becomes day 2 at 00:00:00 instead of 24:00:00.
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    const auto whole = qint64(days);
    QString datePart;
    if (date1904) {
        // This system counts from zero: serial 0 is 1904-01-01.
        datePart = QDate(1904, 1, 1).addDays(whole).toString(QStringLiteral("yyyy-MM-dd"));
    } else if (whole == 60) {
        datePart = QStringLiteral("1900-02-29");
    } else {
        // The base moves back a day after serial 60 to make up for the leap day that never was.
        // Serial 59 is 1900-02-28 from the first base, and 61 is 1900-03-01 from the second.
        const QDate base = whole < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
        datePart = base.addDays(whole).toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString timePart = QStringLiteral("%1:%2:%3")
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    switch (kind) {
    case DateKind::None: return {};
    case DateKind::Date: return datePart;
    case DateKind::Time: return timePart;
    case DateKind::DateTime: return datePart + QLatin1Char(' ') + timePart;
    }
    return {};
}

// Dates come back as text and other numbers as double. Content that is no number is kept as text,
// and empty content becomes a missing value.
CellValue numberCell(const QString& text, DateKind kind, bool date1904)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok) {
        if (kind != DateKind::None) {
            const QString date = dateText(v, kind, date1904);
            // A number that has no date, such as -1 in a date format, falls through and stays a
            // number.
            if (!date.isEmpty())
                return date;
        }
        return v;
    }
    return text.isEmpty() ? CellValue {} : CellValue { text };
}

struct Relation
{
    QString type;
    QString target;
};

// Maps each relation's id to its type and target. If an id occurs twice, the later one replaces
// the earlier.
std::map<QString, Relation> readRelations(const QByteArray& data)
{
    std::map<QString, Relation> relations;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = xml.attributes();
            // An external target lies outside the package, so it cannot name a part to read.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            relations[a.value(QLatin1String("Id")).toString()]
                = Relation { a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString() };
        }
    }
    if (xml.hasError())
        refuse(QStringLiteral("broken workbook relations: ") + xml.errorString());
    return relations;
}

// Finds a part by the end of its relation type, since the URI before it differs between variants
// of the format. The fallback applies only when no relation matches; a matching one whose target
// leaves the package gives an empty name, which Archive::entry treats as absent.
QString partOfType(const std::map<QString, Relation>& relations, QLatin1String typeEnd, const QString& fallback)
{
    for (const auto& [id, relation] : relations)
        if (relation.type.endsWith(typeEnd))
            return resolvePartName(QStringLiteral("xl"), relation.target);
    return fallback;
}

} // namespace

// Gives the 0-based column of a cell reference and ignores the row. "AB12" counts A as 1, then 1 *
// 26 + 2 = 28, stops at the digit and returns 27. A reference without leading letters gives -1.
int columnOfReference(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (QChar ch : reference) {
        const char16_t u = ch.unicode();
        if (u >= 'A' && u <= 'Z')
            column = column * 26 + (u - 'A' + 1);
        else if (u >= 'a' && u <= 'z')
            column = column * 26 + (u - 'a' + 1);
        else
            break;
        ++letters;
        // Stops long before a run of letters could overflow the int; the sheet's real column limit
        // is checked by readSheet.
        if (column > 1 << 20)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// Turns a relation target into a part name without a leading slash, as zip entries are named. With
// folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", while "/xl/styles.xml"
// counts from the root and ignores the folder. An empty result means that the target names no part
// of the package.
QString resolvePartName(const QString& folder, const QString& target)
{
    if (target.isEmpty())
        return {};
    QString path = target;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path = folder + QLatin1Char('/') + path;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                return {}; // above the package's root
            parts.removeLast();
        } else if (part != QLatin1String(".")) {
            parts << part;
        }
    }
    return parts.join(QLatin1Char('/'));
}

// Rows differ in length, and blank ones hold no cells, so a place outside the stored cells is
// normal and reads as missing. The static value gives the returned reference something lasting to
// point to.
const CellValue& SheetData::cell(std::size_t row, std::size_t column) const
{
    static const CellValue missing;
    if (row >= rows.size() || column >= rows[row].size())
        return missing;
    return rows[row][column];
}

SheetData XlsxReader::readFirstSheetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw XlsxError(QStringLiteral("Cannot open ") + path + QStringLiteral(": ") + file.errorString());
    return readFirstSheet(file.readAll());
}

SheetData XlsxReader::readFirstSheet(const QByteArray& bytes)
{
    return readSheet(bytes, 0);
}

// The names come in workbook order, so an index in this list is the position that readSheet takes.
QStringList XlsxReader::sheetNames(const QByteArray& bytes)
{
    const Archive archive(bytes);
    const auto workbook = archive.entry(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        refuse(QStringLiteral("no workbook part"));
    QStringList names;
    QXmlStreamReader xml(*workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names.append(xml.attributes().value(QLatin1String("name")).toString());
    }
    if (xml.hasError())
        refuse(QStringLiteral("broken workbook: ") + xml.errorString());
    return names;
}

// position is 0-based. A missing workbook, relation or sheet part is refused, while shared strings
// and styles are optional.
SheetData XlsxReader::readSheet(const QByteArray& bytes, int position)
{
    const Archive archive(bytes);
    const auto workbook = archive.entry(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        refuse(QStringLiteral("no workbook part"));

    // The sheet at position in workbook order, its relation id, and the workbook's date system.
    SheetData result;
    QString relationId;
    bool date1904 = false;
    {
        QXmlStreamReader xml(*workbook);
        int sheetIndex = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto flag = xml.attributes().value(QLatin1String("date1904"));
                // The date system must be known before any cell is read. The workbook part places
                // this element ahead of its sheets, so leaving the loop at the wanted sheet does
                // not miss it.
                date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && sheetIndex++ == position) {
                result.name = xml.attributes().value(QLatin1String("name")).toString();
                // The relation id is matched by local name, so the namespace prefix the file
                // picked for it does not matter; sheetId is a different name and does not match.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        relationId = a.value().toString();
                break;
            }
        }
    }
    // Also reached when position is negative or past the last sheet, or when the workbook's XML
    // breaks before the sheet.
    if (relationId.isEmpty())
        refuse(QStringLiteral("the workbook has no sheet %1").arg(position + 1));

    std::map<QString, Relation> relations;
    // Without this part the map stays empty and the lookup below refuses the file.
    if (const auto rels = archive.entry(QStringLiteral("xl/_rels/workbook.xml.rels")))
        relations = readRelations(*rels);
    const auto sheetRelation = relations.find(relationId);
    if (sheetRelation == relations.end())
        refuse(QStringLiteral("the workbook does not say where its sheet is"));
    const QString sheetPath = resolvePartName(QStringLiteral("xl"), sheetRelation->second.target);
    if (sheetPath.isEmpty())
        refuse(QStringLiteral("the sheet's place leaves the package: ") + sheetRelation->second.target);

    std::vector<QString> shared;
    const QString sharedPath = partOfType(relations, QLatin1String("/sharedStrings"), QStringLiteral("xl/sharedStrings.xml"));
    // A workbook without shared strings is fine as long as no cell refers to one; a cell that does
    // is refused further down.
    if (const auto strings = archive.entry(sharedPath))
        shared = readSharedStrings(*strings);
    Styles styles;
    const QString stylesPath = partOfType(relations, QLatin1String("/styles"), QStringLiteral("xl/styles.xml"));
    if (const auto data = archive.entry(stylesPath))
        styles = readStyles(*data);

    const auto sheet = archive.entry(sheetPath);
    if (!sheet)
        refuse(QStringLiteral("missing sheet part ") + sheetPath);

    QXmlStreamReader xml(*sheet);
    int rowIndex = -1;
    std::size_t heldCells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row without a usable number follows the one before it: after r="5", stored at
            // index 4, it goes to index 5. Starting from -1 puts an unnumbered first row at index
            // 0.
            rowIndex = ok && r > 0 ? r - 1 : rowIndex + 1;
            if (rowIndex > 1'048'575)
                refuse(QStringLiteral("row number out of range"));
            // Grows only, so rows may come in any order, and numbers that are skipped remain as
            // rows without cells.
            if (result.rows.size() <= std::size_t(rowIndex))
                result.rows.resize(std::size_t(rowIndex) + 1);
            continue;
        }
        if (xml.name() != QLatin1String("c") || rowIndex < 0)
            continue;
        // The reference stays valid for the whole cell, since result.rows is resized only when a
        // row element starts.
        std::vector<CellValue>& row = result.rows[std::size_t(rowIndex)];
        const QString ref = xml.attributes().value(QLatin1String("r")).toString();
        const int column = ref.isEmpty() ? int(row.size()) : columnOfReference(ref);
        if (column < 0 || column > 16383)
            refuse(QStringLiteral("bad cell reference ") + ref);
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        bool styleOk = false;
        const int styleIndex = xml.attributes().value(QLatin1String("s")).toInt(&styleOk);
        // A missing or unknown format index leaves the number as it is.
        const DateKind dateKind = styleOk && styleIndex >= 0 && std::size_t(styleIndex) < styles.cellFormats.size()
            ? styles.cellFormats[std::size_t(styleIndex)]
            : DateKind::None;

        QString valueText;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        // Reads on to this cell's end tag, gathering the value and the inline text. What they mean
        // depends on the cell's type, so that is decided after the loop.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    valueText = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = readStringItem(xml);
                    hasInline = true;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }

        CellValue value;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = valueText.trimmed().toInt(&ok);
            // A wrong index is refused rather than read as missing, so damaged data does not pass
            // for an empty cell.
            if (!hasValue || !ok || index < 0 || std::size_t(index) >= shared.size())
                refuse(QStringLiteral("bad shared string index in cell ") + ref);
            value = shared[std::size_t(index)];
        } else if (type == QLatin1String("inlineStr")) {
            // Inline text was already decoded by readStringItem, so only the fallback to the plain
            // value is decoded here; decoding twice would change text that spells out an escape.
            value = hasInline ? CellValue { inlineText } : CellValue { decodeEscapes(valueText) };
        } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) {
            if (hasValue)
                value = decodeEscapes(valueText);
        } else if (type == QLatin1String("b")) {
            if (hasValue)
                value = valueText.trimmed() == QLatin1String("1");
        } else if (hasValue) {
            value = numberCell(valueText, dateKind, date1904);
        }
        // Cells without a value take no room, so a long tail of merely formatted cells does not
        // lengthen the row.
        if (isMissing(value))
            continue;
        if (row.size() <= std::size_t(column)) {
            // Counts the slots the row is about to gain, not filled cells, and does so before the
            // memory is taken. A lone value in the last column costs 16,384 slots, so 244 such
            // rows fit under the limit and the next one is refused.
            heldCells += std::size_t(column) + 1 - row.size();
            if (heldCells > kMaxCellSlots)
                refuse(QStringLiteral("the sheet is too large"));
            row.resize(std::size_t(column) + 1);
        }
        row[std::size_t(column)] = std::move(value);
    }
    if (xml.hasError())
        refuse(QStringLiteral("broken sheet: ") + xml.errorString());
    return result;
}

} // namespace orvella::xlsx
