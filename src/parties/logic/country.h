#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::parties {

// One entry of the address sections' country choice. The party stores only the name.
struct Country
{
    QString name; // English name, "India"
    QString code; // ISO 3166-1 alpha-2, "IN"
    QString emoji; // the flag: the regional indicator symbols of the code's letters
    QString unicode; // the code again for platform entries; empty in the built-in list
    QString image; // always empty

    // A country of the built-in list: the flag follows from the code.
    static Country make(const QString& name, const QString& code, const QString& unicode = {});

    // Every country of the platform's territory list (its English names, in its order); the
    // built-in list when the platform gives none.
    static QList<Country> getAllCountries();
    // The 30 countries used when the platform has no list: India first, Switzerland last.
    static QList<Country> builtInCountries();
    // The countries of the platform's list (territories with a two-letter code, without
    // groupings such as the European Union); empty when it has none.
    static QList<Country> platformCountries();

    // The flag, a blank and the name.
    QString toString() const;
    // {"name", "code", "emoji", "unicode", "image"} in this order.
    Json toJson() const;

    // Equal when the codes are equal ignoring case, or the names are.
    friend bool operator==(const Country& a, const Country& b);
};

// The two regional indicator symbols of a two-letter code ("IN" gives the Indian flag); empty
// for anything that is not two ASCII letters.
QString flagEmoji(const QString& code);

// The first country whose name or code equals text ignoring case; none for an empty text or
// no match.
std::optional<Country> findCountry(const QList<Country>& countries, const QString& text);

} // namespace orvella::parties
