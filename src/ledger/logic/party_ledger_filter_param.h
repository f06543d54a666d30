#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace orvella::ledger {

// The key of one ledger: the party and the range string. No range is the whole history.
struct PartyLedgerFilterParam
{
    QString partyId;
    std::optional<QString> range;

    friend bool operator==(const PartyLedgerFilterParam&, const PartyLedgerFilterParam&) = default;
};

// The range string of a ledger period: none for "all" and for "custom_date" without both days;
// "custom_date&from_date=<yyyy-MM-dd>&to_date=<yyyy-MM-dd>" for custom days; any other key in
// lower case.
std::optional<QString> ledgerRangeString(const QString& key, const std::optional<QDate>& from,
                                         const std::optional<QDate>& to);

// The two days Custom Date starts with, each time it is chosen: seven calendar days before
// today, and today (a clock change between them moves neither).
struct LedgerCustomDays
{
    QDate from;
    QDate to;
};
LedgerCustomDays ledgerCustomDateDefaults(const QDateTime& now);

// The address of one page: "<api>/party-ledger/<party>?page=<n>", then for a range that is
// neither empty nor "All" "&duration=<range>", or for a custom range
// "&duration=custom_date&from_date=<from>&to_date=<to>" with the days as the range holds them.
QString partyLedgerUrl(const QString& partyId, int page, const QString& range);

} // namespace orvella::ledger

template<>
struct std::hash<orvella::ledger::PartyLedgerFilterParam>
{
    std::size_t operator()(const orvella::ledger::PartyLedgerFilterParam& key) const noexcept
    {
        return std::size_t(qHash(key.partyId)) ^ (key.range ? std::size_t(qHash(*key.range)) : std::size_t(0));
    }
};
