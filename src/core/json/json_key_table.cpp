/*
 * Fills an open-addressed hash table, probing linearly, that maps each key to its list position.
 */
#include "core/json/json_key_table.h"

#include <stdexcept>

namespace orvella {

JsonKeyTable::JsonKeyTable(std::initializer_list<std::string_view> keys)
    : m_keys(keys)
{
    // At least half the slots stay at -1, which is what ends find()'s probing loop.
    if (m_keys.size() > kSlots / 2)
        throw std::length_error("JsonKeyTable: too many keys");
    m_slots.fill(-1);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (find(m_keys[i]) >= 0)
            throw std::invalid_argument("JsonKeyTable: a key is listed twice");
        std::uint32_t slot = hash(m_keys[i]) & kMask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & kMask;
        m_slots[slot] = std::int16_t(i);
    }
}

} // namespace orvella
