#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella {

// The two dates a document prints for a period, each as "dd-MM-yyyy".
struct PdfDateRange
{
    QString from;
    QString to;

    bool operator==(const PdfDateRange&) const = default;
};

// The printed range of a period key (in any case) at the moment now. Unlike the chooser's
// shown range, the current month and year print whole:
//   today             today .. today
//   yesterday         yesterday .. yesterday
//   last_seven_days   6 days before now .. now
//   last_thirty_days  29 days before now .. now
//   current_month     the 1st .. the last day of this month
//   last_month        the 1st .. the last day of the previous month
//   current_year      1 January .. 31 December
//   custom_date       start (now when absent) .. end (now when absent)
//   any other text    now .. now
PdfDateRange getPdfDateRangeForSelectedTime(const QString& key, const std::optional<QDateTime>& start,
                                            const std::optional<QDateTime>& end, const QDateTime& now);

} // namespace orvella
