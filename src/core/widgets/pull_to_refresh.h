#pragma once

#include <QElapsedTimer>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

namespace orvella {

// The pull-to-refresh of a scrolling page, as a desktop does it: at the top of the page,
// turning the wheel up further (two notches within a second) pulls; so do F5 and Ctrl+R
// while the page is shown in the active window, wherever the focus is. Each pull emits pulled(); the screen decides whether to refresh.
class PullToRefresh final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PullToRefresh)
public:
    static constexpr int kWheelPull = 240; // eighths of a degree: two notches

    // page: where the shortcuts work. area: the scrolling content. The page makes no refresh
    // shortcut of its own: two shortcuts for one key in a window cancel each other.
    PullToRefresh(QWidget* page, QAbstractScrollArea* area);

    // F5 and Ctrl+R: the keys of a refresh, for a page that has no pull.
    static QList<QKeySequence> refreshKeys();

Q_SIGNALS:
    void pulled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool atTop() const;

    QPointer<QAbstractScrollArea> m_area;
    int m_wheel = 0;
    QElapsedTimer m_lastWheel;
};

} // namespace orvella
