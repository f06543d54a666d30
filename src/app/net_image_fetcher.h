#pragma once

#include "core/documents/image_fetcher.h"
#include "core/runtime/core_fwd.h"

namespace orvella::app {

// Fetches document pictures: plainly (no token), or through the read client.
class NetImageFetcher final : public ImageFetcher
{
public:
    explicit NetImageFetcher(ClientSession& session)
        : m_session(session)
    {
    }
    QCoro::Task<QByteArray> plainGet(QString url) override;
    QCoro::Task<QByteArray> readClientGet(QString url) override;

private:
    ClientSession& m_session;
};

} // namespace orvella::app
