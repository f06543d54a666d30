/*
 * Appends each request to a list before returning the preset result, so refused requests are
 * recorded too.
 */
#include "core/platform/fakes/fake_file_opener.h"

namespace orvella::fakes {

bool FakeFileOpener::open(const QString& path)
{
    opened.append(path);
    return result;
}

bool FakeFileOpener::openFolder(const QString& folder)
{
    folders.append(folder);
    return result;
}

} // namespace orvella::fakes
