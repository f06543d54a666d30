/*
 * Records the URL, then returns the preset result without opening anything.
 */
#include "core/platform/fakes/fake_url_launcher.h"

namespace orvella::fakes {

bool FakeUrlLauncher::launch(const QUrl& url)
{
    launched.append(url);
    return result;
}

} // namespace orvella::fakes
