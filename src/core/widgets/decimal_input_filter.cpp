/*
 * Cuts the input down to its longest acceptable start in one pass, so validate() repairs the text
 * in place and has no need to reject it.
 */
#include "core/widgets/decimal_input_filter.h"

#include <algorithm>

namespace orvella {

DecimalInputFilter::DecimalInputFilter(QObject* parent)
    : QValidator(parent)
{
}

QString DecimalInputFilter::leadingPart(const QString& text)
{
    qsizetype end = 0;
    bool point = false;
    int decimals = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            // A third decimal ends the scan, as does a second point: \"1.2.3\" keeps \"1.2\".
            if (point && decimals == 2)
                break;
            if (point)
                ++decimals;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++end;
    }
    return text.left(end);
}

QValidator::State DecimalInputFilter::validate(QString& input, int& pos) const
{
    const QString kept = leadingPart(input);
    if (kept.size() != input.size()) {
        input = kept;
        // The cursor must not stay beyond the end of the shortened text.
        pos = std::min<int>(pos, int(kept.size()));
    }
    return Acceptable;
}

} // namespace orvella
