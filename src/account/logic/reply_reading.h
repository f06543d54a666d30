#pragma once

#include "core/json/json.h"
#include "core/json/lenient.h"
#include "core/net/http_response.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace orvella::reply_reading {

// An answer whose shape is not the one the call expects.
class ShapeError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text of the answer body as a JSON object. Throws JsonError for a body that is not JSON
// and ShapeError for JSON that is not an object.
Json objectBody(const HttpResponse& response);

// The member as text; absent and null give nothing. Throws ShapeError when it holds another
// kind.
std::optional<QString> text(const Json& object, const char* key);

// The body as a JSON object, or nothing when it is not one; never throws.
std::optional<Json> readableObject(const HttpResponse& response);

// What a call answered with 200 tells the user: its "message" when the body is an object whose
// "message" is a text, else the fallback. A success status is a success whatever the body holds,
// so this never throws.
QString successMessage(const HttpResponse& response, const char* fallback);

// The "message" of a refusal (an answer other than 200) as the plain-client calls read it.
// Throws JsonError for a body that is not JSON, ShapeError for one that is not an object, holds
// a "message" that is not text, or carries no "message" at all.
QString refusalMessage(const HttpResponse& response);

// "Network error: Please try again", the notice of calls that failed on the way.
inline constexpr char kNetworkError[] = "Network error: Please try again";

} // namespace orvella::reply_reading
