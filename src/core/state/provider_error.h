#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace orvella::state {

// Thrown to a reader whose provider went away before it settled (its container was destroyed).
class ProviderDisposedError final : public std::runtime_error
{
public:
    ProviderDisposedError();
};

// The text of a failure: std::exception::what(), a thrown QString, or "Unknown error".
QString describeException(const std::exception_ptr& error);

} // namespace orvella::state
