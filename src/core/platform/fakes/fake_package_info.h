/*
 * Answers the application name and version from two public fields, so a test changes an answer by
 * assigning to its field.
 */
#pragma once

#include "core/platform/standard_paths.h"

namespace orvella::fakes {

class FakePackageInfo final : public PackageInfo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakePackageInfo)
public:
    using PackageInfo::PackageInfo;
    QString appName() const override { return name; }
    QString version() const override { return versionText; }

    QString name = QStringLiteral("Orvella");
    QString versionText = QStringLiteral("1.0.0");
};

} // namespace orvella::fakes
