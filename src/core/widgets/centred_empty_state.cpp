#include "core/widgets/centred_empty_state.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/svg_picture.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_resources.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

CentredEmptyState::CentredEmptyState(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyWidgetUpdated"));
    auto* column = ui::column(this, {0, 0, 0, 0}, 0);
    column->addStretch(1);
    auto* picture = new SvgPicture(widget_resources::path(QStringLiteral("empty_image.svg")),
                                   QSize(319, 250), this);
    picture->setFixedSize(319, 250);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    _caption = new QLabel(caption, this);
    _caption->setObjectName(QStringLiteral("emptyCaption"));
    _caption->setWordWrap(true);
    _caption->setAlignment(Qt::AlignCenter);
    _caption->setFont(wc::font(20, 500));
    _caption->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kOnSurface.name()));
    column->addWidget(_caption);
    column->addStretch(1);
}

} // namespace orvella
