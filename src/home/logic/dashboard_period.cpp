/*
 * Packs a dashboard selection into a single text key and later unpacks that key into a request
 * query. dashboardRangeKey() writes what dashboardQuery() reads, so both must keep to the same
 * prefix and the same two date names.
 */
#include "home/logic/dashboard_period.h"

#include "core/net/url_query.h"

#include <QStringList>
#include <QUrl>

namespace orvella::home {

namespace {

constexpr QLatin1StringView kRangePrefix("custom_date&");

// The value of name in a query text ("a=1&b=2"), percent-decoded; empty when absent.
QString queryValue(const QString& query, QLatin1StringView name)
{
    for (const QString& pair : query.split(u'&')) {
        // The cut is at the first '=', so a value may contain further ones. The first pair with a
        // matching name wins.
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = QUrl::fromPercentEncoding((eq < 0 ? pair : pair.left(eq)).toUtf8());
        if (key == name)
            return eq < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(eq + 1).toUtf8());
    }
    return {};
}

} // namespace

QString dashboardRangeKey(const QString& period, const std::optional<QDateTime>& from,
                          const std::optional<QDateTime>& to)
{
    if (period != QLatin1StringView(period_keys::customDate))
        return period.toLower();
    if (!from || !to)
        return QString::fromLatin1(period_keys::customDate);
    // Only the calendar dates enter the key; selections that differ in time of day share one.
    return kRangePrefix + QStringLiteral("from_date=") + requestDate(from->date()) + QStringLiteral("&to_date=")
        + requestDate(to->date());
}

QString dashboardQuery(const QString& key)
{
    FormFields query;
    // The prefix ends in '&', which is what keeps a plain "custom_date" out of this branch.
    if (key.startsWith(kRangePrefix)) {
        const QString rest = key.mid(kRangePrefix.size());
        query = {{QStringLiteral("duration"), QString::fromLatin1(period_keys::customDate)},
                 {QStringLiteral("from_date"), queryValue(rest, QLatin1StringView("from_date"))},
                 {QStringLiteral("to_date"), queryValue(rest, QLatin1StringView("to_date"))}};
    } else {
        query = {{QStringLiteral("duration"), key}};
    }
    return QString::fromLatin1(encodeForm(query));
}

} // namespace orvella::home
