/*
 * Supplies the look of the general empty state and leaves the layout to layOutEmptyState, keeping
 * only the caption label it returns.
 */
#include "core/widgets/empty_widget.h"

#include "core/widgets/empty_state_column.h"

namespace orvella {

EmptyWidget::EmptyWidget(const QString& caption, QWidget* parent) : QWidget(parent)
{
    const EmptyStateLook look { .objectName = QStringLiteral("emptyWidget"),
                                .picture = QStringLiteral("empty_placeholder.svg"),
                                .pictureSize = QSize(260, 260),
                                .fixedPicture = false,
                                .captionAlignment = Qt::AlignLeft | Qt::AlignTop,
                                .captionPlacement = Qt::AlignHCenter };
    // The caption goes to a QLabel with its default text format, which detects rich text by
    // itself.
    _caption = layOutEmptyState(*this, look, caption);
}

} // namespace orvella
