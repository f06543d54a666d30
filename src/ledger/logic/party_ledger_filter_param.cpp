/*
 * Turns a chosen period into the range text that identifies a ledger, and that text into the
 * address of one page. The custom form written by ledgerRangeString is taken apart again by
 * partyLedgerUrl, so the prefix and the two member names must change in both.
 */
#include "ledger/logic/party_ledger_filter_param.h"

#include "core/net/api_config.h"
#include "core/period/period_keys.h"
#include "core/period/request_date.h"

#include <QUrl>

namespace orvella::ledger {

namespace {

constexpr char kCustomPrefix[] = "custom_date&";

// The value of one member of a query text ("a=1&b=2"), as it stands.
QString queryValue(const QString& query, const QString& name)
{
    for (const QString& part : query.split(u'&')) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals > 0 && part.left(equals) == name)
            return part.mid(equals + 1);
    }
    return {};
}

} // namespace

std::optional<QString> ledgerRangeString(const QString& key, const std::optional<QDate>& from,
                                         const std::optional<QDate>& to)
{
    if (key == QLatin1StringView("all"))
        return std::nullopt;
    if (key == QLatin1StringView(period_keys::customDate)) {
        // With one day missing the period counts as the whole history, not as a half-open range.
        if (!from || !to)
            return std::nullopt;
        return QStringLiteral("custom_date&from_date=") + requestDate(*from) + QStringLiteral("&to_date=")
            + requestDate(*to);
    }
    return key.toLower();
}

LedgerCustomDays ledgerCustomDateDefaults(const QDateTime& now)
{
    const QDate today = now.date();
    return {today.addDays(-7), today};
}

QString partyLedgerUrl(const QString& partyId, int page, const QString& range)
{
    // Encoding keeps a "/" or "?" in the party id from changing the path.
    QString url = APIConfig::url() + QStringLiteral("/party-ledger/")
        + QString::fromLatin1(QUrl::toPercentEncoding(partyId)) + QStringLiteral("?page=") + QString::number(page);
    if (range.isEmpty() || range == QLatin1StringView("All"))
        return url;
    if (range.startsWith(QLatin1StringView(kCustomPrefix))) {
        // sizeof counts the terminating zero: 13 - 1 = 12 characters are skipped, leaving
        // "from_date=...&to_date=...".
        const QString query = range.mid(qsizetype(sizeof kCustomPrefix) - 1);
        return url + QStringLiteral("&duration=custom_date&from_date=") + queryValue(query, QStringLiteral("from_date"))
            + QStringLiteral("&to_date=") + queryValue(query, QStringLiteral("to_date"));
    }
    return url + QStringLiteral("&duration=") + range;
}

} // namespace orvella::ledger
