#pragma once

#include "core/net/client_session.h"

#include <QList>
#include <QPair>
#include <QStringList>

// A session for the clients alone: a fixed token and permission list, and a record of the
// 401s it was told about.
class StubClientSession final : public orvella::ClientSession
{
public:
    QCoro::Task<QString> authorization() override { co_return QStringLiteral("Bearer ") + token; }
    bool hasPermission(const QString& key) override { return fullAccess || permissions.contains(key); }
    void unauthorized(orvella::UnauthorizedSource source, const QString& sent) override
    {
        unauthorizedCalls.append({ source, sent });
    }

    QString token;
    bool fullAccess = false;
    QStringList permissions;
    QList<QPair<orvella::UnauthorizedSource, QString>> unauthorizedCalls;
};
