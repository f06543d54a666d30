#pragma once

#include "core/ui/loading_overlay.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace orvella::ui {

// Draws a LoadingOverlay over a top-level widget. While busy it covers the whole window,
// dims it, shows a spinner with the status text, and takes every mouse and key event, so
// nothing underneath can be used; a notice alone is a pill near the bottom that lets input
// through. Object names: "loadingOverlayHost", "loadingOverlayStatus", "loadingOverlayNotice".
class LoadingOverlayHost final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingOverlayHost)
public:
    // A child of window, kept over its whole area and above its other children.
    LoadingOverlayHost(LoadingOverlay& overlay, QWidget* window);

    // The host attached to window, or nullptr.
    static LoadingOverlayHost* of(QWidget* window);

    bool blocksInput() const;
    QString statusText() const;
    QString noticeText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void fitToWindow();

    QPointer<LoadingOverlay> m_overlay;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focusBefore;
    QLabel* m_status = nullptr;
    QLabel* m_notice = nullptr;
    QTimer m_spin;
    int m_angle = 0;
};

} // namespace orvella::ui
