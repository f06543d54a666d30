#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella::products {

// A batch's "mfg_date" or "expire_date" as an instant. Read: an ISO 8601 calendar date
// ("2025-03-01", or "20250301"), optionally followed by a time of day after a blank or "T"
// ("10:30", "10:30:15", "10:30:15.250", "103015"), optionally followed by a zone ("Z", "+05:30",
// "-0800", "+05"). Without a zone the date is local time, so a date alone is the start of that
// day here. Anything else, an impossible date (2025-02-30) included, reads as nothing.
std::optional<QDateTime> readBatchDate(const QString& text);

// Whole days from now until expiry, cut toward zero: 23 hours gone is 0, 25 hours gone is -1.
qint64 daysToExpiry(const QDateTime& expiry, const QDateTime& now);

} // namespace orvella::products
