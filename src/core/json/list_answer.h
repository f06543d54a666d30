#pragma once

#include "core/json/json_error.h"
#include "core/json/json_view.h"

#include <QList>

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace orvella {

// A list answer parsed for its records: the document, and how many elements of its list could
// not be parsed and were read as null in their place.
struct ListAnswer {
    JsonDocument document;
    int unparsed = 0;
};

// Parses a list answer, whose list is the root when the root is an array, else the root
// object's member listKey. When the body does not parse only because some elements of that list
// do not (a lone surrogate in a text, a number beyond the range of a double, bytes that are not
// UTF-8), each such element is read as null and counted, so the others survive. Anything else
// throws as JsonDocument::parse does: a body that is cut short or broken outside the elements,
// an HTML page, an empty answer, values nested too deeply anywhere.
ListAnswer parseListAnswer(std::string_view body, std::string_view listKey = "data");
ListAnswer parseListAnswer(const QByteArray& body, std::string_view listKey = "data");

// Records read one element at a time, and how many elements did not read.
template <class R> struct RecordList {
    QList<R> records;
    int unreadable = 0;

    friend bool operator==(const RecordList&, const RecordList&) = default;
};

// Reads each element of an array with read(JsonView) -> R, in order. An element whose reading
// throws is counted and left out, so one bad record never costs the others; values nested too
// deeply (JsonError TooDeep) still refuse the whole list.
template <class R, class Read> RecordList<R> readEachRecord(JsonView array, Read read)
{
    RecordList<R> out;
    out.records.reserve(qsizetype(array.size()));
    array.forEachElement([&](JsonView element) {
        try {
            out.records.append(read(element));
        } catch (const JsonError& error) {
            if (error.reason() == JsonError::Reason::TooDeep)
                throw;
            ++out.unreadable;
        } catch (const std::exception&) {
            ++out.unreadable;
        }
    });
    return out;
}

} // namespace orvella
