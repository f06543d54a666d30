#pragma once

#include "core/period/period_keys.h"
#include "core/period/request_date.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella::home {

// The dashboard key of a selection: any period but "custom_date" in lower case; "custom_date"
// alone while either date is missing; else "custom_date&from_date=<from>&to_date=<to>" with
// both dates as orvella::requestDate() writes them, in the order given.
QString dashboardRangeKey(const QString& period, const std::optional<QDateTime>& from,
                          const std::optional<QDateTime>& to);

// The query of GET "/dashboard" for a key: a range key asks for
// "duration=custom_date&from_date=<from>&to_date=<to>" with the dates it carries; any other key
// for "duration=<key>" (so "custom_date" alone asks for the period without dates). Values are
// percent-encoded.
QString dashboardQuery(const QString& key);

} // namespace orvella::home
