/*
 * Keeps preferences as variants in one map, where the setter used decides the stored type and a
 * getter answers only for its own type. Setters and remove() raise one shared counter, even when
 * the map ends up unchanged.
 */
#include "core/platform/fakes/fake_preferences.h"

namespace orvella::fakes {

std::optional<QString> FakePreferences::string(const QString& key) const
{
    const auto it = values.constFind(key);
    // The type is checked because QVariant converts: a stored true would otherwise read as the
    // string "true".
    if (it == values.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<bool> FakePreferences::boolean(const QString& key) const
{
    const auto it = values.constFind(key);
    if (it == values.constEnd() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

void FakePreferences::setString(const QString& key, const QString& value)
{
    ++writeCount;
    values.insert(key, value);
}

void FakePreferences::setBool(const QString& key, bool value)
{
    ++writeCount;
    values.insert(key, value);
}

void FakePreferences::remove(const QString& key)
{
    ++writeCount;
    values.remove(key);
}

bool FakePreferences::contains(const QString& key) const
{
    return values.contains(key);
}

} // namespace orvella::fakes
