/*
 * Records the arguments of each share before answering, so a share that is set to fail is recorded
 * as well.
 */
#include "core/platform/fakes/fake_share_service.h"

namespace orvella::fakes {

ShareOutcome FakeShareService::shareFile(const QString& path, const QString& mimeType, const QString& subject)
{
    files.append({path, mimeType, subject});
    return outcome;
}

bool FakeShareService::shareText(const QString& text, const QString& subject)
{
    texts.append({text, subject});
    return textResult;
}

} // namespace orvella::fakes
