/*
 * Builds the period chooser's entries by pairing the ordered key list with the translated
 * messages.
 */
#include "core/period/period_keys.h"

#include "core/l10n/s.h"

namespace orvella {

QList<QString> reportPeriodKeys()
{
    using namespace period_keys;
    return {QString::fromLatin1(today),        QString::fromLatin1(yesterday),    QString::fromLatin1(lastSevenDays),
            QString::fromLatin1(lastThirtyDays), QString::fromLatin1(currentMonth), QString::fromLatin1(lastMonth),
            QString::fromLatin1(currentYear),  QString::fromLatin1(customDate)};
}

QList<PeriodLabel> periodLabels(const S& s, CustomDateLabel custom)
{
    // Keys and texts are joined by position alone, so a new or moved period must change both lists
    // alike: index 2 joins "last_seven_days" to last7Days(). A text list shorter than the keys
    // would be read past its end.
    const QList<QString> keys = reportPeriodKeys();
    const QString customText = custom == CustomDateLabel::CustomDate ? s.customDate() : s.customerDate();
    const QList<QString> texts{s.today(),        s.yesterday(), s.last7Days(),   s.last30Days(),
                               s.currentMonth(), s.lastMonth(), s.currentYear(), customText};
    QList<PeriodLabel> labels;
    labels.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        labels.append({keys.at(i), texts.at(i)});
    return labels;
}

} // namespace orvella
