#pragma once

#include "core/crud/ui/page_write_feedback.h"

#include <functional>
#include <memory>

namespace orvella::cash_bank::ui {

// The write feedback of a page whose write, once done, closes something of its own in place of
// the page (a question over the list, a form that pops with a result): everything else goes to
// the page's feedback.
class ClosingFeedback final : public crud::WriteFeedback {
public:
    ClosingFeedback(std::shared_ptr<crud::PageWriteFeedback> page, std::function<void()> close);

    void showBusy(const QString& status) override;
    void dismissBusy() override;
    void showOverlayNotice(bool success, const QString& text) override;
    void showSnackBar(const QString& text, Tone tone) override;
    QCoro::Task<bool> beginWrite(QString question) override;
    bool showUnconfirmed(const QString& text) override;
    void closePage() override;

private:
    std::shared_ptr<crud::PageWriteFeedback> m_page;
    std::function<void()> m_close;
};

} // namespace orvella::cash_bank::ui
