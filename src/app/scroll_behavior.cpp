#include "app/scroll_behavior.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScroller>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWidget>

namespace orvella::app {

namespace {
constexpr char kApplied[] = "orvellaScrollBehavior";

// Hands a wheel turn over a field to the first widget above it, in the same window, that takes
// it (the page's scroll area).
void passToPage(QWidget* field, const QWheelEvent& wheel)
{
    const QPointF global = wheel.globalPosition();
    for (QWidget* above = field->parentWidget(); above; above = above->parentWidget()) {
        QWheelEvent passed(above->mapFromGlobal(global), global, wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                           wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source());
        passed.setAccepted(false);
        QCoreApplication::sendEvent(above, &passed);
        if (passed.isAccepted() || above->isWindow())
            return;
    }
}
} // namespace

AppGlobalScrollBehavior::AppGlobalScrollBehavior(QObject* parent)
    : QObject(parent)
{
}

bool AppGlobalScrollBehavior::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // The wheel scrolls the page under the pointer: a choice or number field it passes over
        // keeps its value unless the user is working in it.
        auto* field = qobject_cast<QWidget*>(watched);
        if (field && !field->hasFocus() && field->parentWidget()
            && (qobject_cast<QComboBox*>(field) || qobject_cast<QAbstractSpinBox*>(field))) {
            passToPage(field, *static_cast<QWheelEvent*>(event));
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Polish) {
        // Fields take the focus by tab or click, never by the wheel.
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->focusPolicy() == Qt::WheelFocus)
            combo->setFocusPolicy(Qt::StrongFocus);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched); spin && spin->focusPolicy() == Qt::WheelFocus)
            spin->setFocusPolicy(Qt::StrongFocus);
    }
    if (event->type() != QEvent::Polish)
        return false;
    auto* area = qobject_cast<QAbstractScrollArea*>(watched);
    if (!area || area->property(kApplied).toBool())
        return false;
    area->setProperty(kApplied, true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (qobject_cast<QTextEdit*>(area) || qobject_cast<QPlainTextEdit*>(area))
        return false;
    if (auto* view = qobject_cast<QAbstractItemView*>(area)) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties props = QScroller::scroller(area->viewport())->scrollerProperties();
    // A press reaches the list at once; only a drag turns into scrolling.
    props.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(area->viewport())->setScrollerProperties(props);
    return false;
}

} // namespace orvella::app
