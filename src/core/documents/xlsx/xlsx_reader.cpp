#include "core/documents/xlsx/xlsx_reader.h"

#include "core/documents/xlsx/xlsx_error.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <map>
#include <memory>

namespace orvella::xlsx {

namespace {

struct ZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

class Archive
{
public:
    explicit Archive(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source) {
            zip_error_fini(&error);
            throw XlsxError(QStringLiteral("Cannot read the workbook data"));
        }
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive) {
            zip_source_free(source);
            zip_error_fini(&error);
            throw XlsxError(QStringLiteral("The file is not an xlsx workbook"));
        }
        zip_error_fini(&error);
        m_zip.reset(archive);
    }

    std::optional<QByteArray> entry(const QString& name) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip.get(), n.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        if (stat.size > zip_uint64_t(512) * 1024 * 1024)
            throw XlsxError(QStringLiteral("Workbook part too large: ") + name);
        zip_file_t* file = zip_fopen(m_zip.get(), n.constData(), 0);
        if (!file)
            return std::nullopt;
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        if (read < 0 || zip_uint64_t(read) != stat.size)
            throw XlsxError(QStringLiteral("Cannot read workbook part ") + name);
        return data;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

// The text of an <si> or <is> element: its <t> runs, phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml)
{
    const QString end = xml.name().toString();
    QString text;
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
    return text;
}

std::vector<QString> readSharedStrings(const QByteArray& data)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.push_back(readStringItem(xml));
    }
    if (xml.hasError())
        throw XlsxError(QStringLiteral("Broken shared strings: ") + xml.errorString());
    return strings;
}

QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    // Fold "a/../b" parts.
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            parts.removeLast();
        else if (!part.isEmpty() && part != QLatin1String("."))
            parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

CellValue numberCell(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        return v;
    return text.isEmpty() ? CellValue {} : CellValue { text };
}

} // namespace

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
        if (column > 1 << 20)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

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
    const Archive archive(bytes);
    const auto workbook = archive.entry(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        throw XlsxError(QStringLiteral("The file is not an xlsx workbook"));

    // First sheet in workbook order and its relation id.
    SheetData result;
    QString relationId;
    {
        QXmlStreamReader xml(*workbook);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                result.name = xml.attributes().value(QLatin1String("name")).toString();
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        relationId = a.value().toString();
                break;
            }
        }
    }
    if (relationId.isEmpty())
        throw XlsxError(QStringLiteral("The workbook has no sheet"));

    QString sheetPath;
    if (const auto rels = archive.entry(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
                && xml.attributes().value(QLatin1String("Id")) == relationId) {
                sheetPath = resolveTarget(xml.attributes().value(QLatin1String("Target")).toString());
                break;
            }
        }
    }
    if (sheetPath.isEmpty())
        throw XlsxError(QStringLiteral("The workbook does not say where its first sheet is"));

    std::vector<QString> shared;
    if (const auto strings = archive.entry(QStringLiteral("xl/sharedStrings.xml")))
        shared = readSharedStrings(*strings);

    const auto sheet = archive.entry(sheetPath);
    if (!sheet)
        throw XlsxError(QStringLiteral("Missing sheet part ") + sheetPath);

    QXmlStreamReader xml(*sheet);
    int rowIndex = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            rowIndex = ok && r > 0 ? r - 1 : rowIndex + 1;
            if (rowIndex > 1'048'575)
                throw XlsxError(QStringLiteral("Row number out of range"));
            if (result.rows.size() <= std::size_t(rowIndex))
                result.rows.resize(std::size_t(rowIndex) + 1);
            continue;
        }
        if (xml.name() != QLatin1String("c") || rowIndex < 0)
            continue;
        std::vector<CellValue>& row = result.rows[std::size_t(rowIndex)];
        const QString ref = xml.attributes().value(QLatin1String("r")).toString();
        int column = ref.isEmpty() ? int(row.size()) : columnOfReference(ref);
        if (column < 0 || column > 16383)
            throw XlsxError(QStringLiteral("Bad cell reference ") + ref);
        const QString type = xml.attributes().value(QLatin1String("t")).toString();

        QString valueText;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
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
            if (!hasValue || !ok || index < 0 || std::size_t(index) >= shared.size())
                throw XlsxError(QStringLiteral("Bad shared string index in cell ") + ref);
            value = shared[std::size_t(index)];
        } else if (type == QLatin1String("inlineStr")) {
            value = hasInline ? CellValue { inlineText } : CellValue { valueText };
        } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) {
            if (hasValue)
                value = valueText;
        } else if (type == QLatin1String("b")) {
            if (hasValue)
                value = valueText.trimmed() == QLatin1String("1");
        } else if (hasValue) {
            value = numberCell(valueText);
        }
        if (isMissing(value))
            continue;
        if (row.size() <= std::size_t(column))
            row.resize(std::size_t(column) + 1);
        row[std::size_t(column)] = std::move(value);
    }
    if (xml.hasError())
        throw XlsxError(QStringLiteral("Broken sheet: ") + xml.errorString());
    return result;
}

} // namespace orvella::xlsx
