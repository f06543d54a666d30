/*
 * Reduces the many spellings of a locale name to forms that can be compared. verified() combines
 * the other rules into a list of candidates and leaves the decision to the caller's predicate,
 * while normalizedLanguage() works on its own. Nothing here keeps changing state.
 */
#include "core/l10n/locale_names.h"

namespace orvella::l10n {

namespace {

bool isSeparator(QChar c)
{
    return c == u'-' || c == u'_';
}

// Index of a "-" or "_" in the third or fourth position, or -1.
qsizetype separatorIndex(const QString& name)
{
    if (name.size() > 2 && isSeparator(name.at(2)))
        return 2;
    if (name.size() > 3 && isSeparator(name.at(3)))
        return 3;
    return -1;
}

} // namespace

QString LocaleNames::canonicalized(const QString& name)
{
    // Must precede the length check, which would return "C" unchanged.
    if (name == u"C")
        return QStringLiteral("en_ISO");
    if (name.size() < 5)
        return name;
    const qsizetype sep = separatorIndex(name);
    if (sep < 0)
        return name;
    QString region = name.mid(sep + 1);
    // Longer parts are scripts or compounds and keep their case: "pt-br" gives "pt_BR", "zh-Hant"
    // gives "zh_Hant".
    if (region.size() <= 3)
        region = region.toUpper();
    return name.left(sep) + u'_' + region;
}

QString LocaleNames::languagePart(const QString& name)
{
    const qsizetype sep = separatorIndex(name);
    if (sep >= 0)
        return name.left(sep).toLower();
    if (name.size() == 2 || name.size() == 3)
        return name.toLower();
    return name;
}

QString LocaleNames::alternativeCode(const QString& name)
{
    static const std::pair<const char16_t*, const char16_t*> pairs[]
        = { { u"iw", u"he" }, { u"fil", u"tl" }, { u"in", u"id" }, { u"no", u"nb" } };
    // Whole names are compared in both directions: "he" gives "iw", but "iw_IL" stays as it is.
    for (const auto& [a, b] : pairs) {
        if (name == QStringView(a))
            return QString::fromUtf16(b);
        if (name == QStringView(b))
            return QString::fromUtf16(a);
    }
    return name;
}

std::optional<QString> LocaleNames::verified(
    const QString& name, const std::function<bool(const QString&)>& exists)
{
    const QString canonical = canonicalized(name);
    const QString language = languagePart(name);
    // The order sets the preference, closest form first. For "iw_IL" with only "he" accepted, the
    // fifth candidate, the alternative of the language part, matches.
    for (const QString& candidate : { name, canonical, language, alternativeCode(name),
             alternativeCode(language), alternativeCode(canonical) }) {
        if (exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

QString LocaleNames::normalizedLanguage(const QString& name)
{
    qsizetype end = 0;
    // Stops at an encoding or modifier too: "de_DE.UTF-8" gives "de".
    while (end < name.size() && !isSeparator(name.at(end)) && name.at(end) != u'.' && name.at(end) != u'@')
        ++end;
    const QString language = name.left(end).toLower();
    static const std::pair<const char16_t*, const char16_t*> retired[]
        = { { u"iw", u"he" }, { u"in", u"id" }, { u"ji", u"yi" }, { u"jw", u"jv" }, { u"mo", u"ro" } };
    // Replaces one way only, unlike alternativeCode().
    for (const auto& [old, current] : retired) {
        if (language == QStringView(old))
            return QString::fromUtf16(current);
    }
    return language;
}

} // namespace orvella::l10n
