#include "core/widgets/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

namespace orvella {

PullToRefresh::PullToRefresh(QWidget* page, QAbstractScrollArea* area)
    : QObject(page)
    , m_area(area)
{
    area->viewport()->installEventFilter(this);
    for (const QKeySequence& keys : refreshKeys()) {
        // The window's keys while the page is shown: no click into the page is needed first.
        auto* shortcut = new QShortcut(keys, page);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &PullToRefresh::pulled);
    }
}

QList<QKeySequence> PullToRefresh::refreshKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Refresh);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_R)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_R));
    return keys;
}

bool PullToRefresh::atTop() const
{
    return m_area && m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int dy = wheel->angleDelta().y();
        if (!atTop() || dy <= 0) {
            m_wheel = 0;
            break;
        }
        // Only a pull that goes on: a pause of more than a second starts it over.
        if (!m_lastWheel.isValid() || m_lastWheel.elapsed() > 1000)
            m_wheel = 0;
        m_lastWheel.restart();
        m_wheel += dy;
        if (m_wheel >= kWheelPull) {
            m_wheel = 0;
            emit pulled();
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvella
