/*
 * Fills in the texts, icons and order for the general photo source sheet, waits for its answer and
 * hands that on in this type's own terms.
 */
#include "core/widgets/photo_sheet.h"

#include "core/widgets/photo_source_sheet.h"
#include "core/widgets/widget_resources.h"
#include "l10n/s.h"

#include <QPointer>

namespace orvella {

QCoro::Task<std::optional<PhotoSheet::Source>> PhotoSheet::choose(QWidget* context, QString title)
{
    if (!context)
        co_return std::nullopt;
    // The reference is used only before the co_await, so nothing depends on it while the sheet is
    // open.
    const S& s = S::of(context);
    PhotoSourceTexts texts;
    texts.title = title;
    texts.camera = s.camera();
    texts.gallery = s.gallery();
    texts.cameraIcon = QIcon(widget_resources::path(QStringLiteral("camera.svg")));
    texts.galleryIcon = QIcon(widget_resources::path(QStringLiteral("gallery.svg")));
    texts.accent = QColor(0x00, 0x77, 0xA3);
    texts.galleryFirst = true;
    const std::optional<PhotoSourceSheet::Source> source = co_await PhotoSourceSheet::choose(context, texts);
    if (!source)
        co_return std::nullopt;
    // Matched by name, as the two enums are separate types and a cast would tie their orders
    // together.
    co_return *source == PhotoSourceSheet::Source::Gallery ? Source::Gallery : Source::Camera;
}

} // namespace orvella
