#pragma once

#include <QString>

#include <stdexcept>

namespace orvella::printing {

// A receipt that cannot be turned into a bitmap (no elements, a height or width out of range,
// an element the painter does not know) or a logo that cannot be loaded. Its text is the
// whole message; the print entry points log it and end the job.
class ThermerError final : public std::runtime_error
{
public:
    explicit ThermerError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace orvella::printing
