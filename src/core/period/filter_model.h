#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace orvella {

// The key of a report request for one period: the period key ("today" .. "custom_date") and,
// for a custom range, its first and last day as "yyyy-MM-dd". Compared by value, so equal
// periods name one entry of a provider family:
//
//   inline const state::FutureProviderFamily<QList<Sale>, FilterModel> salesOfPeriod{
//       [](state::Ref& ref, const FilterModel& filter) -> QCoro::Task<QList<Sale>> {...},
//       state::Lifetime::AutoDispose};
//
// A request sends it with periodQuery() (core/period/period_query.h).
struct FilterModel
{
    QString duration;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;

    bool operator==(const FilterModel&) const = default;
};

// The key of the transactions list: the three period fields, then the platform and the party
// (as the screen holds them: a party id as text, "all_parties" or nothing). Equal when all
// five are.
struct TransactionFilteredModel
{
    QString duration;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    std::optional<QString> platform;
    std::optional<QString> party;

    FilterModel period() const { return {duration, fromDate, toDate}; }

    bool operator==(const TransactionFilteredModel&) const = default;
};

namespace detail {
std::size_t hashOf(const std::optional<QString>& text) noexcept;
std::size_t combineHash(std::size_t seed, std::size_t value) noexcept;
} // namespace detail

} // namespace orvella

template<>
struct std::hash<orvella::FilterModel>
{
    std::size_t operator()(const orvella::FilterModel& filter) const noexcept;
};

template<>
struct std::hash<orvella::TransactionFilteredModel>
{
    std::size_t operator()(const orvella::TransactionFilteredModel& filter) const noexcept;
};
