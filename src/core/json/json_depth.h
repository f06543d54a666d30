#pragma once

#include <cstddef>
#include <string_view>

namespace orvella {

// How deep objects and arrays may nest in anything the program reads: a list answer is a few
// levels deep (the list, a record, its batches, their product), so this leaves room to spare
// while keeping every reader that descends once per level far from the end of its stack, on
// worker threads too. Deeper text is refused by both parsers before a value is built, and a
// reader that descends through records or values (NestingGuard) refuses past the same depth.
inline constexpr int kMaxJsonDepth = 256;

// The refusal's message: "The answer is nested too deeply (more than 256 levels)".
const char* tooDeepMessage();

// Whether text, read as JSON, opens more than maxDepth objects and arrays inside one another.
// Strings are skipped with their escapes; the text need not be valid JSON (it is only scanned).
bool nestsDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth);

// One level of a recursive reader: counts the levels entered on this thread and throws
// JsonError (TooDeep) when a reader enters more than kMaxJsonDepth of them. Each thread counts
// its own, so list elements read in parallel do not add up.
class NestingGuard final {
public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    // The levels currently entered on this thread.
    static int depth() noexcept;
};

} // namespace orvella
