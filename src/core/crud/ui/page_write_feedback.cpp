/*
 * Shows the progress and outcome of a page's writes through the loading overlay, a snack bar and a
 * notice on the page. Page and overlay can both go while a write is waiting, so each use goes
 * through a pointer that turns null or a liveness check. beginWrite is awaited before sending, and
 * false means the write must not go out; showUnconfirmed leaves the notice that the next
 * beginWrite asks about.
 */
#include "core/crud/ui/page_write_feedback.h"

#include "core/crud/ui/unconfirmed_notice.h"
#include "core/navigation/leftover_click_guard.h"
#include "core/navigation/navigator.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/confirm_dialog.h"

namespace orvella::crud {

// The liveness token is taken here, so the overlay must still exist at construction.
PageWriteFeedback::PageWriteFeedback(QWidget* page, LoadingOverlayPort* overlay)
    : m_page(page)
    , m_overlay(overlay)
    , m_overlayAlive(overlay ? overlay->liveness() : std::weak_ptr<const bool>())
{
}

// Shared ownership lets a caller keep the object through beginWrite, which reads its members after
// waiting for the user.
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

bool PageWriteFeedback::isBusy() const
{
    auto* overlay = alivePort(m_overlay, m_overlayAlive);
    return overlay && overlay->isBusy();
}

void PageWriteFeedback::showSnackBar(const QString& text, Tone tone)
{
    // Any tone but Error is shown as a success.
    ui::TolvaneCustomSnackBar::show(m_page.data(), tone != Tone::Error, text);
}

void PageWriteFeedback::closePage()
{
    if (!m_page)
        return;
    auto* navigator = navigation::Navigator::of(m_page);
    // Pops only while this page is the current one; otherwise another page would be closed in its
    // place.
    if (navigator && navigator->currentPage() == m_page)
        navigator->pop();
}

QCoro::Task<bool> PageWriteFeedback::beginWrite(QString question)
{
    navigation::LeftoverClickGuard::writeStarted();
    // Held weakly, since the notice can be deleted while the question is open.
    QPointer<UnconfirmedNotice> notice = UnconfirmedNotice::on(m_page.data());
    if (!notice)
        co_return true;
    // With an empty question the notice is dismissed and the write goes on unasked.
    if (!question.isEmpty()) {
        ConfirmQuestion asked;
        asked.name = QStringLiteral("resendWrite");
        asked.title = QStringLiteral("Send Again?");
        asked.text = question;
        asked.cancel = QStringLiteral("Cancel");
        asked.confirm = QStringLiteral("Send Again");
        asked.confirmColor = QColor(0xD9, 0x77, 0x06);
        asked.width = 420;
        // The question takes the busy indicator's place: over it, it could not be answered.
        LoadingOverlayPort* overlay = alivePort(m_overlay, m_overlayAlive);
        const bool wasBusy = overlay && overlay->isBusy();
        if (wasBusy)
            overlay->dismissBusy();
        auto asking = ConfirmDialog::ask(m_page.data(), std::move(asked));
        const bool again = co_await asking;
        // On a refusal, or when the page has gone, the notice is not dismissed and the busy
        // indicator stays closed.
        if (!again || !m_page)
            co_return false;
        if (wasBusy) {
            // The overlay is checked afresh after the wait. Its earlier status text is not known
            // here, so it comes back with an empty one.
            if (auto* still = alivePort(m_overlay, m_overlayAlive))
                still->showBusy(QString());
        }
    }
    // The user has acted on the sentence: this write's own answer tells what happened.
    if (notice)
        notice->dismiss();
    co_return true;
}

bool PageWriteFeedback::showUnconfirmed(const QString& text)
{
    // False tells the caller that no notice was put up, so the text has not been shown.
    return UnconfirmedNotice::show(m_page.data(), text) != nullptr;
}

} // namespace orvella::crud
