#include "core/crud/ui/page_write_feedback.h"

#include "core/navigation/navigator.h"
#include "core/ui/tolvane_custom_snack_bar.h"

namespace orvella::crud {

PageWriteFeedback::PageWriteFeedback(QWidget* page, LoadingOverlayPort* overlay)
    : m_page(page)
    , m_overlay(overlay)
    , m_overlayAlive(overlay ? overlay->liveness() : std::weak_ptr<const bool>())
{
}

std::shared_ptr<PageWriteFeedback> PageWriteFeedback::make(QWidget* page, LoadingOverlayPort* overlay)
{
    return std::make_shared<PageWriteFeedback>(page, overlay);
}

void PageWriteFeedback::showBusy(const QString& status)
{
    if (auto* overlay = alivePort(m_overlay, m_overlayAlive))
        overlay->showBusy(status);
}

void PageWriteFeedback::dismissBusy()
{
    if (auto* overlay = alivePort(m_overlay, m_overlayAlive))
        overlay->dismissBusy();
}

void PageWriteFeedback::showOverlayNotice(bool success, const QString& text)
{
    if (auto* overlay = alivePort(m_overlay, m_overlayAlive))
        overlay->showOverlayNotice(success, text);
}

void PageWriteFeedback::showSnackBar(const QString& text, Tone tone)
{
    ui::TolvaneCustomSnackBar::show(m_page.data(), tone != Tone::Error, text);
}

void PageWriteFeedback::closePage()
{
    if (!m_page)
        return;
    auto* navigator = navigation::Navigator::of(m_page);
    if (navigator && navigator->currentPage() == m_page)
        navigator->pop();
}

} // namespace orvella::crud
