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
    explicit ApiError(QString message, int status = 0);

    const QString& message() const noexcept { return m_message; }
    int status() const noexcept { return m_status; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    int m_status;
    QByteArray m_what;
};

} // namespace orvella
