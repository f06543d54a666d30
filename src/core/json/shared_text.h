#pragma once

#include <QString>

#include <string_view>

namespace orvella {

// The text of a UTF-8 value for a field whose values repeat across a big list (a product's kind,
// unit and category names, tax types, batch dates): a text met recently on this thread is
// returned as the same shared QString rather than a new copy, so a list of 20,000 products holds
// a few hundred such strings instead of hundreds of thousands. The result is an ordinary QString,
// equal to QString::fromUtf8(utf8). Safe to call from several threads: each has its own texts.
QString sharedText(std::string_view utf8);

} // namespace orvella
