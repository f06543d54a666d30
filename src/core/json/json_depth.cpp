/*
 * A flat scan measures nesting in raw text without recursing, while a per-thread counter, raised
 * and lowered by guard objects, measures how far a reader has descended.
 */
#include "core/json/json_depth.h"

#include "core/json/json_error.h"

#include <string>

namespace orvella {

namespace {

thread_local int t_depth = 0;

} // namespace

const char* tooDeepMessage()
{
    static const std::string message
        = "The answer is nested too deeply (more than " + std::to_string(kMaxJsonDepth) + " levels)";
    return message.c_str();
}

bool nestsDeeperThan(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    const char* at = text.data();
    const char* const end = at + text.size();
    for (; at < end; ++at) {
        const char c = *at;
        if (inString) {
            if (c == '\\')
                ++at; // the escaped character, whatever it is
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return true;
            break;
        case ']':
        case '}':
            // An unmatched closer is ignored at zero, so it cannot offset later openings: "]][["
            // still reaches depth 2.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

NestingGuard::NestingGuard()
{
    // The check comes before the increment because a constructor that throws gets no destructor
    // call, so a count raised first would never be taken back.
    if (t_depth >= kMaxJsonDepth)
        throw JsonError(JsonError::Reason::TooDeep, tooDeepMessage());
    ++t_depth;
}

NestingGuard::~NestingGuard()
{
    --t_depth;
}

int NestingGuard::depth() noexcept
{
    return t_depth;
}

} // namespace orvella
