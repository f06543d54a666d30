#pragma once

#include "core/platform/url_launcher.h"

#include <functional>

namespace orvella {

// Opens web, mail, telephone and message links with the desktop; other schemes are refused.
class DesktopUrlLauncher final : public UrlLauncher
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopUrlLauncher)
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    explicit DesktopUrlLauncher(UrlOpener openUrl = {}, QObject* parent = nullptr);
    bool launch(const QUrl& url) override;

    static bool isAllowed(const QUrl& url);

private:
    UrlOpener m_openUrl;
};

} // namespace orvella
