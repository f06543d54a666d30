#pragma once

#include "printing/logic/engine/image_downloader.h"

#include <chrono>

class QNetworkAccessManager;

namespace orvella::printing {

// The real downloader over a QNetworkAccessManager (the thread's one, which the caller
// passes in). It sends a bare GET: no "Authorization", no cookies. An answer that does not
// arrive within the time-out ends the download with "The server did not answer in time.".
class NetworkImageDownloader final : public ImageDownloader
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout { 20000 };

    explicit NetworkImageDownloader(QNetworkAccessManager& manager,
                                    std::chrono::milliseconds timeout = kDefaultTimeout);

    QCoro::Task<ImageDownload> get(QUrl url) override;

private:
    QNetworkAccessManager& m_manager;
    std::chrono::milliseconds m_timeout;
};

} // namespace orvella::printing
