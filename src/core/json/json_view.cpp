#include "core/json/json_view.h"

#include "core/json/json_depth.h"
#include "core/json/json_number.h"

#include <simdjson.h>

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <limits>

namespace orvella {

namespace dom = simdjson::dom;

namespace {

qint64 tapeInt64(std::uint64_t word)
{
    qint64 value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

double tapeDouble(std::uint64_t word)
{
    double value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// The number of a tape entry of type ('l' signed, 'u' unsigned, 'd' double) whose value
// word is next, as T; 0 for an entry that is no number.
template <typename T> T tapeNumber(char type, std::uint64_t next) noexcept
{
    switch (type) {
    case 'l':
        return T(tapeInt64(next));
    case 'u':
        return T(next);
    case 'd':
        return T(tapeDouble(next));
    default:
        return T(0);
    }
}

} // namespace

JsonView::JsonView(const Json& value) noexcept
    : m_tree(&value)
    , m_backend(Backend::Tree)
{
}

JsonKind JsonView::treeKind() const noexcept
{
    if (m_backend != Backend::Tree)
        return JsonKind::Absent;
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
}

bool JsonView::boolean() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_boolean() && m_tree->get<bool>();
    if (m_backend == Backend::Fast)
        return tapeType() == 't';
    return false;
}

qint64 JsonView::integer() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_number() ? m_tree->get<qint64>() : 0;
    if (m_backend == Backend::Fast)
        return tapeNumber<qint64>(tapeType(), m_tape[m_index + 1]);
    return 0;
}

quint64 JsonView::unsignedInteger() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_number() ? m_tree->get<quint64>() : 0;
    if (m_backend == Backend::Fast)
        return tapeType() == 'u' ? m_tape[m_index + 1] : quint64(integer());
    return 0;
}

double JsonView::real() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_number() ? m_tree->get<double>() : 0.0;
    if (m_backend == Backend::Fast)
        return tapeNumber<double>(tapeType(), m_tape[m_index + 1]);
    return 0.0;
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
    if (m_backend == Backend::Fast && tapeType() == '{') {
        const std::uint32_t end = std::uint32_t(m_tape[m_index]) - 1;
        for (std::uint32_t i = m_index + 1; i < end; i = tapeNext(i + 1)) {
            if (tapeString(i) == key)
                return tapeView(i + 1);
        }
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
    if (m_backend == Backend::Fast && tapeType() == '[') {
        const std::uint32_t end = std::uint32_t(m_tape[m_index]) - 1;
        std::size_t n = 0;
        for (std::uint32_t i = m_index + 1; i < end; i = tapeNext(i), ++n) {
            if (n == index)
                return tapeView(i);
        }
    }
    return {};
}

std::size_t JsonView::size() const noexcept
{
    if (m_backend == Backend::Tree)
        return m_tree->is_object() || m_tree->is_array() ? m_tree->size() : 0;
    if (m_backend == Backend::Fast) {
        const char type = tapeType();
        if (type != '{' && type != '[')
            return 0;
        const std::uint32_t count = std::uint32_t(m_tape[m_index] >> 32) & kCountMask;
        if (count < kCountMask)
            return count;
        // Saturated: count them.
        std::size_t n = 0;
        if (type == '[')
            forEachElement([&n](JsonView) { ++n; });
        else
            forEachMember([&n](std::string_view, JsonView) { ++n; });
        return n;
    }
    return 0;
}

void JsonView::visitMembers(void* context, void (*visit)(void*, std::string_view, JsonView)) const
{
    if (m_backend != Backend::Tree || !m_tree->is_object())
        return;
    for (const auto& [name, value] : m_tree->get_ref<const Json::object_t&>())
        visit(context, name, JsonView(value));
}

void JsonView::visitElements(void* context, void (*visit)(void*, JsonView)) const
{
    if (m_backend != Backend::Tree || !m_tree->is_array())
        return;
    for (const Json& value : *m_tree)
        visit(context, JsonView(value));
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
        const NestingGuard level;
        Json out = Json::object();
        forEachMember([&out](std::string_view key, JsonView value) { out[std::string(key)] = value.toJson(); });
        return out;
    }
    case JsonKind::Array: {
        if (m_tree && m_backend == Backend::Tree)
            return *m_tree;
        const NestingGuard level;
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
namespace {

// The parser of the last document this thread let go of, for the next one: a parser allocates
// buffers sized to its document (some fourteen bytes for each byte of it), and filling fresh ones
// costs more than the parse of a small answer. Only parsers sized for small answers are kept; a
// big list is parsed by a parser of its own that is let go of once it has parsed, and its values
// are let go of with the document, so none of it is held for the rest of the run (an unchanged
// big answer is not parsed again anyway).
constexpr std::size_t kKeptParserCapacity = std::size_t(4) << 20;
thread_local std::unique_ptr<dom::parser> t_spareParser;

std::unique_ptr<dom::parser> takeParser()
{
    if (t_spareParser)
        return std::move(t_spareParser);
    auto parser = std::make_unique<dom::parser>();
    // The depth every reader is bounded by; growing the buffers later keeps it. The parser
    // counts one level more than it lets a value hold (only an empty container may sit there).
    if (parser->allocate(dom::MINIMAL_DOCUMENT_CAPACITY, std::size_t(kMaxJsonDepth) + 1) != simdjson::SUCCESS)
        parser = std::make_unique<dom::parser>();
    return parser;
}

void keepParser(std::unique_ptr<dom::parser>& parser)
{
    if (!parser)
        return;
    if (parser->capacity() <= kKeptParserCapacity && !t_spareParser)
        t_spareParser = std::move(parser);
    parser.reset();
}

} // namespace

JsonDocument::~JsonDocument()
{
    keepParser(m_parser);
    if (m_document) {
        m_document.reset();
#if defined(__GLIBC__)
        // What reading a big document freed (its parser, its body, the parts of a list read on
        // other threads) the allocator would keep for later; it goes back to the system now.
        malloc_trim(0);
#endif
    }
}

JsonView JsonDocument::root() const noexcept
{
    return m_root;
}

namespace {

static_assert(std::size_t(kJsonPadding) >= simdjson::SIMDJSON_PADDING);

bool hasPadding(const QByteArray& text)
{
    // The terminating zero of a QByteArray takes the first byte past its end. (data_ptr() only
    // looks: it neither copies nor changes the array.)
    if (const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd() < kJsonPadding + 1)
        return false;
    const char* end = text.constData() + text.size();
    for (qsizetype i = 0; i < kJsonPadding; ++i) {
        if (end[i] != 0)
            return false;
    }
    return true;
}

} // namespace

void padForJson(QByteArray& text)
{
    if (hasPadding(text))
        return;
    const qsizetype size = text.size();
    text.reserve(size + kJsonPadding + 1);
    text.append(kJsonPadding, '\0');
    text.truncate(size);
}

JsonDocument JsonDocument::parse(std::string_view text)
{
    return parse(text, false);
}

JsonDocument JsonDocument::parse(std::string_view text, bool padded)
{
    JsonDocument doc;
    dom::element root;
    simdjson::error_code result = simdjson::SUCCESS;
    if (text.size() > kKeptParserCapacity) {
        // A big text is parsed into a document of its own, and the parser (its index of the
        // text's structure, a third of what it holds) goes as soon as the parse is done. It is
        // bounded to the depth every reader is; growing its buffers keeps the bound.
        auto parser = std::make_unique<dom::parser>();
        if (parser->allocate(dom::MINIMAL_DOCUMENT_CAPACITY, std::size_t(kMaxJsonDepth) + 1) != simdjson::SUCCESS)
            parser = std::make_unique<dom::parser>();
        auto parsed = std::make_unique<dom::document>();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        result = parser->parse_into_document(*parsed, bytes, text.size(), !padded).get(root);
        if (result == simdjson::SUCCESS) {
            parser.reset();
            doc.m_root = JsonView(parsed->tape.get(), parsed->string_buf.get(), 1);
            doc.m_document = std::move(parsed);
            return doc;
        }
    } else {
        doc.m_parser = takeParser();
        result = doc.m_parser->parse(text.data(), text.size(), !padded).get(root);
        if (result == simdjson::SUCCESS) {
            // The root value follows the tape's opening root word.
            doc.m_root = JsonView(doc.m_parser->doc.tape.get(), doc.m_parser->doc.string_buf.get(), 1);
            return doc;
        }
    }
    if (result == simdjson::DEPTH_ERROR) {
        keepParser(doc.m_parser);
        throw JsonError(JsonError::Reason::TooDeep, tooDeepMessage());
    }
    // Refused by the fast parser: let the tree parser decide, so that both accept the same
    // bodies and a refusal carries the same message (empty, an HTML page, malformed).
    keepParser(doc.m_parser);
    doc.m_fallback = std::make_unique<Json>(parseJson(text));
    doc.m_root = JsonView(*doc.m_fallback);
    return doc;
}

JsonDocument JsonDocument::parse(const QByteArray& text)
{
    return parse(std::string_view(text.constData(), std::size_t(text.size())), hasPadding(text));
}

} // namespace orvella
