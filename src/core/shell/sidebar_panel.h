#pragma once

#include <QWidget>

class QPropertyAnimation;

namespace orvella {

class CollapsedSidebar;
class ExpandedSidebar;

// The dark rounded panel of the sidebar. Its width animates between 238 and 76; what it shows
// follows the width it has at each moment: wider than 200 the expanded content, else the
// collapsed one.
class SidebarPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidebarPanel)
    Q_PROPERTY(int panelWidth READ panelWidth WRITE setPanelWidth)
public:
    static constexpr int kExpandedWidth = 238;
    static constexpr int kCollapsedWidth = 76;
    static constexpr int kSwitchWidth = 200;
    static constexpr int kAnimationMs = 300;

    SidebarPanel(int selectedIndex, bool collapsed, QWidget* parent = nullptr);

    ExpandedSidebar* expanded() const { return m_expanded; }
    CollapsedSidebar* collapsed() const { return m_collapsed; }
    bool showsExpanded() const;

    int panelWidth() const { return width(); }
    // Sets the width at once (the animation drives this).
    void setPanelWidth(int width);
    // Animates to the width of the collapsed or expanded sidebar.
    void animateTo(bool collapsed);
    int targetWidth() const { return m_target; }
    bool isAnimating() const;

Q_SIGNALS:
    void panelWidthChanged(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseContent();

    ExpandedSidebar* m_expanded;
    CollapsedSidebar* m_collapsed;
    QPropertyAnimation* m_animation;
    int m_target;
};

} // namespace orvella
