/*
 * Counts the request, then completes with the preset answer without waiting.
 */
#include "core/platform/fakes/fake_image_picker.h"

namespace orvella::fakes {

QCoro::Task<std::optional<QString>> FakeImagePicker::pickImage()
{
    ++requestCount;
    co_return answer;
}

} // namespace orvella::fakes
