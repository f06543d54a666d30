/*
 * Notes the requested extensions, then completes with the preset answer without waiting.
 */
#include "core/platform/fakes/fake_file_picker.h"

namespace orvella::fakes {

QCoro::Task<std::optional<QString>> FakeFilePicker::pickFile(QStringList extensions)
{
    requests.append(extensions);
    co_return answer;
}

} // namespace orvella::fakes
