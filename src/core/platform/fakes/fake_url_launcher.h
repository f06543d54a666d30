#pragma once

#include "core/platform/url_launcher.h"

#include <QList>

namespace orvella::fakes {

// Records every URL it is asked to open and answers with `result`.
class FakeUrlLauncher final : public UrlLauncher
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeUrlLauncher)
public:
    using UrlLauncher::UrlLauncher;
    bool launch(const QUrl& url) override;

    QList<QUrl> launched;
    bool result = true;
};

} // namespace orvella::fakes
