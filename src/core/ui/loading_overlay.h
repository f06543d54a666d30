#pragma once

#include "core/runtime/core_fwd.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace orvella::ui {

// The global loading overlay's state: a busy indicator with an optional status text, and
// short notices (success, error, information, plain toast) that go by themselves after
// kNoticeDuration. A notice takes the busy indicator's place. What is shown is readable here;
// LoadingOverlayHost draws it over a window.
class LoadingOverlay final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingOverlay)
public:
    enum class NoticeKind { Success, Error, Info, Toast };
    Q_ENUM(NoticeKind)
    struct Notice
    {
        NoticeKind kind;
        QString text;
    };

    static constexpr std::chrono::milliseconds kNoticeDuration{2000};

    // clock: times the notices (nullptr: the system clock).
    explicit LoadingOverlay(Clock* clock = nullptr, QObject* parent = nullptr);
    ~LoadingOverlay() override;

    // Shows the busy indicator; status may be empty. Replaces a notice.
    void show(const QString& status = {});
    void showSuccess(const QString& text);
    void showError(const QString& text);
    void showInfo(const QString& text);
    void showToast(const QString& text);
    // Hides the busy indicator and any notice.
    void dismiss();

    bool isBusy() const { return m_busy; }
    QString status() const { return m_status; }
    std::optional<Notice> notice() const { return m_notice; }
    bool isVisible() const { return m_busy || m_notice.has_value(); }

Q_SIGNALS:
    void changed();

private:
    void showNotice(NoticeKind kind, const QString& text);

    std::unique_ptr<Clock> m_ownClock;
    QPointer<Clock> m_clock;
    ClockTimer* m_noticeTimer = nullptr;
    bool m_busy = false;
    QString m_status;
    std::optional<Notice> m_notice;
};

} // namespace orvella::ui
