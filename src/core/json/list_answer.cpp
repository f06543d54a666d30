#include "core/json/list_answer.h"

#include <QByteArray>

#include <vector>

namespace orvella {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// From the opening quote at `at`: the index just past the closing quote, or npos.
std::size_t skipString(std::string_view text, std::size_t at)
{
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return npos;
}

// From the first character of a value: the index just past it, or npos when it does not end.
// Only the structure is followed (strings, brackets); what is inside is not checked.
std::size_t skipValue(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return npos;
    const char first = text[at];
    if (first == '"')
        return skipString(text, at);
    if (first == '[' || first == '{') {
        int depth = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '"') {
                at = skipString(text, at);
                if (at == npos)
                    return npos;
                continue;
            }
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (--depth == 0)
                    return at + 1;
            }
            ++at;
        }
        return npos;
    }
    // A number or a word: up to the next separator.
    while (at < text.size() && text[at] != ',' && text[at] != ']' && text[at] != '}' && !isBlank(text[at]))
        ++at;
    return at;
}

// The index of the '[' that opens the list, or npos.
std::size_t findList(std::string_view text, std::string_view listKey)
{
    std::size_t at = skipBlanks(text, 0);
    if (at >= text.size())
        return npos;
    if (text[at] == '[')
        return at;
    if (text[at] != '{')
        return npos;
    at = skipBlanks(text, at + 1);
    while (at < text.size() && text[at] == '"') {
        const std::size_t keyEnd = skipString(text, at);
        if (keyEnd == npos)
            return npos;
        const std::string_view key = text.substr(at + 1, keyEnd - at - 2);
        at = skipBlanks(text, keyEnd);
        if (at >= text.size() || text[at] != ':')
            return npos;
        at = skipBlanks(text, at + 1);
        if (key == listKey)
            return at < text.size() && text[at] == '[' ? at : npos;
        at = skipValue(text, at);
        if (at == npos)
            return npos;
        at = skipBlanks(text, at);
        if (at >= text.size() || text[at] != ',')
            return npos;
        at = skipBlanks(text, at + 1);
    }
    return npos;
}

struct Span {
    std::size_t begin;
    std::size_t end;
};

// The elements of the list opening at `open`, or nothing when the list does not end well.
std::optional<std::vector<Span>> listElements(std::string_view text, std::size_t open)
{
    std::vector<Span> elements;
    std::size_t at = skipBlanks(text, open + 1);
    if (at < text.size() && text[at] == ']')
        return elements;
    while (at < text.size()) {
        const std::size_t end = skipValue(text, at);
        if (end == npos || end == at)
            return std::nullopt;
        elements.push_back({ at, end });
        at = skipBlanks(text, end);
        if (at >= text.size())
            return std::nullopt;
        if (text[at] == ']')
            return elements;
        if (text[at] != ',')
            return std::nullopt;
        at = skipBlanks(text, at + 1);
    }
    return std::nullopt;
}

bool parses(std::string_view element)
{
    try {
        (void)JsonDocument::parse(element);
        return true;
    } catch (const JsonError& error) {
        if (error.reason() == JsonError::Reason::TooDeep)
            throw;
        return false;
    }
}

} // namespace

ListAnswer parseListAnswer(std::string_view body, std::string_view listKey)
{
    try {
        return ListAnswer { JsonDocument::parse(body), 0 };
    } catch (const JsonError& error) {
        if (error.reason() != JsonError::Reason::Malformed)
            throw;
        const std::size_t open = findList(body, listKey);
        const std::optional<std::vector<Span>> elements
            = open == npos ? std::nullopt : listElements(body, open);
        if (!elements)
            throw;
        // The body again, with every element that does not parse on its own as null.
        QByteArray patched;
        patched.reserve(qsizetype(body.size()));
        std::size_t copied = 0;
        int unparsed = 0;
        for (const Span& span : *elements) {
            if (parses(body.substr(span.begin, span.end - span.begin)))
                continue;
            patched.append(body.data() + copied, qsizetype(span.begin - copied));
            patched.append("null");
            copied = span.end;
            ++unparsed;
        }
        if (unparsed == 0)
            throw;
        patched.append(body.data() + copied, qsizetype(body.size() - copied));
        try {
            return ListAnswer { JsonDocument::parse(patched), unparsed };
        } catch (const JsonError&) {
            // Broken outside the elements too: the first refusal stands.
        }
        throw;
    }
}

ListAnswer parseListAnswer(const QByteArray& body, std::string_view listKey)
{
    return parseListAnswer(std::string_view(body.constData(), std::size_t(body.size())), listKey);
}

} // namespace orvella
