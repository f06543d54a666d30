#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

namespace orvella::printing {

// What a picture download gives: the HTTP status and the body.
struct ImageDownload
{
    int statusCode = 0;
    QByteArray body;
};

// Fetches receipt pictures (logos) with a plain GET: no session token, no headers of ours.
// Throws ThermerError with the transport's own text when no HTTP answer arrives.
class ImageDownloader
{
public:
    virtual ~ImageDownloader() = default;
    virtual QCoro::Task<ImageDownload> get(QUrl url) = 0;
};

} // namespace orvella::printing
