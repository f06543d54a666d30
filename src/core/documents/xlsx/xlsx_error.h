#pragma once

#include <QString>

#include <stdexcept>

namespace orvella::xlsx {

// A workbook that cannot be written or read; its text is what the error notice shows. The
// detail, when given, says what exactly was wrong, for the developer log.
class XlsxError final : public std::runtime_error
{
public:
    explicit XlsxError(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString())
        , m_detail(detail)
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    const QString& detail() const { return m_detail; }

private:
    QString m_detail;
};

} // namespace orvella::xlsx
