/*
 * Switches a list page between its loading, message, error and content pages, and leads its
 * refresh triggers into one function. The add and set functions register pages of the stack, and
 * the show functions later pick among them, so a page has to be registered before the state that
 * needs it is shown. Pull, key and Retry meet in refresh(), where a hold time can drop repeats.
 */
#include "core/widgets/list_page_frame.h"

#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/retry_panel.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>

namespace orvella {

namespace {

QString loadingText()
{
    return QStringLiteral("Loading…");
}

} // namespace

// The page becomes the frame's QObject parent, so it deletes the frame and the frame never
// outlives it.
ListPageFrame::ListPageFrame(state::ProviderContainer& container, QWidget* page, QStackedLayout* states,
                             std::function<void()> show)
    : QObject(page)
    , m_container(container)
    , m_page(page)
    , m_states(states)
    , m_show(std::move(show))
{
}

// A stacked widget keeps its pages in a stacked layout of its own.
ListPageFrame::ListPageFrame(state::ProviderContainer& container, QWidget* page, QStackedWidget* states,
                             std::function<void()> show)
    : ListPageFrame(container, page, qobject_cast<QStackedLayout*>(states->layout()), std::move(show))
{
}

ListPageFrame::~ListPageFrame() = default;

QLabel* ListPageFrame::addMessagePage(const QString& name)
{
    auto* label = new QLabel(loadingText(), m_states->parentWidget());
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    m_states->addWidget(label);
    setMessagePage(label);
    return label;
}

void ListPageFrame::setMessagePage(QLabel* label)
{
    // One label plays both parts until setLoadingPage() names another page, which is why
    // showLoading() compares the two pointers.
    m_message = label;
    m_loading = label;
}

RetryPanel* ListPageFrame::addErrorPage(const QString& name)
{
    auto* panel = new RetryPanel(RetryPanel::Style::Page, name, m_states->parentWidget());
    setErrorPage(panel);
    m_states->addWidget(panel);
    return panel;
}

void ListPageFrame::setLoadingPage(QWidget* page)
{
    m_loading = page;
}

void ListPageFrame::setErrorPage(RetryPanel* panel)
{
    m_error = panel;
    m_errorPanel = panel;
    connect(panel, &RetryPanel::retryRequested, this, &ListPageFrame::retry);
}

void ListPageFrame::setErrorPage(QWidget* page, QAbstractButton* retry, QLabel* text)
{
    m_error = page;
    m_errorText = text;
    connect(retry, &QAbstractButton::clicked, this, &ListPageFrame::retry);
}

void ListPageFrame::showLoading()
{
    // An earlier showMessage() may have overwritten the shared label, so the loading text is put
    // back. A separate loading page keeps its own content.
    if (m_message && m_loading == m_message)
        m_message->setText(loadingText());
    m_states->setCurrentWidget(m_loading);
}

void ListPageFrame::showError(const QString& text)
{
    // Runs before the switch, so the callback still finds the previous page current.
    if (m_onFailure)
        m_onFailure();
    if (m_errorPanel)
        m_errorPanel->setText(text);
    else if (m_errorText)
        m_errorText->setText(text);
    m_states->setCurrentWidget(m_error);
}

void ListPageFrame::showMessage(const QString& text)
{
    m_message->setText(text);
    m_states->setCurrentWidget(m_message);
}

void ListPageFrame::showPage(QWidget* page)
{
    m_states->setCurrentWidget(page);
}

void ListPageFrame::showPage(int index)
{
    m_states->setCurrentIndex(index);
}

void ListPageFrame::setRefresh(std::function<void()> refresh, std::chrono::milliseconds hold)
{
    m_refresh = std::move(refresh);
    m_hold = hold;
}

void ListPageFrame::pullOn(QAbstractScrollArea* area)
{
    auto* pull = new PullToRefresh(m_page, area);
    connect(pull, &PullToRefresh::pulled, this, &ListPageFrame::refresh);
}

void ListPageFrame::refreshOnKey()
{
    auto* shortcut = new QShortcut(QKeySequence::Refresh, m_page);
    connect(shortcut, &QShortcut::activated, this, &ListPageFrame::refresh);
}

void ListPageFrame::refresh()
{
    if (m_refreshing || !m_refresh)
        return;
    if (m_hold.count() > 0) {
        // Set before the refresh runs, so a call that comes back in here is turned away. With a
        // hold of 500 ms, a second pull after 300 ms is dropped, not queued, and one after 600 ms
        // runs. A zero hold never sets the flag.
        m_refreshing = true;
        QTimer::singleShot(m_hold, this, [this] { m_refreshing = false; });
    }
    m_refresh();
}

void ListPageFrame::retry()
{
    // A retry function of the screen's own bypasses the hold; without one, Retry is subject to it
    // like any other refresh.
    if (m_retry)
        m_retry();
    else
        refresh();
}

} // namespace orvella
