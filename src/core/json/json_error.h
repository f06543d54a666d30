#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace orvella {

// A body that is not the JSON we expected: malformed text, an HTML page, an empty answer,
// a member of another kind than a strict record takes, or values nested beyond the fixed depth.
class JsonError final : public std::runtime_error {
public:
    enum class Reason {
        Malformed, // not JSON at all, or cut short
        HtmlPage,  // an HTML page (a proxy or maintenance page) where JSON was expected
        Empty,     // no text at all
        WrongKind, // a member (or the value itself) has another JSON kind than the record takes
        TooDeep,   // nested deeper than any answer of ours (kMaxJsonDepth): refused, never descended
    };

    JsonError(Reason reason, const std::string& message, std::string member = {});

    Reason reason() const noexcept { return m_reason; }
    // The offending member's key for WrongKind, else empty.
    const std::string& member() const noexcept { return m_member; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Reason m_reason;
    std::string m_member;
};

} // namespace orvella
