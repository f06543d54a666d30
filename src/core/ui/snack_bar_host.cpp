#include "core/ui/snack_bar_host.h"

#include "core/platform/clock.h"
#include "core/platform/system_clock.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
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

QPixmap iconFor(bool success)
{
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = success ? QColor::fromRgba(0xFF4ADE80) : QColor::fromRgba(0xFFFF6B6B);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    if (success) {
        p.drawPolyline(QPolygonF({QPointF(5.5, 9.2), QPointF(8, 11.6), QPointF(12.6, 6.6)}));
    } else {
        p.drawLine(QPointF(9, 5), QPointF(9, 10.2));
        p.drawPoint(QPointF(9, 13));
    }
    return pixmap;
}

} // namespace

SnackBarHost::SnackBarHost(QWidget* window, Clock* clock)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("snackBarHost"));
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
    delete m_timer;
    m_timer = nullptr;
}

SnackBarHost* SnackBarHost::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = w->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

QWidget* SnackBarHost::build(bool success, const QString& message)
{
    auto* pill = new SnackBarPill(m_window);
    pill->setObjectName(QStringLiteral("snackBar"));
    pill->setProperty("success", success);
    pill->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(pill);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->setSpacing(8);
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
    const int maxWidth = std::max(120, std::min(m_window->width() - 32, 560));
    m_widget->setMaximumWidth(maxWidth);
    m_widget->adjustSize();
    const QSize size = m_widget->sizeHint().boundedTo(QSize(maxWidth, m_window->height()));
    m_widget->resize(size);
    m_widget->move((m_window->width() - size.width()) / 2, m_window->height() - size.height() - 24);
    m_widget->raise();
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void SnackBarHost::leave(QWidget* widget)
{
    if (!widget)
        return;
    widget->setObjectName(QStringLiteral("snackBarLeaving"));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The drop shadow gives way to a short fade; the widget goes when it ends.
    auto* fade = new QGraphicsOpacityEffect(widget);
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
    if (!m_window)
        return;
    leave(m_widget);
    m_widget = build(success, message);
    m_current = SnackBar{success, message};
    ++m_shown;
    place();
    m_widget->show();
    m_timer->start(kDuration);
    Q_EMIT changed();
}

void SnackBarHost::dismissCurrent()
{
    m_timer->stop();
    if (!m_current)
        return;
    leave(m_widget);
    m_widget = nullptr;
    m_current.reset();
    Q_EMIT changed();
}

} // namespace orvella::ui
