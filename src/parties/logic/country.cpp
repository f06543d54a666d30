/*
 * Builds the country list offered for choice and finds entries in it. getAllCountries first takes
 * the territories Qt knows through platformCountries and turns to the fixed list of
 * builtInCountries when that comes back empty or throws. Both lists create their entries through
 * make, so the flag is derived from the code in one place, flagEmoji. The functions keep no state
 * between calls, and each call builds a new list.
 */
#include "parties/logic/country.h"

#include <QLocale>

#include <array>

namespace orvella::parties {

namespace {

bool isAsciiLetter(QChar c)
{
    // Plain ASCII ranges rather than QChar::isLetter, which also accepts letters such as "É"; the
    // offset from 'A' in flagEmoji only holds for A to Z.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Territories that carry a two-letter code but are no country of their own: groupings and
// regions kept apart only for other purposes (a reserved code each).
bool isGrouping(const QString& code)
{
    static const std::array<const char*, 9> codes{"AC", "CP", "DG", "EA", "EU", "EZ", "IC", "QO", "TA"};
    for (const char* c : codes) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

} // namespace

QString flagEmoji(const QString& code)
{
    if (code.size() != 2 || !isAsciiLetter(code.at(0)) || !isAsciiLetter(code.at(1)))
        return {};
    QString flag;
    for (const QChar c : code) {
        const char32_t symbol = U'\U0001F1E6' + char32_t(c.toUpper().unicode() - u'A');
        flag += QString::fromUcs4(&symbol, 1);
    }
    return flag;
}

Country Country::make(const QString& name, const QString& code, const QString& unicode)
{
    return Country{name, code, flagEmoji(code), unicode, QString()};
}

QList<Country> Country::builtInCountries()
{
    static const std::array<std::pair<const char*, const char*>, 30> list{{
        {"India", "IN"},          {"United States", "US"}, {"United Kingdom", "GB"}, {"United Arab Emirates", "AE"},
        {"Saudi Arabia", "SA"},   {"Canada", "CA"},        {"Australia", "AU"},      {"Germany", "DE"},
        {"France", "FR"},         {"Singapore", "SG"},     {"Bangladesh", "BD"},     {"Pakistan", "PK"},
        {"Nepal", "NP"},          {"Sri Lanka", "LK"},     {"China", "CN"},          {"Japan", "JP"},
        {"Kuwait", "KW"},         {"Qatar", "QA"},         {"Oman", "OM"},           {"Bahrain", "BH"},
        {"Malaysia", "MY"},       {"Indonesia", "ID"},     {"South Africa", "ZA"},   {"New Zealand", "NZ"},
        {"Brazil", "BR"},         {"Russia", "RU"},        {"Italy", "IT"},          {"Spain", "ES"},
        {"Netherlands", "NL"},    {"Switzerland", "CH"},
    }};
    QList<Country> out;
    out.reserve(qsizetype(list.size()));
    for (const auto& [name, code] : list)
        out.append(make(QString::fromLatin1(name), QString::fromLatin1(code)));
    return out;
}

QList<Country> Country::platformCountries()
{
    QList<Country> out;
    // Value 0 is Qt's "any territory", so the walk starts at 1; LastTerritory is itself a valid
    // entry, hence <=.
    for (int t = 1; t <= int(QLocale::LastTerritory); ++t) {
        const auto territory = QLocale::Territory(t);
        const QString code = QLocale::territoryToCode(territory);
        // The size test drops Qt's numeric area codes, such as "419" for Latin America.
        if (code.size() != 2 || !isAsciiLetter(code.at(0)) || !isAsciiLetter(code.at(1)) || isGrouping(code))
            continue;
        const QString name = QLocale::territoryToString(territory);
        if (name.isEmpty())
            continue;
        out.append(make(name, code, code));
    }
    return out;
}

QList<Country> Country::getAllCountries()
{
    try {
        QList<Country> countries = platformCountries();
        // An empty result does not return here but falls through to the built-in list, as an
        // exception does.
        if (!countries.isEmpty())
            return countries;
    } catch (...) {
        // The built-in list below serves.
    }
    return builtInCountries();
}

QString Country::toString() const
{
    return emoji + u' ' + name;
}

Json Country::toJson() const
{
    Json out = Json::object();
    out["name"] = fromQString(name);
    out["code"] = fromQString(code);
    out["emoji"] = fromQString(emoji);
    out["unicode"] = fromQString(unicode);
    out["image"] = fromQString(image);
    return out;
}

bool operator==(const Country& a, const Country& b)
{
    // Either match is enough, so a platform entry and a built-in one with the same code are equal
    // even where their names are spelt differently.
    return a.code.compare(b.code, Qt::CaseInsensitive) == 0 || a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}

std::optional<Country> findCountry(const QList<Country>& countries, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const Country& country : countries) {
        // Name and code are tested together for each entry, so the order of the list decides
        // between two matches.
        if (country.name.compare(text, Qt::CaseInsensitive) == 0 || country.code.compare(text, Qt::CaseInsensitive) == 0)
            return country;
    }
    return std::nullopt;
}

} // namespace orvella::parties
