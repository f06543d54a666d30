/*
 * Sits between a write and its page: calls go on to the shared page feedback, but closePage() runs
 * the given callback, so the page's own closing is never called from here. The page must not be
 * null, as no method tests it.
 */
#include "cash_bank/ui/closing_feedback.h"

namespace orvella::cash_bank::ui {

ClosingFeedback::ClosingFeedback(std::shared_ptr<crud::PageWriteFeedback> page, std::function<void()> close)
    : m_page(std::move(page))
    , m_close(std::move(close))
{
}

void ClosingFeedback::showBusy(const QString& status)
{
    m_page->showBusy(status);
}

void ClosingFeedback::dismissBusy()
{
    m_page->dismissBusy();
}

void ClosingFeedback::showOverlayNotice(bool success, const QString& text)
{
    m_page->showOverlayNotice(success, text);
}

void ClosingFeedback::showSnackBar(const QString& text, Tone tone)
{
    m_page->showSnackBar(text, tone);
}

QCoro::Task<bool> ClosingFeedback::beginWrite(QString question)
{
    return m_page->beginWrite(std::move(question));
}

bool ClosingFeedback::showUnconfirmed(const QString& text)
{
    return m_page->showUnconfirmed(text);
}

void ClosingFeedback::closePage()
{
    // An empty callback is allowed and closes nothing.
    if (m_close)
        m_close();
}

} // namespace orvella::cash_bank::ui
