#include "core/platform/fakes/fake_file_opener.h"

namespace orvella::fakes {

FakeFileOpener::FakeFileOpener(QObject* parent)
    : FileOpener(parent)
{
}

bool FakeFileOpener::open(const QString& path)
{
    opened.append(path);
    return result;
}

} // namespace orvella::fakes
