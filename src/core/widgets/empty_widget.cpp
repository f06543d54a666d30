#include "core/widgets/empty_widget.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/svg_picture.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_resources.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

EmptyWidget::EmptyWidget(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyWidget"));
    auto* column = ui::column(this, {0, 0, 0, 0}, 0);
    column->addStretch(1);
    auto* picture = new SvgPicture(widget_resources::path(QStringLiteral("empty_placeholder.svg")),
                                   QSize(260, 260), this);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    _caption = new QLabel(caption, this);
    _caption->setObjectName(QStringLiteral("emptyCaption"));
    _caption->setWordWrap(true);
    _caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _caption->setFont(wc::font(20, 500));
    _caption->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kOnSurface.name()));
    column->addWidget(_caption, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace orvella
