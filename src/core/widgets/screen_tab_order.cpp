#include "core/widgets/screen_tab_order.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QEvent>
#include <QTimer>

#include <QRect>

#include <algorithm>

namespace orvella::ui {

namespace {

// The boxes of widget and of the widgets around it up to region, outermost first.
QList<QRect> placesIn(const QWidget* widget, const QWidget* region)
{
    QList<QRect> places;
    for (const QWidget* w = widget; w && w != region; w = w->parentWidget())
        places.prepend(w->geometry());
    return places;
}

// Reading order: a box wholly above another comes first; of two side by side (their heights
// overlap, as in one row of a form, or two columns) the left one.
bool drawnBefore(const QList<QRect>& a, const QList<QRect>& b)
{
    const qsizetype levels = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < levels; ++i) {
        const QRect& ra = a[i];
        const QRect& rb = b[i];
        if (ra == rb)
            continue;
        if (ra.bottom() < rb.top())
            return true;
        if (rb.bottom() < ra.top())
            return false;
        if (ra.x() != rb.x())
            return ra.x() < rb.x();
        return ra.y() < rb.y();
    }
    return a.size() < b.size();
}

} // namespace

ScreenTabOrder::ScreenTabOrder(QWidget* owner, const QList<QWidget*>& regions)
    : QObject(owner)
{
    for (QWidget* region : regions) {
        if (!region)
            continue;
        m_regions.append(region);
        watch(region);
    }
    schedule();
}

void ScreenTabOrder::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void ScreenTabOrder::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        apply();
    });
}

QList<QWidget*> ScreenTabOrder::chain() const
{
    QList<QWidget*> order;
    for (const QPointer<QWidget>& region : m_regions) {
        if (!region || !region->isVisible())
            continue;
        QList<QWidget*> stops;
        for (QWidget* widget : region->findChildren<QWidget*>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isVisibleTo(region))
                stops.append(widget);
        }
        if (region->focusPolicy() & Qt::TabFocus)
            stops.prepend(region);
        // An insertion sort: reading order is not a strict order for every layout (boxes
        // that overlap), and this keeps the first-made first where it cannot tell.
        QList<QPair<QList<QRect>, QWidget*>> placed;
        for (QWidget* stop : stops) {
            QPair<QList<QRect>, QWidget*> entry { placesIn(stop, region), stop };
            qsizetype at = placed.size();
            while (at > 0 && drawnBefore(entry.first, placed[at - 1].first))
                --at;
            placed.insert(at, std::move(entry));
        }
        for (const auto& entry : placed)
            order.append(entry.second);
    }
    return order;
}

void ScreenTabOrder::apply()
{
    const QList<QWidget*> order = chain();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

bool ScreenTabOrder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watch(child);
        schedule();
        break;
    case QEvent::LayoutRequest:
    case QEvent::Show:
        schedule();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvella::ui
