/*
 * Words failures for the screens. errorText puts the "Exception: " marker before an ApiError's
 * message, and listFailureText works the other way, taking the marker out and passing the rest
 * through quoteBody.
 */
#include "core/crud/error_text.h"

#include "core/json/json_error.h"
#include "core/net/api_error.h"
#include "core/net/body_quote.h"

namespace orvella::crud {

QString exceptionText(const QString& message)
{
    return QStringLiteral("Exception: ") + message;
}

QString overlayErrorText(const QString& text)
{
    return QStringLiteral("Error: ") + text;
}

QString withoutExceptionPrefix(QString text)
{
    const QLatin1String marker("Exception: ");
    const qsizetype at = text.indexOf(marker);
    // The marker goes wherever it stands: "Error: Exception: No access" becomes "Error: No
    // access", and text without it comes back unchanged.
    if (at >= 0)
        text.remove(at, marker.size());
    return text;
}

QString errorText(const std::exception& error)
{
    if (const auto* api = dynamic_cast<const ApiError*>(&error))
        return exceptionText(api->message());
    if (const auto* json = dynamic_cast<const JsonError*>(&error))
        return json->message();
    return QString::fromUtf8(error.what());
}

QString listFailureText(const std::exception_ptr& error, const QString& message)
{
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const JsonError&) {
            // The decoding detail is dropped here, unlike in errorText, which shows it.
            return QStringLiteral("The server's answer could not be read.");
        } catch (const ApiError& api) {
            return quoteBody(withoutExceptionPrefix(api.message()));
        } catch (const std::exception& other) {
            return quoteBody(withoutExceptionPrefix(QString::fromUtf8(other.what())));
        } catch (...) {
        }
    }
    // Reached without an exception, or with one that is not a std::exception and so has no text to
    // take.
    return quoteBody(withoutExceptionPrefix(message));
}

QString errorText(const std::exception_ptr& error)
{
    // Rethrowing a null exception_ptr is undefined, so no error gives an empty text first.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace orvella::crud
