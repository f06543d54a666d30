#pragma once

#include "home/logic/grid_items.h"
#include "home/ui/home_hooks.h"

#include <QCoroTask>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::home {

class GridBox;

// One quick action: its picture, the title over the subtitle (each one line, cut with an
// ellipsis) and a forward arrow. Under the pointer it grows to 1.02, its border, shadow and
// texts take the accent and the arrow slides right (180 ms). A click runs the branch prompt
// with the entry's fixed action key and then opens the entry's screen on the navigator around
// the card. Tab reaches each card, which then looks hovered and shows its focus ring; Return or
// Space opens it. Object name "gridCard:<route>".
class HomeGridCards final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeGridCards)
public:
    HomeGridCards(GridItems item, state::ProviderContainer& container, HomeHooks hooks, QWidget* parent = nullptr);

    const GridItems& item() const { return m_item; }
    bool isHovered() const { return m_isHovered; }
    // 0 at rest, 1 fully hovered.
    qreal hoverProgress() const { return m_progress; }

    // What a click does (asynchronous; completes when the page is pushed or refused).
    QCoro::Task<void> onTap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setHovered(bool hovered);

    GridItems m_item;
    state::ProviderContainer& m_container;
    HomeHooks m_hooks;
    bool m_isHovered = false;
    qreal m_progress = 0;
    QVariantAnimation* m_animation;
    QPixmap m_picture;
};

// The quick-action grid: a card per entry, columns and row height by the window's width.
GridBox* buildQuickActionGrid(const QList<GridItems>& items, state::ProviderContainer& container,
                              const HomeHooks& hooks, QWidget* parent);

} // namespace orvella::home
