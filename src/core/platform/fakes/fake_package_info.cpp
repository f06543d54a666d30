/*
 * Passes the parent to the base class; the fields keep their defaults.
 */
#include "core/platform/fakes/fake_package_info.h"

namespace orvella::fakes {

FakePackageInfo::FakePackageInfo(QObject* parent)
    : PackageInfo(parent)
{
}

} // namespace orvella::fakes
