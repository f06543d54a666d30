#pragma once

#include "core/net/url_query.h"
#include "core/period/filter_model.h"

#include <QString>

#include <optional>

namespace orvella {

// When a custom range sends its dates: only both together (the sale, purchase and due lists
// and the "/reports/..." requests), or each one that is given (the transactions, income and
// expense lists).
enum class CustomDates { BothOrNone, EachGiven };

// The period part of a list or report request, in this order: "duration=<key>" when the key
// is given and not empty; then, only for "custom_date", "from_date=<from>" and
// "to_date=<to>" as the rule says (a date that is absent or empty is never sent).
FormFields periodQuery(const std::optional<QString>& duration, const std::optional<QString>& fromDate,
                       const std::optional<QString>& toDate, CustomDates rule = CustomDates::BothOrNone);
FormFields periodQuery(const FilterModel& filter, CustomDates rule = CustomDates::BothOrNone);

// base + "?" + the leading parts (a list's own flags such as "returned-sales=true") and the
// period part, each value percent-encoded; base alone when there is no part at all.
QString periodUrl(const QString& base, const FilterModel& filter, const FormFields& leading = {},
                  CustomDates rule = CustomDates::BothOrNone);

} // namespace orvella
