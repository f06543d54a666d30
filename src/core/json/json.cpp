/*
 * Parses JSON text into a tree and turns trees and strings back into text. Every parsing overload
 * ends in the string_view one, which skips a byte order mark and blanks, refuses empty, HTML and
 * too deeply nested input, and only then runs the parser. Its parse and range errors leave as
 * JsonError with a reason that callers can tell apart.
 */
#include "core/json/json.h"

#include "core/json/json_depth.h"

#include <algorithm>

namespace orvella {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view stripLeading(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

bool looksLikeHtml(std::string_view text)
{
    if (!text.empty() && text.front() == '<')
        return true;
    // A page with something in front of its markup.
    const QByteArray head = QByteArray(text.data(), qsizetype(std::min<std::size_t>(text.size(), 1024))).toLower();
    return head.contains("<!doctype html") || head.contains("<html");
}

} // namespace

Json parseJson(std::string_view text)
{
    const std::string_view body = stripLeading(text);
    if (body.empty())
        throw JsonError(JsonError::Reason::Empty, "The server sent an empty answer where JSON was expected");
    if (body.front() == '<')
        throw JsonError(JsonError::Reason::HtmlPage, "The server sent an HTML page where JSON was expected");
    // The tree parser would build any depth, and much of what then walks the tree descends once
    // per level: deeper text is refused before a value is built.
    if (nestsDeeperThan(body))
        throw JsonError(JsonError::Reason::TooDeep, tooDeepMessage());
    try {
        return Json::parse(body.data(), body.data() + body.size());
    } catch (const Json::parse_error& e) {
        // Asked only once parsing has failed, so valid JSON with "<html" inside a string is still
        // accepted.
        if (looksLikeHtml(body))
            throw JsonError(JsonError::Reason::HtmlPage, "The server sent an HTML page where JSON was expected");
        // The parser counts from body, while the message counts from the text as received. After a
        // 3-byte mark and 2 blanks, an error at byte 7 of body is reported as byte 12.
        const std::size_t at = e.byte + (body.data() - text.data());
        throw JsonError(JsonError::Reason::Malformed,
                        "The server's answer is not valid JSON (error at byte " + std::to_string(at) + ")");
    } catch (const Json::out_of_range&) {
        // A number beyond the range of a double.
        throw JsonError(JsonError::Reason::Malformed, "The server's answer holds a number out of range");
    }
}

Json parseJson(const char* text)
{
    // A null pointer is read as empty text and so ends in the Empty error.
    return parseJson(std::string_view(text ? text : ""));
}

Json parseJson(const QByteArray& text)
{
    return parseJson(std::string_view(text.constData(), std::size_t(text.size())));
}

Json parseJson(const QString& text)
{
    return parseJson(text.toUtf8());
}

std::string toJsonText(const Json& value)
{
    // An indent of -1 keeps the text on one line, and false leaves non-ASCII characters as UTF-8.
    // With replace, invalid UTF-8 in a string becomes U+FFFD; the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QByteArray toJsonBytes(const Json& value)
{
    const std::string text = toJsonText(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string fromQString(const QString& text)
{
    return text.toStdString();
}

// The names carry their article so that they fit into a sentence, and being literals they stay
// valid after value is gone.
const char* kindName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    // The parser stores non-negative integers as unsigned and negative ones as signed; for a
    // reader of the message both are the same kind.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a decimal number";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace orvella
