/*
 * Lets filters key hash containers by folding their fields one after another into a running hash;
 * a transaction filter starts from its period's hash. Equal filters must hash alike, so a field
 * that equality ignores must not be added.
 */
#include "core/period/filter_model.h"

#include <QHash>

namespace orvella::detail {

std::size_t hashOf(const std::optional<QString>& text) noexcept
{
    // An absent field hashes apart from the empty text.
    constexpr std::size_t kAbsent = 0x5bd1e995u;
    return text ? std::size_t(qHash(*text)) : kAbsent;
}

std::size_t combineHash(std::size_t seed, std::size_t value) noexcept
{
    // Mixing in shifts of the seed makes order matter: swapping fromDate and toDate normally gives
    // another hash.
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace orvella::detail

std::size_t std::hash<orvella::FilterModel>::operator()(const orvella::FilterModel& filter) const noexcept
{
    using namespace orvella::detail;
    std::size_t h = std::size_t(qHash(filter.duration));
    h = combineHash(h, hashOf(filter.fromDate));
    return combineHash(h, hashOf(filter.toDate));
}

std::size_t std::hash<orvella::TransactionFilteredModel>::operator()(
    const orvella::TransactionFilteredModel& filter) const noexcept
{
    using namespace orvella::detail;
    std::size_t h = std::hash<orvella::FilterModel>{}(filter.period());
    h = combineHash(h, hashOf(filter.platform));
    return combineHash(h, hashOf(filter.party));
}
