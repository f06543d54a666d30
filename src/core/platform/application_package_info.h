#pragma once

#include "core/platform/standard_paths.h"

namespace orvella {

// The application's name and version as the host set them (the project's version otherwise).
class ApplicationPackageInfo final : public PackageInfo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationPackageInfo)
public:
    explicit ApplicationPackageInfo(QObject* parent = nullptr);
    QString appName() const override;
    QString version() const override;
};

} // namespace orvella
