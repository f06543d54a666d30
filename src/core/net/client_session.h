#pragma once

#include <QCoroTask>
#include <QString>

namespace orvella {

// Which client met a 401: reads react after the next frame by returning to sign-in, writes
// after the next frame with the expiry notice and sign-out, uploads the same at once.
enum class UnauthorizedSource { Read, Write, Upload };

// What the session clients need of the signed-in session. The session library implements it;
// tests may give their own.
class ClientSession
{
public:
    virtual ~ClientSession() = default;

    // The "Authorization" value: "Bearer " followed by the token ("Bearer " alone without one).
    virtual QCoro::Task<QString> authorization() = 0;

    // Whether the signed-in user may do what key names, at the moment of the call.
    virtual bool hasPermission(const QString& key) = 0;

    // A request carrying authorizationSent was answered 401. The session acts only when that
    // is still the current authorization, so a late answer cannot end a newer session.
    virtual void unauthorized(UnauthorizedSource source, const QString& authorizationSent) = 0;
};

} // namespace orvella
