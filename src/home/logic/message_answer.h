#pragma once

#include "core/json/json.h"
#include "core/json/strict.h"

#include <string_view>

namespace orvella::home {

// Reads the {"message", "data"} answer of a home read into Model, whose members `message`
// (std::optional<QString>) and `data` (std::optional of a record with fromJson) are both
// optional and strict about their kinds; model names the record in error messages.
template <typename Model>
Model messageAnswerFromJson(const Json& json, std::string_view model)
{
    strict::requireObject(json, model);
    Model answer;
    answer.message = strict::text(json, "message", model);
    if (const Json* data = strict::member(json, "data", model))
        answer.data = decltype(answer.data)::value_type::fromJson(*data);
    return answer;
}

} // namespace orvella::home
