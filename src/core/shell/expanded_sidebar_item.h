#pragma once

#include <QWidget>

namespace orvella {

struct SidebarItem;
class SidebarItemRow;

// An expanded sidebar item that is not the selected one: its row on a rounded backdrop that
// lights up while hovered, 12 short of the panel's right edge and 3 above the next item.
class ExpandedSidebarItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpandedSidebarItem)
public:
    explicit ExpandedSidebarItem(const SidebarItem& item, QWidget* parent = nullptr);

    void setHovered(bool hovered);
    bool isHovered() const { return m_hovered; }
    SidebarItemRow* row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SidebarItemRow* m_row;
    bool m_hovered = false;
};

} // namespace orvella
