/*
 * Describes the look as one set of values and hands it to the shared layOutEmptyState(), which
 * fills this widget; the caption label it returns is kept so that captionLabel() can give it out.
 */
#include "core/widgets/centred_empty_state.h"

#include "core/widgets/empty_state_column.h"

namespace orvella {

CentredEmptyState::CentredEmptyState(const QString& caption, QWidget* parent) : QWidget(parent)
{
    const EmptyStateLook look { .objectName = QStringLiteral("emptyWidgetUpdated"),
                                .picture = QStringLiteral("empty_image.svg"),
                                .pictureSize = QSize(319, 250),
                                .fixedPicture = true,
                                .captionAlignment = Qt::AlignCenter,
                                .captionPlacement = {} };
    _caption = layOutEmptyState(*this, look, caption);
}

} // namespace orvella
