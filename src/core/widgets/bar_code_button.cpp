/*
 * Shows the barcode picture as a button: a left click released over it, Space or Return emits
 * clicked(), and the caller does the rest.
 */
#include "core/widgets/bar_code_button.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/widget_resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace orvella {

BarCodeButton::BarCodeButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barCodeButton"));
    setFixedSize(100, 48);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Scan Barcode"));
    auto* layout = ui::column(this, {5, 5, 5, 5});
    auto* picture = new QSvgWidget(widget_resources::path(QStringLiteral("barcode.svg")), this);
    // The 5 pixel margins leave 90 x 38 for the picture, which keeps its proportions in that
    // space.
    picture->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    // Lets presses and releases over the picture reach the button itself.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(picture);
}

void BarCodeButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the button before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void BarCodeButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orvella
