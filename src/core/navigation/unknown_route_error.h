#pragma once

#include <QString>

#include <stdexcept>

namespace orvella::navigation {

// A push by a name that is not in the navigator's route table (names match exactly).
class UnknownRouteError final : public std::runtime_error
{
public:
    explicit UnknownRouteError(const QString& name);
    const QString& routeName() const noexcept { return m_name; }

private:
    QString m_name;
};

} // namespace orvella::navigation
