#pragma once

#include <QPixmap>
#include <QWidget>

namespace orvella {

class ContentArea;
class FolderHeader;
class FolderTabBackground;
class SidebarPanel;

namespace navigation {
class MainHomeController;
} // namespace navigation

// The shell's page under the offline cover: the page gradient, the sidebar 14 from the left,
// top and bottom, and beside it the folder-tab background with the header and the content
// area over it.
class ShellBody final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellBody)
public:
    explicit ShellBody(navigation::MainHomeController& controller, QWidget* parent = nullptr);

    SidebarPanel* sidebar() const { return m_sidebar; }
    FolderTabBackground* folderTab() const { return m_tab; }
    FolderHeader* header() const { return m_header; }
    ContentArea* contentArea() const { return m_content; }

    QSize sizeHint() const override { return QSize(1440, 900); }
    QSize minimumSizeHint() const override { return QSize(480, 360); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    SidebarPanel* m_sidebar;
    FolderTabBackground* m_tab;
    FolderHeader* m_header;
    ContentArea* m_content;
    // The sidebar's soft shadow for its present size (costly to blur on every paint).
    QPixmap m_sidebarShadow;
    QSize m_sidebarShadowSize;
};

} // namespace orvella
