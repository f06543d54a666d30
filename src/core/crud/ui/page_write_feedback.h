#pragma once

#include "core/crud/write_feedback.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace orvella::crud {

// WriteFeedback bound to a page: snack bars in the page's window, the global loading overlay
// through overlay (may be null), and closePage() popping the page from its navigator while it
// is the navigator's top page. Once the page is gone, snack bars and closing do nothing.
// A write that may have been recorded leaves its sentence on the page (UnconfirmedNotice),
// and the next write from the page asks before it is sent again.
class PageWriteFeedback final : public WriteFeedback {
public:
    PageWriteFeedback(QWidget* page, LoadingOverlayPort* overlay);

    static std::shared_ptr<PageWriteFeedback> make(QWidget* page, LoadingOverlayPort* overlay);

    void showBusy(const QString& status) override;
    void dismissBusy() override;
    void showOverlayNotice(bool success, const QString& text) override;
    bool isBusy() const override;
    void showSnackBar(const QString& text, Tone tone) override;
    void closePage() override;
    QCoro::Task<bool> beginWrite(QString question) override;
    bool showUnconfirmed(const QString& text) override;

private:
    QPointer<QWidget> m_page;
    LoadingOverlayPort* m_overlay;
    std::weak_ptr<const bool> m_overlayAlive;
};

} // namespace orvella::crud
