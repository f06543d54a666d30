#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace orvella {

// The persistent key-value preference store (strings and booleans by key).
class Preferences : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<QString> string(const QString& key) const = 0;
    virtual std::optional<bool> boolean(const QString& key) const = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setBool(const QString& key, bool value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual bool contains(const QString& key) const = 0;
};

} // namespace orvella
