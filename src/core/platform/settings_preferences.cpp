/*
 * Implements the preference store on one QSettings object, which is either the native store or an
 * INI file depending on the constructor. Both setters go through store(), which writes and flushes
 * at once; the getters turn a missing key into nullopt, so callers can tell it from an empty text
 * or false.
 */
#include "core/platform/settings_preferences.h"

#include <QLoggingCategory>

namespace orvella {

Q_LOGGING_CATEGORY(lcPreferences, "orvella.preferences")

SettingsPreferences::SettingsPreferences(QObject* parent)
    : Preferences(parent)
    , m_settings(std::make_unique<QSettings>())
{
}

SettingsPreferences::SettingsPreferences(const QString& iniPath, QObject* parent)
    : Preferences(parent)
    , m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

SettingsPreferences::~SettingsPreferences() = default;

std::optional<QString> SettingsPreferences::string(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> SettingsPreferences::boolean(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // A value still held as a boolean needs no parsing.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // INI files give every value back as text.
    const QString text = value.toString().trimmed().toLower();
    // After trimming and lowering, " True " counts as true. Other text, such as "yes" or "1",
    // gives nullopt, although contains() reports the key as present.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void SettingsPreferences::store(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    // A failed write is logged, not thrown, and the setters return nothing, so callers are not
    // told.
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcPreferences) << "preference not saved:" << key;
}

void SettingsPreferences::setString(const QString& key, const QString& value)
{
    store(key, value);
}

void SettingsPreferences::setBool(const QString& key, bool value)
{
    store(key, value);
}

void SettingsPreferences::remove(const QString& key)
{
    // QSettings also removes the settings below the key: removing "a" takes "a/b" with it.
    m_settings->remove(key);
    m_settings->sync();
}

bool SettingsPreferences::contains(const QString& key) const
{
    return m_settings->contains(key);
}

} // namespace orvella
