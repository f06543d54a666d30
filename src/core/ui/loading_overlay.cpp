/*
 * Holds what the overlay shows: either the busy state with its status text, or one notice. The
 * calls that change it update all the fields first and emit changed() last, so a listener that
 * reads the state back sees a consistent picture. A clock timer clears a notice after
 * kNoticeDuration.
 */
#include "core/ui/loading_overlay.h"

#include "core/platform/clock.h"
#include "core/platform/system_clock.h"

namespace orvella::ui {

LoadingOverlay::LoadingOverlay(Clock* clock, QObject* parent)
    : QObject(parent)
{
    // Only a clock made here is owned.
    if (!clock) {
        m_ownClock = std::make_unique<SystemClock>();
        clock = m_ownClock.get();
    }
    m_clock = clock;
    m_noticeTimer = clock->createTimer(this);
    connect(m_noticeTimer, &ClockTimer::timeout, this, [this] {
        if (!m_notice)
            return;
        m_notice.reset();
        Q_EMIT changed();
    });
}

LoadingOverlay::~LoadingOverlay()
{
    // The timer belongs to this object; it goes before the clock that may own it.
    delete m_noticeTimer;
    m_noticeTimer = nullptr;
}

void LoadingOverlay::show(const QString& status)
{
    // Stopped so that an earlier notice's timer does not run on into the busy state.
    m_noticeTimer->stop();
    m_notice.reset();
    m_busy = true;
    m_status = status;
    Q_EMIT changed();
}

void LoadingOverlay::showSuccess(const QString& text)
{
    showNotice(NoticeKind::Success, text);
}

void LoadingOverlay::showError(const QString& text)
{
    showNotice(NoticeKind::Error, text);
}

void LoadingOverlay::showInfo(const QString& text)
{
    showNotice(NoticeKind::Info, text);
}

void LoadingOverlay::showToast(const QString& text)
{
    showNotice(NoticeKind::Toast, text);
}

void LoadingOverlay::showNotice(NoticeKind kind, const QString& text)
{
    m_busy = false;
    m_status.clear();
    m_notice = Notice{kind, text};
    m_noticeTimer->start(kNoticeDuration);
    Q_EMIT changed();
}

void LoadingOverlay::dismiss()
{
    m_noticeTimer->stop();
    // Read before the fields are cleared, because isVisible() is worked out from them; dismissing
    // when nothing shows emits nothing.
    const bool wasVisible = isVisible();
    m_busy = false;
    m_status.clear();
    m_notice.reset();
    if (wasVisible)
        Q_EMIT changed();
}

} // namespace orvella::ui
