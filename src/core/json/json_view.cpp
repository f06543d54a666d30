#include "core/json/json_view.h"

#include "core/json/json_number.h"

#include <simdjson.h>

#include <cstring>
#include <type_traits>

namespace orvella {

namespace dom = simdjson::dom;

static_assert(sizeof(dom::element) <= 16, "the element must fit its slot");
static_assert(std::is_trivially_copyable_v<dom::element>, "the element is kept as bytes");

JsonView::JsonView(const Json& value) noexcept
    : m_backend(Backend::Tree)
    , m_tree(&value)
{
}

JsonView JsonView::fromElement(const dom::element& element) noexcept
{
    JsonView view;
    view.m_backend = Backend::Fast;
    std::memcpy(view.m_element, &element, sizeof(dom::element));
    return view;
}

dom::element JsonView::element() const noexcept
{
    dom::element e;
    std::memcpy(static_cast<void*>(&e), m_element, sizeof(dom::element));
    return e;
}

JsonKind JsonView::kind() const noexcept
{
    switch (m_backend) {
    case Backend::None:
        return JsonKind::Absent;
    case Backend::Tree:
        switch (m_tree->type()) {
        case Json::value_t::null:
            return JsonKind::Null;
        case Json::value_t::boolean:
            return JsonKind::Boolean;
        case Json::value_t::number_integer:
            return JsonKind::Integer;
        case Json::value_t::number_unsigned:
            // nlohmann reads every non-negative integer as unsigned; only values beyond qint64
            // need the unsigned kind.
            return m_tree->get<quint64>() > quint64(std::numeric_limits<qint64>::max()) ? JsonKind::Unsigned
                                                                                         : JsonKind::Integer;
        case Json::value_t::number_float:
            return JsonKind::Real;
        case Json::value_t::string:
            return JsonKind::Text;
        case Json::value_t::object:
            return JsonKind::Object;
        case Json::value_t::array:
            return JsonKind::Array;
        default:
            return JsonKind::Absent;
        }
    case Backend::Fast:
        switch (element().type()) {
        case dom::element_type::NULL_VALUE:
            return JsonKind::Null;
        case dom::element_type::BOOL:
            return JsonKind::Boolean;
        case dom::element_type::INT64:
            return JsonKind::Integer;
        case dom::element_type::UINT64:
            return JsonKind::Unsigned;
        case dom::element_type::DOUBLE:
            return JsonKind::Real;
        case dom::element_type::STRING:
            return JsonKind::Text;
        case dom::element_type::OBJECT:
            return JsonKind::Object;
        case dom::element_type::ARRAY:
            return JsonKind::Array;
        }
    }
    return JsonKind::Absent;
}

bool JsonView::isNullish() const noexcept
{
    const JsonKind k = kind();
    return k == JsonKind::Absent || k == JsonKind::Null;
}

bool JsonView::isInteger() const noexcept
{
    const JsonKind k = kind();
    return k == JsonKind::Integer || k == JsonKind::Unsigned;
}

bool JsonView::isNumber() const noexcept
{
    const JsonKind k = kind();
    return k == JsonKind::Integer || k == JsonKind::Unsigned || k == JsonKind::Real;
}

bool JsonView::boolean() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_boolean() && m_tree->get<bool>();
    if (m_backend == Backend::Fast) {
        bool b = false;
        return element().get_bool().get(b) == simdjson::SUCCESS && b;
    }
    return false;
}

qint64 JsonView::integer() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_number() ? m_tree->get<qint64>() : 0;
    if (m_backend == Backend::Fast) {
        const dom::element e = element();
        switch (e.type()) {
        case dom::element_type::INT64:
            return e.get_int64().value_unsafe();
        case dom::element_type::UINT64:
            return qint64(e.get_uint64().value_unsafe());
        case dom::element_type::DOUBLE:
            return qint64(e.get_double().value_unsafe());
        default:
            return 0;
        }
    }
    return 0;
}

quint64 JsonView::unsignedInteger() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_number() ? m_tree->get<quint64>() : 0;
    if (m_backend == Backend::Fast) {
        const dom::element e = element();
        if (e.type() == dom::element_type::UINT64)
            return e.get_uint64().value_unsafe();
        return quint64(integer());
    }
    return 0;
}

double JsonView::real() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_number() ? m_tree->get<double>() : 0.0;
    if (m_backend == Backend::Fast) {
        const dom::element e = element();
        switch (e.type()) {
        case dom::element_type::INT64:
            return double(e.get_int64().value_unsafe());
        case dom::element_type::UINT64:
            return double(e.get_uint64().value_unsafe());
        case dom::element_type::DOUBLE:
            return e.get_double().value_unsafe();
        default:
            return 0.0;
        }
    }
    return 0.0;
}

std::string_view JsonView::text() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_string() ? std::string_view(m_tree->get_ref<const Json::string_t&>()) : std::string_view();
    if (m_backend == Backend::Fast) {
        std::string_view s;
        if (element().get_string().get(s) == simdjson::SUCCESS)
            return s;
    }
    return {};
}

JsonView JsonView::operator[](std::string_view key) const noexcept
{
    if (m_backend == Backend::Tree) {
        if (!m_tree->is_object())
            return {};
        // ordered_json keeps members in a vector; a direct scan avoids building a key string.
        for (const auto& [name, value] : m_tree->get_ref<const Json::object_t&>()) {
            if (name.size() == key.size() && std::string_view(name) == key)
                return JsonView(value);
        }
        return {};
    }
    if (m_backend == Backend::Fast) {
        dom::object object;
        if (element().get_object().get(object) != simdjson::SUCCESS)
            return {};
        dom::element value;
        if (object.at_key(key).get(value) != simdjson::SUCCESS)
            return {};
        return fromElement(value);
    }
    return {};
}

JsonView JsonView::at(std::size_t index) const noexcept
{
    if (m_backend == Backend::Tree) {
        if (!m_tree->is_array() || index >= m_tree->size())
            return {};
        return JsonView((*m_tree)[index]);
    }
    if (m_backend == Backend::Fast) {
        dom::array array;
        if (element().get_array().get(array) != simdjson::SUCCESS)
            return {};
        dom::element value;
        if (array.at(index).get(value) != simdjson::SUCCESS)
            return {};
        return fromElement(value);
    }
    return {};
}

std::size_t JsonView::size() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_object() || m_tree->is_array() ? m_tree->size() : 0;
    if (m_backend == Backend::Fast) {
        const dom::element e = element();
        dom::array array;
        if (e.get_array().get(array) == simdjson::SUCCESS)
            return array.size();
        dom::object object;
        if (e.get_object().get(object) == simdjson::SUCCESS)
            return object.size();
    }
    return 0;
}

void JsonView::visitMembers(void* context, void (*visit)(void*, std::string_view, JsonView)) const
{
    if (m_backend == Backend::Tree) {
        if (!m_tree->is_object())
            return;
        for (const auto& [name, value] : m_tree->get_ref<const Json::object_t&>())
            visit(context, name, JsonView(value));
        return;
    }
    if (m_backend == Backend::Fast) {
        dom::object object;
        if (element().get_object().get(object) != simdjson::SUCCESS)
            return;
        for (const dom::key_value_pair field : object)
            visit(context, field.key, fromElement(field.value));
    }
}

void JsonView::visitElements(void* context, void (*visit)(void*, JsonView)) const
{
    if (m_backend == Backend::Tree) {
        if (!m_tree->is_array())
            return;
        for (const Json& value : *m_tree)
            visit(context, JsonView(value));
        return;
    }
    if (m_backend == Backend::Fast) {
        dom::array array;
        if (element().get_array().get(array) != simdjson::SUCCESS)
            return;
        for (const dom::element value : array)
            visit(context, fromElement(value));
    }
}

Json JsonView::toJson() const
{
    switch (kind()) {
    case JsonKind::Absent:
    case JsonKind::Null:
        return nullptr;
    case JsonKind::Boolean:
        return boolean();
    case JsonKind::Integer:
        return integer();
    case JsonKind::Unsigned:
        return unsignedInteger();
    case JsonKind::Real:
        return real();
    case JsonKind::Text:
        return std::string(text());
    case JsonKind::Object: {
        if (m_tree && m_backend == Backend::Tree)
            return *m_tree;
        Json out = Json::object();
        forEachMember([&out](std::string_view key, JsonView value) { out[std::string(key)] = value.toJson(); });
        return out;
    }
    case JsonKind::Array: {
        if (m_tree && m_backend == Backend::Tree)
            return *m_tree;
        Json out = Json::array();
        forEachElement([&out](JsonView value) { out.push_back(value.toJson()); });
        return out;
    }
    }
    return nullptr;
}

std::string JsonView::toText() const
{
    if (m_backend == Backend::Tree)
        return toJsonText(*m_tree);
    return toJsonText(toJson());
}

const char* kindName(JsonView value)
{
    switch (value.kind()) {
    case JsonKind::Absent:
    case JsonKind::Null:
        return "null";
    case JsonKind::Boolean:
        return "a boolean";
    case JsonKind::Integer:
    case JsonKind::Unsigned:
        return "an integer";
    case JsonKind::Real:
        return "a decimal number";
    case JsonKind::Text:
        return "a text";
    case JsonKind::Object:
        return "an object";
    case JsonKind::Array:
        return "an array";
    }
    return "null";
}

// --- JsonDocument ----------------------------------------------------------------------------

JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonView JsonDocument::root() const noexcept
{
    return m_root;
}

JsonDocument JsonDocument::parse(std::string_view text)
{
    JsonDocument doc;
    doc.m_parser = std::make_unique<dom::parser>();
    dom::element root;
    if (doc.m_parser->parse(text.data(), text.size(), true).get(root) == simdjson::SUCCESS) {
        doc.m_root = JsonView::fromElement(root);
        return doc;
    }
    // Refused by the fast parser: let the tree parser decide, so that both accept the same
    // bodies and a refusal carries the same message (empty, an HTML page, malformed).
    doc.m_parser.reset();
    doc.m_fallback = std::make_unique<Json>(parseJson(text));
    doc.m_root = JsonView(*doc.m_fallback);
    return doc;
}

JsonDocument JsonDocument::parse(const QByteArray& text)
{
    return parse(std::string_view(text.constData(), std::size_t(text.size())));
}

} // namespace orvella
