/*
 * Reads answer bodies in two ways. objectBody, text and refusalMessage are strict and throw when
 * the shape is wrong; readableObject and successMessage are tolerant and give nothing or a
 * fallback, for answers whose status has already settled the outcome.
 */
#include "account/logic/reply_reading.h"

#include "core/json/json_error.h"

namespace orvella::reply_reading {

Json objectBody(const HttpResponse& response)
{
    Json body = parseJson(response.bodyBytes);
    if (!body.is_object())
        throw ShapeError(std::string("The answer is ") + kindName(body) + " where an object was expected");
    return body;
}

std::optional<QString> text(const Json& object, const char* key)
{
    const Json* value = lenient::member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ShapeError(std::string("\"") + key + "\" is " + kindName(*value) + " where a text was expected");
    // An empty text is still a text: "" gives a value holding an empty string, not nothing.
    return toQString(value->get_ref<const std::string&>());
}

std::optional<Json> readableObject(const HttpResponse& response)
{
    try {
        Json body = parseJson(response.bodyBytes);
        if (body.is_object())
            return body;
    } catch (const std::exception&) {
    }
    // A parse error and JSON of another kind, such as a list, both end here.
    return std::nullopt;
}

QString successMessage(const HttpResponse& response, const char* fallback)
{
    if (const std::optional<Json> body = readableObject(response)) {
        // The kind is tested here instead of through text(), which would throw for a "message"
        // that is a number.
        const Json* message = lenient::member(*body, "message");
        if (message && message->is_string())
            return toQString(message->get_ref<const std::string&>());
    }
    return QString::fromUtf8(fallback);
}

QString refusalMessage(const HttpResponse& response)
{
    const Json body = objectBody(response);
    if (std::optional<QString> message = text(body, "message"))
        return *message;
    throw ShapeError(QString::fromUtf8("the answer (status %1) carried no message").arg(response.statusCode).toStdString());
}

} // namespace orvella::reply_reading
