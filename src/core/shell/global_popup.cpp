/*
 * Keeps a page and an offline cover stacked in one widget, both filling it. Each notification from
 * the connectivity notifier runs sync(), which compares what the notifier wants with what is on
 * screen; resizes go through layOut(). The cover's retry button asks the notifier to check again,
 * and the result returns by the same watch.
 */
#include "core/shell/global_popup.h"

#include "core/shell/internet_connection_provider.h"
#include "core/shell/offline_panel.h"
#include "core/state/provider_container.h"

#include <QPushButton>

namespace orvella {

GlobalPopup::GlobalPopup(QWidget* child, state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    setObjectName(QStringLiteral("globalPopup"));
    if (m_child) {
        // Reparenting hides a widget, so the page has to be shown again.
        m_child->setParent(this);
        m_child->show();
    }
    m_notifier = &container.read(internetConnectionProvider);
    m_watch = container.watch(internetConnectionProvider, this, [this](InternetConnectionNotifier&) { sync(); });
    sync();
}

GlobalPopup::~GlobalPopup() = default;

bool GlobalPopup::isPanelShown() const
{
    // isVisible() would be false while the window itself is not shown yet; isHidden() looks at the
    // cover's own flag.
    return m_panel && !m_panel->isHidden();
}

QSize GlobalPopup::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QWidget::sizeHint();
}

QSize GlobalPopup::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint() : QWidget::minimumSizeHint();
}

void GlobalPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void GlobalPopup::sync()
{
    const bool show = m_notifier && m_notifier->showsOfflinePanel();
    const bool wasShown = isPanelShown();
    if (!show) {
        if (m_panel)
            m_panel->hide();
        if (wasShown)
            Q_EMIT panelShownChanged(false);
        return;
    }
    if (!m_panel) {
        m_panel = new OfflinePanel(this);
        connect(m_panel, &OfflinePanel::tryAgainRequested, this, [this] {
            if (m_notifier)
                m_notifier->checkConnection(); // its answer comes back through the watch
        });
    }
    // A cover made just now has missed earlier resize events, so it is sized before it appears.
    layOut();
    m_panel->show();
    m_panel->raise();
    if (!wasShown)
        Q_EMIT panelShownChanged(true);
}

void GlobalPopup::layOut()
{
    if (m_child)
        m_child->setGeometry(rect());
    if (m_panel)
        m_panel->setGeometry(rect());
}

} // namespace orvella
