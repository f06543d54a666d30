#include "core/json/shared_text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace orvella {

namespace {

// Longer texts are rarely repeated: they are made anew.
constexpr std::size_t kMaxShared = 40;
constexpr std::size_t kEntries = 1024; // a power of two

struct Entry {
    QString text;
    std::uint8_t length = 0;
    bool used = false;
    char bytes[kMaxShared];
};

std::size_t slotOf(std::string_view utf8)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : utf8) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h & (kEntries - 1);
}

// Direct-mapped: a text takes its slot, and a newer text of the same slot replaces it.
std::array<Entry, kEntries>& entries()
{
    thread_local std::array<Entry, kEntries> table;
    return table;
}

} // namespace

QString sharedText(std::string_view utf8)
{
    if (utf8.size() > kMaxShared)
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    Entry& entry = entries()[slotOf(utf8)];
    if (entry.used && entry.length == utf8.size() && std::memcmp(entry.bytes, utf8.data(), utf8.size()) == 0)
        return entry.text;
    entry.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    entry.length = std::uint8_t(utf8.size());
    std::memcpy(entry.bytes, utf8.data(), utf8.size());
    entry.used = true;
    return entry.text;
}

} // namespace orvella
