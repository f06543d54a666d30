/*
 * Fills a widget with a centred column of picture and caption, so that different empty states
 * share one layout and differ only in their EmptyStateLook. The label is returned because the
 * caller may want to reach it later; owner is the parent of both widgets.
 */
#include "core/widgets/empty_state_column.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/svg_picture.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_resources.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

QLabel* layOutEmptyState(QWidget& owner, const EmptyStateLook& look, const QString& caption)
{
    owner.setObjectName(look.objectName);
    auto* column = ui::column(&owner, {0, 0, 0, 0}, 0);
    // This stretch and the equal one at the end share the spare height, which keeps the picture
    // and caption in the middle.
    column->addStretch(1);
    auto* picture = new SvgPicture(widget_resources::path(look.picture), look.pictureSize, &owner);
    if (look.fixedPicture)
        picture->setFixedSize(look.pictureSize);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* label = new QLabel(caption, &owner);
    label->setObjectName(QStringLiteral("emptyCaption"));
    label->setWordWrap(true);
    label->setAlignment(look.captionAlignment);
    label->setFont(wc::font(20, 500));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kOnSurface.name()));
    column->addWidget(label, 0, look.captionPlacement);
    column->addStretch(1);
    return label;
}

} // namespace orvella
