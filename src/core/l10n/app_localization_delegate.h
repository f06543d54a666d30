#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

class S;

// How the user-interface language is chosen: the 81 supported locales are language codes alone,
// so a locale matches by its language ("de_CH", "de_AT" and "de" all give "de").
class AppLocalizationDelegate final {
public:
    // The supported locale codes: "en" first, then the other 80 in alphabetical order.
    const QStringList& supportedLocales() const;

    // True when the language of the name ("de_CH", "iw", "pt-BR") is one of the supported ones.
    bool isSupported(const QString& localeName) const;
    bool isSupported(const QLocale& locale) const;
    S load(const QString& localeName) const;
    // A loaded locale is never loaded again when the delegate is rebuilt.
    bool shouldReload(const AppLocalizationDelegate&) const { return false; }

    // The supported code of the first preferred locale ("de-CH", "en-US") whose language is
    // supported, with retired codes taken as their current ones; "en" when none is.
    QString resolve(const QStringList& preferredLocales) const;
    // The supported code for one locale name, or an empty text when its language is not supported.
    QString supportedCodeFor(const QString& localeName) const;
};

} // namespace orvella
