#pragma once

#include <algorithm>
#include <iterator>

namespace orvella {

// Runs the check of every field, first to last, each showing its own message under it; true
// when all of them passed. A form checks all its fields at once, so that every wrong one shows.
template <typename... Field> bool validateEach(Field*... fields)
{
    const bool passed[] = { fields->validate()... };
    return std::all_of(std::begin(passed), std::end(passed), [](bool ok) { return ok; });
}

} // namespace orvella
