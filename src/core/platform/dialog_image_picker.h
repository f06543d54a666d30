#pragma once

#include "core/platform/file_picker.h"

namespace orvella {

// QFileDialog for a PNG, JPEG, GIF, BMP or WebP picture.
class DialogImagePicker final : public ImagePicker
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogImagePicker)
public:
    explicit DialogImagePicker(QObject* parent = nullptr);
    QCoro::Task<std::optional<QString>> pickImage() override;
};

} // namespace orvella
