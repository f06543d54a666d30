#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

namespace orvella::navigation {

// A double click whose first click made a new page appear (a quick save that replaces its form
// by the invoice) must not have its second click land on that page (the invoice's Print under
// the pointer). For a double-click interval after a navigator shows a page, the second press
// of a double click on that page, and the release that goes with it, are dropped. Single
// clicks always go through.
class LeftoverClickGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeftoverClickGuard)
public:
    // The navigator has just shown page. One guard serves the application; it is installed
    // on first use.
    static void pageShown(QWidget* page);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LeftoverClickGuard(QObject* parent);

    QPointer<QWidget> m_page;
    QElapsedTimer m_shown;
    QPointer<QObject> m_dropRelease;
    bool m_pressedSinceShown = false;
};

} // namespace orvella::navigation
