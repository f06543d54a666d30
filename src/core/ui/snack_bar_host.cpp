/*
 * Shows one snack bar at a time near the bottom of a window. Both show overloads go through
 * present, which sends the old pill away with leave, builds and places a new one, and starts the
 * timer if there is a duration. The timer, the close button, dismiss and triggerAction all end a
 * bar through dismissCurrent. m_current, m_action and m_widget belong to the bar on show, while
 * m_shown rises with each bar and serves as its serial.
 */
#include "core/ui/snack_bar_host.h"

#include "core/platform/clock.h"
#include "core/platform/system_clock.h"
#include "core/ui/layout_kit.h"
#include "core/ui/line_icon_painter.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace orvella::ui {

namespace {

// The pill: a gradient from 0xFF3A5463 (top left) to 0xFF243642 (bottom right), radius 24.
class SnackBarPill final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor::fromRgba(0xFF3A5463));
        gradient.setColorAt(1, QColor::fromRgba(0xFF243642));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(rect(), 24, 24);
    }
};

// A tick or an exclamation mark in a ring, 18 pixels square.
QPixmap iconFor(bool success)
{
    const QColor color = success ? QColor::fromRgba(0xFF4ADE80) : QColor::fromRgba(0xFFFF6B6B);
    return paintLineIcon(18, 2, 18, lineIconPen(color, 1.6), GridFit::PlacePoints, [success](LineIconPainter& icon) {
        icon.ellipse(1.5, 1.5, 15, 15);
        if (success) {
            icon.polyline({{5.5, 9.2}, {8, 11.6}, {12.6, 6.6}});
        } else {
            icon.line({9, 5}, {9, 10.2});
            icon.point({9, 13});
        }
    });
}

} // namespace

SnackBarHost::SnackBarHost(QWidget* window, Clock* clock)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("snackBarHost"));
    // Without a clock from the caller the host owns a SystemClock; a clock passed in is only used
    // here, not owned.
    if (!clock) {
        m_ownClock = std::make_unique<SystemClock>();
        clock = m_ownClock.get();
    }
    m_timer = clock->createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &SnackBarHost::dismissCurrent);
    window->installEventFilter(this);
}

SnackBarHost::~SnackBarHost()
{
    // Deleted before the members are destroyed, so the timer does not outlive m_ownClock when that
    // is the clock that made it.
    delete m_timer;
    m_timer = nullptr;
}

SnackBarHost* SnackBarHost::of(const QWidget* widget)
{
    // Climbs from the widget itself through its parents, so the nearest host wins.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = w->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

QWidget* SnackBarHost::build(bool success, const QString& message, const QString& actionLabel, bool closable)
{
    auto* pill = new SnackBarPill(m_window);
    pill->setObjectName(QStringLiteral("snackBar"));
    pill->setProperty("success", success);
    pill->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = ui::row(pill, {18, 10, 18, 10}, 8);
    auto* icon = new QLabel(pill);
    icon->setObjectName(QStringLiteral("snackBarIcon"));
    icon->setPixmap(iconFor(success));
    icon->setFixedSize(18, 18);
    auto* text = new QLabel(message, pill);
    text->setObjectName(QStringLiteral("snackBarMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 14px; font-weight: 600; background: transparent; }"));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    layout->addWidget(text, 1);
    // present passes an empty label when the action has nothing to run, so a button is built only
    // if it can do something.
    if (!actionLabel.isEmpty()) {
        auto* action = new QPushButton(actionLabel, pill);
        action->setObjectName(QStringLiteral("snackBarAction"));
        action->setCursor(Qt::PointingHandCursor);
        action->setStyleSheet(QStringLiteral(
            "QPushButton { color: #FCD34D; background: transparent; border: none; font-size: 14px;"
            " font-weight: 700; padding: 2px 6px; }"
            "QPushButton:hover, QPushButton:focus { background: rgba(255,255,255,0.12); border-radius: 8px; }"));
        connect(action, &QPushButton::clicked, this, &SnackBarHost::triggerAction);
        layout->addWidget(action, 0, Qt::AlignVCenter);
    }
    // A bar without a duration is the closable one: no timer would end it, so the user needs the
    // button.
    if (closable) {
        auto* close = new QToolButton(pill);
        close->setObjectName(QStringLiteral("snackBarClose"));
        close->setText(QStringLiteral("\u2715"));
        close->setToolTip(QStringLiteral("Dismiss"));
        close->setCursor(Qt::PointingHandCursor);
        close->setAutoRaise(true);
        close->setStyleSheet(QStringLiteral(
            "QToolButton { color: white; background: transparent; border: none; font-size: 13px; }"));
        connect(close, &QToolButton::clicked, this, &SnackBarHost::dismissCurrent);
        layout->addWidget(close, 0, Qt::AlignVCenter);
    }
    auto* shadow = new QGraphicsDropShadowEffect(pill);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(10);
    pill->setGraphicsEffect(shadow);
    return pill;
}

void SnackBarHost::place()
{
    if (!m_window || !m_widget)
        return;
    // A 400 pixel window gives a limit of 368 and a 1000 pixel one gives 560; a 100 pixel window
    // still gives 120, wider than the window.
    const int maxWidth = std::max(120, std::min(m_window->width() - 32, 560));
    m_widget->setMaximumWidth(maxWidth);
    m_widget->adjustSize();
    const QSize size = m_widget->sizeHint().boundedTo(QSize(maxWidth, m_window->height()));
    m_widget->resize(size);
    // Centred, with 24 pixels below: a pill 44 high in a window 600 high gets y = 532.
    m_widget->move((m_window->width() - size.width()) / 2, m_window->height() - size.height() - 24);
    m_widget->raise();
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    // No layout holds the pill, so each resize of the window must place it again.
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void SnackBarHost::leave(QWidget* widget)
{
    // There is no pill before the first bar or after a dismissal.
    if (!widget)
        return;
    // Renamed so that a search for "snackBar" finds the new pill while this one fades.
    widget->setObjectName(QStringLiteral("snackBarLeaving"));
    // The buttons of a fading pill still lead to this host, so a mouse click on them would act on
    // the bar that replaced it.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The drop shadow gives way to a short fade; the widget goes when it ends.
    auto* fade = new QGraphicsOpacityEffect(widget);
    // A widget has one graphics effect at a time; setting this one deletes the shadow.
    widget->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", widget);
    animation->setDuration(150);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, widget, &QObject::deleteLater);
    animation->start();
}

void SnackBarHost::show(bool success, const QString& message)
{
    present(success, message, {}, kDuration);
}

int SnackBarHost::show(bool success, const QString& message, Action action,
                       std::optional<std::chrono::milliseconds> duration)
{
    return present(success, message, std::move(action), duration);
}

int SnackBarHost::present(bool success, const QString& message, Action action,
                          std::optional<std::chrono::milliseconds> duration)
{
    // With the window gone nothing is shown, and 0 is returned in place of a serial.
    if (!m_window)
        return 0;
    // Must come before build, whose result overwrites the pointer to the old pill.
    leave(m_widget);
    // Otherwise the old bar's timeout could dismiss a new bar that has no duration.
    m_timer->stop();
    const QString label = action.run ? action.label : QString();
    m_widget = build(success, message, label, !duration.has_value());
    m_current = SnackBar{success, message, label};
    // Label and callback are kept or dropped together: a callback without a label has no button to
    // start it.
    m_action = label.isEmpty() ? std::function<void()>() : std::move(action.run);
    ++m_shown;
    // Placed before it is shown, so the pill does not first appear in the window's corner.
    place();
    m_widget->show();
    if (duration)
        m_timer->start(*duration);
    Q_EMIT changed();
    return m_shown;
}

void SnackBarHost::dismissCurrent()
{
    m_timer->stop();
    m_action = {};
    // With no bar on show the call ends here, so changed is not emitted for nothing.
    if (!m_current)
        return;
    leave(m_widget);
    m_widget = nullptr;
    m_current.reset();
    Q_EMIT changed();
}

void SnackBarHost::dismiss(int serial)
{
    // If bar 3 has been replaced by bar 4, dismiss(3) leaves bar 4 alone.
    if (m_current && serial == m_shown)
        dismissCurrent();
}

void SnackBarHost::triggerAction()
{
    if (!m_current || !m_action)
        return;
    // The snack bar ends first: the action may show the next one.
    const std::function<void()> action = std::move(m_action);
    dismissCurrent();
    // Runs from the local variable, since dismissCurrent has already cleared m_action.
    action();
}

} // namespace orvella::ui
