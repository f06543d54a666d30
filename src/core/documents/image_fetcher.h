#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace orvella {

// The two ways a logo is fetched from the server; the network layer provides them.
class ImageFetcher
{
public:
    virtual ~ImageFetcher() = default;
    // A plain GET without headers; throws (std::exception) on a status outside 200-299 or a
    // transport failure.
    virtual QCoro::Task<QByteArray> plainGet(QString url) = 0;
    // A GET through the read client (session token, its usual handling of 401); gives the
    // body whatever the status; throws on a transport failure.
    virtual QCoro::Task<QByteArray> readClientGet(QString url) = 0;
};

} // namespace orvella
