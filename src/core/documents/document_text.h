#pragma once

#include "core/documents/pdf/text.h"

#include <QString>

#include <memory>
#include <optional>

namespace orvella {

// The script of a text, as the invoices choose fonts by it: "bn", "hi", "ar", "fr" (Latin
// letters, so plain English too) when at least 70 % of its letters are in that script, else
// "en" (also for a text without letters). Only letters count; digits, blanks, punctuation and
// combining marks are left out.
QString detectLanguageEnhanced(const QString& text);

// Long texts are set smaller: over 20 characters (UTF-16 units) size × 0.88 (at least 7.5),
// from 36 × 0.8 (at least 7), from 51 × 0.7 (at least 6); never above the given size.
double shrinkFontSizeForLength(double size, qsizetype length);

// The Bengali text for the PDF fonts. The documents embed a Unicode Bengali face that Qt
// shapes itself, so no legacy (ANSI) conversion is needed: the text is returned unchanged.
QString bengaliTextForPdf(const QString& text);

// A text element in the document language: Bengali text prepared for the PDF (see above)
// when documentLanguage is "bn", long texts shrunk when the style has a size, lines not
// limited.
std::unique_ptr<pdf::Text> getLocalizedPdfText(const QString& text, const pdf::TextStyle& style,
                                               std::optional<pdf::TextAlign> textAlignment = std::nullopt,
                                               const QString& documentLanguage = QStringLiteral("en"));

// The same, with the Bengali preparation decided by the script detected in the text.
std::unique_ptr<pdf::Text> getLocalizedPdfTextWithLanguage(const QString& text, const pdf::TextStyle& style,
                                                           std::optional<pdf::TextAlign> textAlignment = std::nullopt);

} // namespace orvella
