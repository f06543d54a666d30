#pragma once

#include <QList>

#include <optional>

namespace orvella::records {

// Calls f(line) for every line of every return of a sale (salesReturnDetails) or a purchase
// (details), returns and lines in list order; a return without its lines adds none.
template <class Return, class F>
void forEachReturnLine(const std::optional<QList<Return>>& returns, F&& f)
{
    if (!returns)
        return;
    for (const Return& r : *returns) {
        if constexpr (requires { r.salesReturnDetails; }) {
            if (r.salesReturnDetails)
                for (const auto& line : *r.salesReturnDetails)
                    f(line);
        } else {
            if (r.details)
                for (const auto& line : *r.details)
                    f(line);
        }
    }
}

} // namespace orvella::records
