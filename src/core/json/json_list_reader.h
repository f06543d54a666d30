#pragma once

#include "core/json/json_view.h"

#include <QList>

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvella {

namespace detail {
// Runs job(begin, end) over [0, count) split into slices, on worker threads when count is large
// (the calling thread takes a slice too) and returns when every slice is done. The first
// exception a slice throws is thrown here once all have finished.
void runSlices(std::size_t count, const std::function<void(std::size_t, std::size_t)>& job);
} // namespace detail

// Reads the elements of an array in order, keeping the records that read gives a value for:
// read(JsonView element) returns std::optional<R>. A long list (a whole product or sales list)
// is read by several threads at once, so read must only look at its element and build its
// record (no shared state, no widgets, no providers); the result is the same as a plain loop.
// A value that is not an array gives an empty list.
template <class R, class Read> QList<R> readListElements(JsonView array, Read read)
{
    static_assert(std::is_default_constructible_v<R> && std::is_move_assignable_v<R>);
    std::vector<JsonView> elements;
    elements.reserve(array.size());
    array.forEachElement([&elements](JsonView element) { elements.push_back(element); });

    QList<R> out(qsizetype(elements.size()));
    std::vector<unsigned char> kept(elements.size(), 0);
    R* const cells = out.data(); // detached once, here: the threads only write their own slots
    detail::runSlices(elements.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            std::optional<R> record = read(elements[i]);
            if (record) {
                cells[i] = std::move(*record);
                kept[i] = 1;
            }
        }
    });

    qsizetype write = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!kept[i])
            continue;
        if (write != qsizetype(i))
            out[write] = std::move(out[qsizetype(i)]);
        ++write;
    }
    out.resize(write);
    return out;
}

} // namespace orvella
