#pragma once

#include <QString>

#include <stdexcept>

namespace orvella {

// A native service could not do what it was asked (a page that would not load, a file that
// could not be written). The message is meant for the user.
class PlatformError final : public std::runtime_error
{
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace orvella
