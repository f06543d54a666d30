#include "core/documents/xlsx/workbook.h"

#include "core/documents/xlsx/xlsx_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace orvella::xlsx {

namespace {

lxw_color_t rgbOf(const QColor& c)
{
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

} // namespace

Workbook::Workbook(Options options)
    : m_options(options)
    , m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        throw XlsxError(QStringLiteral("No temporary folder for the workbook"));
    m_path = QFile::encodeName(m_dir->filePath(QStringLiteral("workbook.xlsx")));
    m_tmpdir = QFile::encodeName(m_dir->path());
    lxw_workbook_options lxwOptions {};
    lxwOptions.constant_memory = m_options.constantMemory ? LXW_TRUE : LXW_FALSE;
    lxwOptions.tmpdir = m_tmpdir.data();
    m_book = workbook_new_opt(m_path.constData(), &lxwOptions);
    if (!m_book)
        throw XlsxError(QStringLiteral("Cannot create the workbook"));
}

Workbook::~Workbook()
{
    if (!m_closed && m_book)
        workbook_close(m_book); // frees it; the file goes with the temporary folder
}

Worksheet& Workbook::addSheet(const QString& name)
{
    if (m_closed)
        throw XlsxError(QStringLiteral("The workbook is already finished"));
    const QByteArray utf8 = name.toUtf8();
    const lxw_error check = workbook_validate_sheet_name(m_book, utf8.constData());
    if (check != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Invalid sheet name \"%1\": %2").arg(name, QString::fromUtf8(lxw_strerror(check))));
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, utf8.constData());
    if (!sheet)
        throw XlsxError(QStringLiteral("Cannot add the sheet \"%1\"").arg(name));
    m_sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, sheet, name)));
    return *m_sheets.back();
}

Worksheet* Workbook::sheet(const QString& name)
{
    for (auto& s : m_sheets)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

lxw_format* Workbook::format(const CellStyle& style)
{
    for (auto& [known, fmt] : m_formats)
        if (known == style)
            return fmt;
    lxw_format* fmt = workbook_add_format(m_book);
    if (style.bold)
        format_set_bold(fmt);
    if (style.fill) {
        format_set_pattern(fmt, LXW_PATTERN_SOLID);
        format_set_bg_color(fmt, rgbOf(*style.fill));
    }
    if (style.fontColor)
        format_set_font_color(fmt, rgbOf(*style.fontColor));
    if (style.fontSize)
        format_set_font_size(fmt, *style.fontSize);
    switch (style.align) {
    case CellAlign::General: break;
    case CellAlign::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
    case CellAlign::Center: format_set_align(fmt, LXW_ALIGN_CENTER); break;
    case CellAlign::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
    }
    if (style.thinBorder)
        format_set_border(fmt, LXW_BORDER_THIN);
    m_formats.emplace_back(style, fmt);
    return fmt;
}

std::optional<QByteArray> Workbook::encode()
{
    if (m_closed)
        return m_bytes;
    m_closed = true;
    if (m_sheets.empty())
        workbook_add_worksheet(m_book, nullptr); // a workbook needs one sheet
    const lxw_error result = workbook_close(m_book);
    m_book = nullptr;
    if (result != LXW_NO_ERROR)
        return std::nullopt;
    QFile file(QFile::decodeName(m_path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    file.close();
    file.remove();
    if (bytes.isEmpty())
        return std::nullopt;
    m_bytes = std::move(bytes);
    return m_bytes;
}

} // namespace orvella::xlsx
