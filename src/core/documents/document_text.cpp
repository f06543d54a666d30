/*
 * Builds PDF text elements whose font shrinks as the text grows, and guesses a text's language
 * from its letters. Both public builders end in localizedText(); one takes the document's language
 * from the caller, the other detects it from the text itself.
 */
#include "core/documents/document_text.h"

#include <algorithm>

namespace orvella {

namespace {

bool inRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

bool isLatinLetter(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    static const std::u32string extra = U"éèêëàâîïôùûç";
    return extra.find(c) != std::u32string::npos;
}

std::unique_ptr<pdf::Text> localizedText(QString text, const pdf::TextStyle& style,
                                         std::optional<pdf::TextAlign> alignment, bool bengali)
{
    if (bengali)
        text = bengaliTextForPdf(text);
    // A copy, so the caller's style keeps its size. A style without a font size is passed on
    // without one.
    pdf::TextStyle sized = style;
    if (style.fontSize)
        sized.fontSize = shrinkFontSizeForLength(*style.fontSize, text.size());
    return std::make_unique<pdf::Text>(std::move(text), std::move(sized), alignment.value_or(pdf::TextAlign::Left));
}

} // namespace

QString detectLanguageEnhanced(const QString& text)
{
    qsizetype letters = 0; // UTF-16 units of the letters
    qsizetype bn = 0, hi = 0, ar = 0, fr = 0;
    const QList<uint> codePoints = text.toUcs4();
    for (uint u : codePoints) {
        const auto c = char32_t(u);
        // Digits, spaces and combining vowel signs are left out: "নাম 123" counts two letters,
        // both Bengali, and gives "bn".
        if (!QChar::isLetter(c))
            continue;
        letters += QChar::requiresSurrogates(c) ? 2 : 1;
        if (inRange(c, 0x0980, 0x09FF))
            ++bn;
        else if (inRange(c, 0x0900, 0x097F))
            ++hi;
        else if (inRange(c, 0x0600, 0x06FF) || inRange(c, 0x0750, 0x077F) || inRange(c, 0x08A0, 0x08FF))
            ++ar;
        else if (isLatinLetter(c))
            ++fr;
    }
    // Also keeps the shares below from dividing by zero.
    if (letters == 0)
        return QStringLiteral("en");
    // At 0.7 no two scripts can both pass, so the order of the tests does not matter. Of ten
    // letters, seven Bengali give "bn", while six Bengali and four Latin give "en".
    auto share = [letters](qsizetype count) { return double(count) / double(letters) >= 0.7; };
    if (share(bn))
        return QStringLiteral("bn");
    if (share(hi))
        return QStringLiteral("hi");
    if (share(ar))
        return QStringLiteral("ar");
    if (share(fr))
        return QStringLiteral("fr");
    return QStringLiteral("en");
}

// Length is in UTF-16 units. Size 10 becomes 8.8 at length 30, 8 at 40 and 7 at 60. Size 8 at 60
// would be 5.6 and is held at 6.
double shrinkFontSizeForLength(double size, qsizetype length)
{
    if (length <= 20)
        return size;
    double shrunk = 0;
    if (length <= 35)
        shrunk = std::max(size * 0.88, 7.5);
    else if (length <= 50)
        shrunk = std::max(size * 0.8, 7.0);
    else
        shrunk = std::max(size * 0.7, 6.0);
    // The floors must not enlarge small text: size 5 at length 60 is lifted to 6 above and brought
    // back to 5 here.
    return std::min(shrunk, size);
}

QString bengaliTextForPdf(const QString& text)
{
    return text;
}

std::unique_ptr<pdf::Text> getLocalizedPdfText(const QString& text, const pdf::TextStyle& style,
                                               std::optional<pdf::TextAlign> textAlignment,
                                               const QString& documentLanguage)
{
    return localizedText(text, style, textAlignment, documentLanguage == QLatin1String("bn"));
}

std::unique_ptr<pdf::Text> getLocalizedPdfTextWithLanguage(const QString& text, const pdf::TextStyle& style,
                                                           std::optional<pdf::TextAlign> textAlignment)
{
    return localizedText(text, style, textAlignment, detectLanguageEnhanced(text) == QLatin1String("bn"));
}

} // namespace orvella
