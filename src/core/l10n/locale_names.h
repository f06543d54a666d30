#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace orvella::l10n {

// Rules for locale names ("en", "en_US", "pt-br", "fil_PH") shared by the catalogue registry
// and the message lookup.
class LocaleNames final {
public:
    // "en-us" -> "en_US", "C" -> "en_ISO"; names shorter than five characters stay as they are.
    static QString canonicalized(const QString& name);
    // The language part, lower-cased: "de_CH" -> "de", "FIL-ph" -> "fil", "EN" -> "en".
    static QString languagePart(const QString& name);
    // "iw"/"he", "fil"/"tl", "in"/"id" and "no"/"nb" stand for each other; any other name for itself.
    static QString alternativeCode(const QString& name);
    // The first of the name, its canonical form, its language part and the alternative codes of
    // these that `exists` accepts; nothing when none is accepted.
    static std::optional<QString> verified(
        const QString& name, const std::function<bool(const QString&)>& exists);
    // A language code as the system reports it, lower-cased, with retired codes replaced by their
    // current ones ("iw" -> "he", "in" -> "id", "ji" -> "yi", "jw" -> "jv", "mo" -> "ro").
    static QString normalizedLanguage(const QString& name);
};

} // namespace orvella::l10n
