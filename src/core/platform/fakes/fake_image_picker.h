#pragma once

#include "core/platform/file_picker.h"

namespace orvella::fakes {

// Answers with `answer` (nothing: the user cancelled) and counts the requests.
class FakeImagePicker final : public ImagePicker
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeImagePicker)
public:
    using ImagePicker::ImagePicker;
    QCoro::Task<std::optional<QString>> pickImage() override;

    std::optional<QString> answer;
    int requestCount = 0;
};

} // namespace orvella::fakes
