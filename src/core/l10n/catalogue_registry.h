#pragma once

#include <QString>
#include <QStringList>

namespace orvella::l10n {

class Catalogue;

// The message catalogues of the 81 supported locales, built into the application's resources
// (:/l10n/catalogues/<code>.json) and read on first use.
class CatalogueRegistry final {
public:
    // The 81 locale codes in the order of the supported locales: "en" first, then the others
    // in alphabetical order.
    static const QStringList& supportedCodes();
    // The same codes in plain alphabetical order ("en" between "el" and "es").
    static const QStringList& loaderCodes();

    // Finds the catalogue of a locale name ("pt_BR" finds "pt") and registers it with the message
    // lookup; false, with nothing registered, when the name matches no code. Completes at once.
    static bool initializeMessages(const QString& localeName);

    // The catalogue whose code equals the name exactly, or null ("en_US" and "EN" find nothing).
    static const Catalogue* findExact(const QString& localeName);
    static bool messagesExistFor(const QString& localeName);
    // The catalogue of the name the locale check reduces `localeName` to, or null.
    static const Catalogue* findGeneratedMessagesFor(const QString& localeName);
};

} // namespace orvella::l10n
