#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvella {

class LanguageChangeProvider;
class Preferences;

// The document language: the language that PDF invoices and receipts follow (fonts, the Bengali
// conversion, right-to-left receipts). It is separate from the language of the screens.

struct LanguageName {
    QString name;
    QString code;
};

// The 76 language names with their codes, "English" -> "en" first.
const QList<LanguageName>& languageMap();

// The current document language code: "en" until the start-up sets it from the stored preference.
QString selectedLanguage();
void setSelectedLanguage(const QString& code);

// The codes whose receipts are laid out right to left, compared exactly and case-sensitively.
const QStringList& rtlLang();
bool isRtlLanguage(const QString& code);

// The preference that holds the document language code. It is read, never written.
inline constexpr char16_t languagePreferenceKey[] = u"lang";

// The stored document language code, or "en" when none is stored. Not cached: it reads the store
// each time.
QString getLanguageName(const Preferences& preferences);

// Start-up: sets the document language from the store and notifies the provider's listeners.
void applyStoredDocumentLanguage(const Preferences& preferences, LanguageChangeProvider& provider);

} // namespace orvella
