/*
 * Draws a LoadingOverlay over a window as a child widget that covers it. Each changed() signal
 * runs sync(), which copies the state into two labels, starts or stops the spinner timer, and
 * shows or hides the host. While busy, the host dims the window, takes the focus and swallows
 * input; a notice alone lets the mouse through. An event filter on the window keeps the host
 * fitted and on top.
 */
#include "core/ui/loading_overlay_host.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace orvella::ui {

namespace {

// Side of the square behind the spinner; fitToWindow() and paintEvent() must agree on it, since
// the status label is placed from it.
constexpr int kBoxSize = 120;

QString noticeStyle(LoadingOverlay::NoticeKind kind)
{
    QString accent;
    switch (kind) {
    case LoadingOverlay::NoticeKind::Success:
        accent = QStringLiteral("#4ADE80");
        break;
    case LoadingOverlay::NoticeKind::Error:
        accent = QStringLiteral("#FF6B6B");
        break;
    case LoadingOverlay::NoticeKind::Info:
        accent = QStringLiteral("#7DD3FC");
        break;
    case LoadingOverlay::NoticeKind::Toast:
        accent = QStringLiteral("#E2E8F0");
        break;
    }
    return QStringLiteral("QLabel { background-color: rgba(0, 0, 0, 204); color: white;"
                          " border-left: 4px solid %1; border-radius: 10px; padding: 10px 16px;"
                          " font-size: 14px; font-weight: 500; }")
        .arg(accent);
}

} // namespace

LoadingOverlayHost::LoadingOverlayHost(LoadingOverlay& overlay, QWidget* window)
    : QWidget(window)
    , m_overlay(&overlay)
    , m_window(window)
{
    setObjectName(QStringLiteral("loadingOverlayHost"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Lets sync() give the host the keyboard focus, so that key presses reach event() while busy.
    setFocusPolicy(Qt::StrongFocus);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("loadingOverlayStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 14px; background: transparent; }"));

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("loadingOverlayNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);

    m_spin.setInterval(16);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        // 8 degrees every 16 ms make a full turn in 45 steps, about 720 ms.
        m_angle = (m_angle + 8) % 360;
        update();
    });
    connect(&overlay, &LoadingOverlay::changed, this, &LoadingOverlayHost::sync);
    window->installEventFilter(this);
    fitToWindow();
    // Picks up an overlay that was already showing something before the host was connected.
    sync();
}

LoadingOverlayHost* LoadingOverlayHost::of(QWidget* window)
{
    // Only direct children are searched, so a host on a nested widget is not taken for this
    // window's own.
    return window ? window->findChild<LoadingOverlayHost*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool LoadingOverlayHost::blocksInput() const
{
    return isVisible() && m_overlay && m_overlay->isBusy();
}

QString LoadingOverlayHost::statusText() const
{
    // isVisibleTo() asks whether the label would show if the host did, so the text can be read
    // even while the window is hidden.
    return m_status->isVisibleTo(this) ? m_status->text() : QString();
}

QString LoadingOverlayHost::noticeText() const
{
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

void LoadingOverlayHost::fitToWindow()
{
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    const QRect area = rect();
    // In an 800 x 600 window the status label is 260 wide at (270, 344), overlapping the lower 16
    // pixels of the spinner's square.
    const int statusWidth = std::min(area.width() - 40, 260);
    m_status->setGeometry((area.width() - statusWidth) / 2, area.height() / 2 + kBoxSize / 2 - 16,
                          statusWidth, 40);
    const int noticeWidth = std::min(area.width() - 40, 420);
    // The width is fixed first, so that adjustSize() finds the height the wrapped text needs; the
    // move below depends on that height. The floor of 80 covers very narrow windows.
    m_notice->setFixedWidth(std::max(noticeWidth, 80));
    m_notice->adjustSize();
    m_notice->move((area.width() - m_notice->width()) / 2, area.height() - m_notice->height() - 64);
}

void LoadingOverlayHost::sync()
{
    if (!m_overlay) {
        hide();
        return;
    }
    const bool busy = m_overlay->isBusy();
    const auto notice = m_overlay->notice();

    m_status->setText(m_overlay->status());
    m_status->setVisible(busy && !m_overlay->status().isEmpty());
    if (notice) {
        m_notice->setText(notice->text);
        m_notice->setStyleSheet(noticeStyle(notice->kind));
        m_notice->setProperty("kind", QVariant::fromValue(notice->kind));
    }
    m_notice->setVisible(notice.has_value());
    // Without the busy state, clicks pass through to the window below, even where a notice is
    // drawn.
    setAttribute(Qt::WA_TransparentForMouseEvents, !busy);

    if (busy) {
        m_spin.start();
    } else {
        m_spin.stop();
    }
    const bool visible = m_overlay->isVisible();
    if (visible) {
        // Runs after the texts and style are set, because the notice's height depends on them.
        fitToWindow();
        show();
        raise();
        // Several changes can arrive while busy; the check keeps the host from recording itself as
        // the widget that had the focus before.
        if (busy && QApplication::focusWidget() != this) {
            m_focusBefore = QApplication::focusWidget();
            setFocus(Qt::OtherFocusReason);
        }
    } else {
        hide();
    }
    if (!busy && hasFocus()) {
        if (m_focusBefore)
            m_focusBefore->setFocus(Qt::OtherFocusReason);
        else
            clearFocus();
    }
    update();
}

// Only watches, and passes the window's events on. The raise for a new child waits for the event
// loop, as ChildAdded can arrive before that child is fully constructed.
bool LoadingOverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Resize)
            fitToWindow();
        else if (event->type() == QEvent::ChildAdded && isVisible())
            QTimer::singleShot(0, this, [this] { raise(); });
    }
    return QWidget::eventFilter(watched, event);
}

bool LoadingOverlayHost::event(QEvent* event)
{
    if (m_overlay && m_overlay->isBusy()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        // Accepting this keeps a key from triggering a shortcut; it then comes as a key press,
        // which is swallowed too.
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void LoadingOverlayHost::paintEvent(QPaintEvent*)
{
    // A notice needs no painting here, as its label draws itself.
    if (!m_overlay || !m_overlay->isBusy())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 60));
    const QRectF spinner(width() / 2.0 - kBoxSize / 2.0, height() / 2.0 - kBoxSize / 2.0, kBoxSize, kBoxSize);
    QRectF box = spinner;
    // The box grows to take in the status label with 12 pixels at the sides and below: in an 800 x
    // 600 window, from 120 x 120 to 284 x 156.
    if (m_status->isVisibleTo(this))
        box = box.united(QRectF(m_status->geometry()).adjusted(-12, 0, 12, 12));
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    painter.fillPath(path, QColor(0, 0, 0, 204));
    QPen pen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Taking 36 off each side of 120 leaves a ring 48 across.
    const QRectF ring = spinner.adjusted(36, 36, -36, -36);
    // Angles are in sixteenths of a degree and grow counter-clockwise, so the minus sign turns the
    // ring clockwise; the 270 degree span leaves a quarter open.
    painter.drawArc(ring, -m_angle * 16, 270 * 16);
}

} // namespace orvella::ui
