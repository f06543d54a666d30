#pragma once

#include <QObject>
#include <QString>
#include <QCoroTask>

#include <optional>

namespace orvella {

// A per-user store for secrets (the session token).
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The stored value, or nothing when the entry does not exist.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

} // namespace orvella
