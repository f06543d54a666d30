/*
 * Awaits the source sheet and then the picker service, checking after each wait that the asking
 * widget still exists.
 */
#include "settings/ui/image_pick.h"

#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/widgets/photo_source_sheet.h"

#include <QPointer>

namespace orvella::settings {

// Taking title by value gives the coroutine its own copy.
QCoro::Task<std::optional<QString>> pickImage(QWidget* context, AppContext& app, QString title)
{
    QPointer<QWidget> self(context);
    QPointer<ImagePicker> picker(app.service<ImagePicker>(QString::fromLatin1(channels::imagePicker)));
    const std::optional<PhotoSourceSheet::Source> source =
        co_await PhotoSourceSheet::choose(context, PhotoSourceTexts::choosePhoto(context, title));
    // The source only separates going on from cancelling; it is not passed to the picker.
    if (!self || !source || !picker)
        co_return std::nullopt;
    std::optional<QString> picked = co_await picker->pickImage();
    if (!self)
        co_return std::nullopt;
    co_return picked;
}

} // namespace orvella::settings
