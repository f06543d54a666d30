#pragma once

#include "core/state/async_value.h"
#include "core/state/provider_container.h"
#include "core/state/watch_handle.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QAbstractScrollArea;
class QLabel;
class QStackedLayout;
class QStackedWidget;
class QWidget;

namespace orvella {

class RetryPanel;

// The frame of a list page (the cash book, the bank accounts and an account's history, the
// cheques, the parties, the purchases, the dues). The screen builds its rows and pages as it
// draws them and hands the frame the stack its states stand in; the frame holds what every list
// does with its reads:
//
//   m_frame = new ListPageFrame(m_container, this, m_stack, [this] { sync(); });
//   m_status = m_frame->addMessagePage(QStringLiteral("bankStatus"));   // "Loading…"
//   ... the screen's own pages ...
//   m_frame->addErrorPage(QStringLiteral("bankListError"));            // the error with Retry
//   m_frame->setRefresh([this] { m_container.invalidate(bankListProvider); });
//   m_frame->pullOn(m_view);                                          // the wheel, F5, Ctrl+R
//   m_frame->watch(bankListProvider);                                 // sync() on a change
//
//   void sync() {
//       const auto state = m_container.read(bankListProvider);
//       if (!m_frame->showRead(state, QStringLiteral("Failed to load bank accounts: ")))
//           return;                                                  // the error, or loading
//       ... fill the rows, show the page with them ...
//   }
//
// - A read that fails is never shown as current: showRead() puts the error page (its text and
//   Retry) in place of the rows, also when a value read before is at hand; that value stays only
//   while a read again runs. A read that has nothing yet shows loading, never a page of the
//   screen's own (not "no data").
// - One refresh: Retry, the pull (the wheel at the top of the rows) with F5 and Ctrl+R, or F5
//   alone on a page without a pull, run the screen's refresh, at most once within its hold;
//   Retry may read again something else instead (setRetry: whichever read failed).
// - The watches: a change of any provider the page shows runs the screen's show function, while
//   the page lives.
class ListPageFrame final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListPageFrame)
public:
    // page: the screen (where the refresh keys work, the context of the watches); states: the
    // stack of its states; show: what the screen does on every change of what it watches.
    ListPageFrame(state::ProviderContainer& container, QWidget* page, QStackedLayout* states,
                  std::function<void()> show);
    ListPageFrame(state::ProviderContainer& container, QWidget* page, QStackedWidget* states,
                  std::function<void()> show);
    ~ListPageFrame() override;

    // The plain loading page, added to the stack: a centred plain-text label named name that
    // reads "Loading…" while a read runs, and the screen's own messages (showMessage).
    QLabel* addMessagePage(const QString& name);
    // A message label of the screen's own, in the stack, as the loading page.
    void setMessagePage(QLabel* label);
    // The plain error page, added to the stack: a RetryPanel page named name.
    RetryPanel* addErrorPage(const QString& name);
    // A loading page of the screen's own, in the stack.
    void setLoadingPage(QWidget* page);
    // An error page of the screen's own, in the stack: its Retry and, where it says why, the
    // label of the reason.
    void setErrorPage(RetryPanel* panel);
    void setErrorPage(QWidget* page, QAbstractButton* retry, QLabel* text = nullptr);
    // Runs whenever the error page takes the rows' place.
    void setOnFailure(std::function<void()> onFailure) { m_onFailure = std::move(onFailure); }

    // Watches provider: each of its changes runs the screen's show function.
    template<typename Provider>
    void watch(const Provider& provider)
    {
        m_watches.push_back(m_container.watch(provider, m_page, [this] {
            if (m_show)
                m_show();
        }));
    }

    // Shows the error (errorPrefix and the read's message) or loading for value; true when its
    // value is at hand, for the screen to show.
    template<typename T>
    bool showRead(const state::AsyncValue<T>& value, const QString& errorPrefix = {})
    {
        return showRead(value, [&errorPrefix](const std::exception_ptr&, const QString& message) {
            return errorPrefix + message;
        });
    }
    // The same, with the error's text made by describe(exception, message).
    template<typename T, typename Describe>
        requires std::is_invocable_r_v<QString, Describe&, const std::exception_ptr&, const QString&>
    bool showRead(const state::AsyncValue<T>& value, Describe describe)
    {
        if (value.hasError()) {
            showError(describe(value.exception(), value.errorMessage()));
            return false;
        }
        if (!value.hasValue()) {
            showLoading();
            return false;
        }
        return true;
    }
    void showLoading();
    void showError(const QString& text);
    // The message page with text (an empty list, a search without a match).
    void showMessage(const QString& text);
    void showPage(QWidget* page);
    void showPage(int index);

    // What Retry, the pull and F5 do; nothing within hold after the last time.
    void setRefresh(std::function<void()> refresh, std::chrono::milliseconds hold = {});
    // What Retry does in place of the refresh.
    void setRetry(std::function<void()> retry) { m_retry = std::move(retry); }
    // The pull on area (the wheel at its top), with F5 and Ctrl+R anywhere on the page.
    void pullOn(QAbstractScrollArea* area);
    // F5 anywhere on the page, for a page without a pull.
    void refreshOnKey();

    void refresh();
    void retry();
    // Within the hold of the last refresh.
    bool isRefreshing() const { return m_refreshing; }

private:
    state::ProviderContainer& m_container;
    QWidget* m_page;
    QStackedLayout* m_states;
    std::function<void()> m_show;
    std::function<void()> m_onFailure;
    std::function<void()> m_refresh;
    std::function<void()> m_retry;
    std::chrono::milliseconds m_hold{};
    bool m_refreshing = false;
    QWidget* m_loading = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_error = nullptr;
    RetryPanel* m_errorPanel = nullptr;
    QLabel* m_errorText = nullptr;
    std::vector<state::WatchHandle> m_watches;
};

} // namespace orvella
