#pragma once

#include "core/platform/preferences.h"

#include <QSettings>

#include <memory>

namespace orvella {

// Preferences kept by QSettings: the user's native store, or an INI file (tests).
// Every write is flushed at once.
class SettingsPreferences final : public Preferences
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPreferences)
public:
    // The native store under the application's organisation and name.
    explicit SettingsPreferences(QObject* parent = nullptr);
    // An INI file at iniPath.
    explicit SettingsPreferences(const QString& iniPath, QObject* parent = nullptr);
    ~SettingsPreferences() override;

    std::optional<QString> string(const QString& key) const override;
    std::optional<bool> boolean(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    void setBool(const QString& key, bool value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;

    QString fileName() const { return m_settings->fileName(); }

private:
    // Writes one value, flushes the store and logs a write that did not reach it.
    void store(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace orvella
