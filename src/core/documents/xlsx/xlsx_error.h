#pragma once

#include <QString>

#include <stdexcept>

namespace orvella::xlsx {

// A workbook that cannot be written or read; its text is what the error notice shows.
class XlsxError final : public std::runtime_error
{
public:
    explicit XlsxError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace orvella::xlsx
