#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace orvella {

// The failure of a server call: what repositories throw and providers turn into their error
// state. status is the HTTP status, or 0 when no answer came (transport failure, time-out,
// decode failure before any status was known).
class ApiError final : public std::exception
{
public:
    // What went wrong, where callers must tell it apart: a read or a write that got no answer
    // within its bound (status 0). A write that timed out may have reached the server.
    enum class Kind { Failure, ReadTimedOut, WriteTimedOut };

    explicit ApiError(QString message, int status = 0, Kind kind = Kind::Failure);

    const QString& message() const noexcept { return m_message; }
    int status() const noexcept { return m_status; }
    Kind kind() const noexcept { return m_kind; }
    bool isWriteTimeout() const noexcept { return m_kind == Kind::WriteTimedOut; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    int m_status;
    Kind m_kind;
    QByteArray m_what;
};

// What a failed call says: an ApiError's message, else the exception's own text.
QString failureMessage(const std::exception& error);

} // namespace orvella
