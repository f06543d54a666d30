#pragma once

#include "core/platform/preferences.h"

#include <QMap>
#include <QVariant>

namespace orvella::fakes {

// Preferences in memory. A value keeps its kind: string() of a boolean entry gives nothing.
class FakePreferences final : public Preferences
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakePreferences)
public:
    using Preferences::Preferences;

    std::optional<QString> string(const QString& key) const override;
    std::optional<bool> boolean(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    void setBool(const QString& key, bool value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;

    QMap<QString, QVariant> values;
    int writeCount = 0;
};

} // namespace orvella::fakes
