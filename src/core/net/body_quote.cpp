#include "core/net/body_quote.h"

namespace orvella {

QString quoteBody(QStringView text, qsizetype max)
{
    if (max < 1)
        max = 1;
    if (text.size() <= max)
        return text.toString();
    qsizetype cut = max;
    // The last kept unit may be the first half of a pair: the pair goes whole or not at all.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

} // namespace orvella
