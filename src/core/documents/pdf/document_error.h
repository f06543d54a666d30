#pragma once

#include <QString>

#include <stdexcept>

namespace orvella::pdf {

// A document that cannot be laid out or written (a barcode it cannot encode, a block too tall
// for a page that cannot be split, a writer failure). Its text is what the error notice shows.
class DocumentError final : public std::runtime_error
{
public:
    explicit DocumentError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace orvella::pdf
