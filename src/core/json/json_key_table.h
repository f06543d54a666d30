#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace orvella {

// The member names a record reader takes, for readers that go through an object's members once
// (JsonView::forEachMember) instead of looking each key up: find() gives a key's position in the
// list the table was made from, or -1. A look-up hashes a few characters and compares one key,
// so reading a record costs one pass over its members whatever their order or number.
//
//   enum Field { Id, Name };
//   static const JsonKeyTable keys { "id", "name" };
//   object.forEachMember([&](std::string_view key, JsonView value) {
//       switch (keys.find(key)) { case Id: ...; case Name: ...; }
//   });
//
// The keys are kept as views: give string literals (or texts that outlive the table).
class JsonKeyTable final {
public:
    JsonKeyTable(std::initializer_list<std::string_view> keys);

    int find(std::string_view key) const noexcept
    {
        std::uint32_t slot = hash(key) & kMask;
        while (true) {
            const std::int16_t index = m_slots[slot];
            if (index < 0)
                return -1;
            if (m_keys[std::size_t(index)] == key)
                return index;
            slot = (slot + 1) & kMask;
        }
    }

    std::size_t size() const noexcept { return m_keys.size(); }
    std::string_view key(int index) const { return m_keys.at(std::size_t(index)); }

private:
    static constexpr std::uint32_t kSlots = 256; // at most half full: a table takes up to 128 keys
    static constexpr std::uint32_t kMask = kSlots - 1;

    static std::uint32_t hash(std::string_view key) noexcept
    {
        const std::size_t n = key.size();
        if (n == 0)
            return 0;
        const auto at = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(key[i])); };
        std::uint32_t h = std::uint32_t(n) * 0x9E3779B1u;
        h ^= at(0) * 0x85EBCA77u;
        h ^= at(n - 1) * 0xC2B2AE3Du;
        h ^= at(n / 2) * 0x27D4EB2Fu;
        h ^= at((n * 3) / 4) * 0x165667B1u;
        return h ^ (h >> 15);
    }

    std::vector<std::string_view> m_keys;
    std::array<std::int16_t, kSlots> m_slots {};
};

} // namespace orvella
