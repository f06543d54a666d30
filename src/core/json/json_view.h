#pragma once

#include "core/json/json.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace simdjson::dom {
class element;
class parser;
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

    JsonKind kind() const noexcept;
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

    static JsonView fromElement(const simdjson::dom::element& element) noexcept;
    simdjson::dom::element element() const noexcept;

    // Iteration without templates in the header: the callback is called once per item.
    void visitMembers(void* context, void (*visit)(void*, std::string_view, JsonView)) const;
    void visitElements(void* context, void (*visit)(void*, JsonView)) const;

    Backend m_backend = Backend::None;
    const Json* m_tree = nullptr;
    // The fast parser's element (a document pointer and a tape index), kept as bytes so that
    // this header does not pull in the parser's.
    alignas(8) unsigned char m_element[16] = {};
};

template <class F> void JsonView::forEachMember(F&& f) const
{
    visitMembers(&f, [](void* ctx, std::string_view key, JsonView value) { (*static_cast<F*>(ctx))(key, value); });
}

template <class F> void JsonView::forEachElement(F&& f) const
{
    visitElements(&f, [](void* ctx, JsonView value) { (*static_cast<F*>(ctx))(value); });
}

// The kind in words for error messages, as kindName(const Json&) gives it.
const char* kindName(JsonView value);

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
    std::unique_ptr<simdjson::dom::parser> m_parser;
    std::unique_ptr<Json> m_fallback;
    JsonView m_root;
};

} // namespace orvella
