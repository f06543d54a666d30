#pragma once

#include "core/json/json.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace simdjson::dom {
class parser;
class document;
} // namespace simdjson::dom

namespace orvella {

// The kind of one JSON value, told apart by how it was written: 5 is an Integer, 5.0 a Real.
enum class JsonKind { Absent, Null, Boolean, Integer, Unsigned, Real, Text, Object, Array };

// A read-only look at one JSON value, served either by an ordered_json tree (bodies and small
// answers) or by a parsed JsonDocument (big lists decoded straight from the fast parser). Record
// readers are written once over this view, so the lenient and strict rules behave the same
// whichever parser read the bytes. A view is cheap to copy and never owns its value: the tree or
// the document it looks into must outlive it.
//
// A missing member, an index past the end, or a look inside a value that is not an object or an
// array gives an Absent view.
class JsonView final {
public:
    JsonView() = default; // Absent
    JsonView(const Json& value) noexcept; // NOLINT: a tree converts implicitly

    JsonKind kind() const noexcept { return m_backend == Backend::Fast ? fastKind() : treeKind(); }
    bool isAbsent() const noexcept { return kind() == JsonKind::Absent; }
    // Absent or null: "no value" for every reader.
    bool isNullish() const noexcept;
    bool isBoolean() const noexcept { return kind() == JsonKind::Boolean; }
    // Written without a point or exponent, signed or unsigned.
    bool isInteger() const noexcept;
    bool isUnsigned() const noexcept { return kind() == JsonKind::Unsigned; }
    bool isReal() const noexcept { return kind() == JsonKind::Real; }
    bool isNumber() const noexcept;
    bool isText() const noexcept { return kind() == JsonKind::Text; }
    bool isObject() const noexcept { return kind() == JsonKind::Object; }
    bool isArray() const noexcept { return kind() == JsonKind::Array; }

    // The value itself; each is only meaningful for its own kind (else false, 0 or empty).
    bool boolean() const noexcept;
    qint64 integer() const noexcept; // an Unsigned beyond qint64 gives its value wrapped: check isUnsigned
    quint64 unsignedInteger() const noexcept;
    double real() const noexcept; // any number as a double
    std::string_view text() const noexcept; // UTF-8, unescaped
    QString qtext() const { return toQString(text()); }

    // Members of an object, elements of an array.
    JsonView operator[](std::string_view key) const noexcept;
    JsonView at(std::size_t index) const noexcept;
    std::size_t size() const noexcept; // members or elements; 0 for every other kind

    // Calls f(std::string_view key, JsonView value) for each member in order.
    template <class F> void forEachMember(F&& f) const;
    // Calls f(JsonView element) for each element in order.
    template <class F> void forEachElement(F&& f) const;

    // The value as a tree of its own (for keeping a raw member, or writing it back).
    Json toJson() const;
    // Compact JSON text, as toJsonText gives it.
    std::string toText() const;

    // The tree this view looks into, when it is served by one; else null.
    const Json* tree() const noexcept { return m_backend == Backend::Tree ? m_tree : nullptr; }

private:
    friend class JsonDocument;
    enum class Backend : std::uint8_t { None, Tree, Fast };

    // The fast parser's values are read straight from its tape: one 64-bit word per value, its
    // type in the top byte ('{', '[', '"', 'l' int64, 'u' uint64, 'd' double, 'n', 't', 'f'),
    // a number's value in the next word, a string's offset into the string buffer (a 32-bit
    // length, then the bytes), and for '{' and '[' the index just past the closing word in the
    // low 32 bits with the number of items (saturated at 0xFFFFFF) above it.
    static constexpr std::uint64_t kPayloadMask = 0x00FFFFFFFFFFFFFFull;
    static constexpr std::uint32_t kCountMask = 0xFFFFFF;

    JsonView(const std::uint64_t* tape, const std::uint8_t* strings, std::uint32_t index) noexcept
        : m_tape(tape)
        , m_strings(strings)
        , m_index(index)
        , m_backend(Backend::Fast)
    {
    }

    char tapeType(std::uint32_t index) const noexcept { return char(m_tape[index] >> 56); }
    char tapeType() const noexcept { return tapeType(m_index); }
    // The index of the value after the one at index.
    std::uint32_t tapeNext(std::uint32_t index) const noexcept
    {
        switch (tapeType(index)) {
        case '{':
        case '[':
            return std::uint32_t(m_tape[index]);
        case 'l':
        case 'u':
        case 'd':
            return index + 2;
        default:
            return index + 1;
        }
    }
    std::string_view tapeString(std::uint32_t index) const noexcept
    {
        const std::uint8_t* at = m_strings + (m_tape[index] & kPayloadMask);
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(at + sizeof length), length);
    }
    JsonView tapeView(std::uint32_t index) const noexcept { return JsonView(m_tape, m_strings, index); }

    JsonKind fastKind() const noexcept
    {
        switch (tapeType()) {
        case 'n': return JsonKind::Null;
        case 't':
        case 'f': return JsonKind::Boolean;
        case 'l': return JsonKind::Integer;
        case 'u': return JsonKind::Unsigned;
        case 'd': return JsonKind::Real;
        case '"': return JsonKind::Text;
        case '{': return JsonKind::Object;
        case '[': return JsonKind::Array;
        default: return JsonKind::Absent;
        }
    }
    JsonKind treeKind() const noexcept;

    // Iteration of a tree without templates in the header: the callback is called once per item.
    void visitMembers(void* context, void (*visit)(void*, std::string_view, JsonView)) const;
    void visitElements(void* context, void (*visit)(void*, JsonView)) const;

    const Json* m_tree = nullptr;
    const std::uint64_t* m_tape = nullptr;
    const std::uint8_t* m_strings = nullptr;
    std::uint32_t m_index = 0;
    Backend m_backend = Backend::None;
};

template <class F> void JsonView::forEachMember(F&& f) const
{
    if (m_backend == Backend::Fast) {
        if (tapeType() != '{')
            return;
        const std::uint32_t end = std::uint32_t(m_tape[m_index]) - 1; // the closing '}'
        for (std::uint32_t i = m_index + 1; i < end;) {
            const std::uint32_t value = i + 1;
            f(tapeString(i), tapeView(value));
            i = tapeNext(value);
        }
        return;
    }
    visitMembers(&f, [](void* ctx, std::string_view key, JsonView value) { (*static_cast<F*>(ctx))(key, value); });
}

template <class F> void JsonView::forEachElement(F&& f) const
{
    if (m_backend == Backend::Fast) {
        if (tapeType() != '[')
            return;
        const std::uint32_t end = std::uint32_t(m_tape[m_index]) - 1; // the closing ']'
        for (std::uint32_t i = m_index + 1; i < end; i = tapeNext(i))
            f(tapeView(i));
        return;
    }
    visitElements(&f, [](void* ctx, JsonView value) { (*static_cast<F*>(ctx))(value); });
}

inline bool JsonView::isNullish() const noexcept
{
    const JsonKind k = kind();
    return k == JsonKind::Absent || k == JsonKind::Null;
}

inline bool JsonView::isInteger() const noexcept
{
    const JsonKind k = kind();
    return k == JsonKind::Integer || k == JsonKind::Unsigned;
}

inline bool JsonView::isNumber() const noexcept
{
    const JsonKind k = kind();
    return k == JsonKind::Integer || k == JsonKind::Unsigned || k == JsonKind::Real;
}

inline std::string_view JsonView::text() const noexcept
{
    if (m_backend == Backend::Fast)
        return tapeType() == '"' ? tapeString(m_index) : std::string_view();
    if (m_backend == Backend::Tree && m_tree->is_string())
        return std::string_view(m_tree->get_ref<const Json::string_t&>());
    return {};
}

// The kind in words for error messages, as kindName(const Json&) gives it.
const char* kindName(JsonView value);

// The bytes the fast parser may read past the end of a text. A QByteArray that has that many
// zero bytes after its end (in its own memory, not part of the text: padForJson) is parsed where
// it lies; any other text is first copied into a padded buffer of the parser's.
inline constexpr qsizetype kJsonPadding = 64;
// Puts zero bytes after the text's end, within its memory (copying it only when there is no room).
void padForJson(QByteArray& text);

// A body parsed by the fast parser, for big lists. It owns the parsed values: views into it
// are valid while it lives. Errors are the same as parseJson's (Empty, HtmlPage, Malformed);
// a text the fast parser refuses but ordered_json reads (an integer beyond 64 bits, say) is
// read by ordered_json instead, so both parsers accept the same bodies.
class JsonDocument final {
public:
    static JsonDocument parse(std::string_view text);
    static JsonDocument parse(const QByteArray& text);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonView root() const noexcept;

private:
    JsonDocument();
    static JsonDocument parse(std::string_view text, bool padded);
    std::unique_ptr<simdjson::dom::parser> m_parser; // a small text's, kept for the next one
    std::unique_ptr<simdjson::dom::document> m_document; // a big text's values
    std::unique_ptr<Json> m_fallback;
    JsonView m_root;
};

} // namespace orvella
