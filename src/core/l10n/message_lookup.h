#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace orvella::l10n {

class Catalogue;

// One argument of a message: the name of its placeholder and the text that replaces it.
struct MessageArg {
    QString name;
    QString value;
};

// Replaces every "{name}" of the arguments in a message text.
QString fillPlaceholders(const QString& text, const QList<MessageArg>& args);

// The process-wide message lookup behind every getter of S: the current locale name and the
// catalogues registered so far. Until the first catalogue is registered every lookup answers
// with the text it is given. Everything runs on the UI thread.
class MessageLookup final {
public:
    using Finder = std::function<const Catalogue*(const QString&)>;

    static MessageLookup& instance();

    // The locale that lookups answer in: "en_US" until it is first set.
    QString defaultLocale() const;
    void setDefaultLocale(const QString& name);

    // True once the first catalogue has been registered.
    bool hasCatalogues() const { return m_composite.has_value(); }
    // Replaces the initial lookup by the map of registered catalogues; does nothing the second time.
    void installCatalogueMap();
    // Registers a locale: the catalogue found for its canonical name is entered under the name and
    // under its canonical form. A name registered before is left alone.
    void addLocale(const QString& name, const Finder& find);
    bool localeExists(const QString& name) const;
    QStringList registeredNames() const;

    // The text of a key in the current locale; `fallback` when no catalogue is registered, none
    // matches the locale, or the catalogue lacks the key.
    QString lookup(QStringView key, const QString& fallback, const QList<MessageArg>& args = {});

private:
    MessageLookup() = default;
    const Catalogue* catalogueFor(const QString& locale);

    struct Composite {
        QHash<QString, const Catalogue*> available;
        std::optional<QString> lastLocale;
        const Catalogue* lastCatalogue = nullptr;
    };

    std::optional<QString> m_defaultLocale;
    std::optional<Composite> m_composite;
};

} // namespace orvella::l10n
