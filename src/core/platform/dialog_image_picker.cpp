/*
 * Picks a picture with the shared file dialog and a fixed filter, so a cancelled dialog gives no
 * value.
 */
#include "core/platform/dialog_image_picker.h"

#include "core/platform/dialog_file_picker.h"

namespace orvella {

DialogImagePicker::DialogImagePicker(QObject* parent)
    : ImagePicker(parent)
{
}

QCoro::Task<std::optional<QString>> DialogImagePicker::pickImage()
{
    co_return co_await pickWithDialog(
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
}

} // namespace orvella
