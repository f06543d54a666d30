#pragma once

#include <QString>
#include <QStringView>

namespace orvella {

// How much of a server's answer a message or a log line quotes.
inline constexpr qsizetype kQuotedBodyLength = 200;

// The start of text as a message quotes it: at most max characters, cut at a character boundary
// (never inside a surrogate pair) and followed by "…" when cut. The whole text when it is short
// enough. Cheap whatever the length of text: only the quoted part is copied.
QString quoteBody(QStringView text, qsizetype max = kQuotedBodyLength);

} // namespace orvella
