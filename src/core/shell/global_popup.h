#pragma once

#include "core/shell/internet_connection_notifier.h"
#include "core/shell/offline_panel.h"
#include "core/state/watch_handle.h"

#include <QPointer>
#include <QWidget>

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// The wrapper a screen puts outermost around its page: it lays the offline cover over the page
// while the internet cannot be reached and the application is in the foreground. The page
// underneath keeps its state while the cover comes and goes.
//
//   auto* page = new GlobalPopup(new MyScreenBody, container, parent);
class GlobalPopup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalPopup)
public:
    // Takes ownership of child. container: the one that holds internetConnectionProvider.
    GlobalPopup(QWidget* child, state::ProviderContainer& container, QWidget* parent = nullptr);
    ~GlobalPopup() override;

    QWidget* child() const { return m_child; }
    bool isPanelShown() const;
    // The cover, or null while it has never been shown.
    OfflinePanel* panel() const { return m_panel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The cover came or went.
    void panelShownChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void layOut();

    QPointer<QWidget> m_child;
    QPointer<OfflinePanel> m_panel;
    QPointer<InternetConnectionNotifier> m_notifier;
    state::WatchHandle m_watch;
};

} // namespace orvella
