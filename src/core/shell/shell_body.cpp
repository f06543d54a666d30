/*
 * Places the sidebar, folder tab, header and content area, and paints the page behind them. The
 * sidebar's width drives the layout: its change signal and a resize of the body both run layOut(),
 * which shares out what is left. Titles go from the controller straight to the tab.
 */
#include "core/shell/shell_body.h"

#include "core/navigation/main_home_controller.h"
#include "core/shell/content_area.h"
#include "core/shell/folder_header.h"
#include "core/shell/folder_tab_background.h"
#include "core/shell/shell_colors.h"
#include "core/shell/sidebar_panel.h"
#include "core/widgets/soft_shadow.h"
#include "core/widgets/widget_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvella {

namespace {
constexpr int kSidebarInset = 14;
// Insets of the two layers beside the sidebar: the folder-tab background, and the column of
// the header and the content area (14 further from the right, inside the tab's body).
constexpr QMargins kTabInsets{26, 14, 36, 14};
constexpr QMargins kColumnInsets{26, 14, 50, 14};
constexpr int kHeaderHeight = 44;
// The rounding of the tab body's outer corners.
constexpr qreal kBodyRadius = 28;
} // namespace

ShellBody::ShellBody(navigation::MainHomeController& controller, QWidget* parent)
    : QWidget(parent)
    , m_sidebar(new SidebarPanel(controller.selectedIndex(), controller.isSidebarCollapsed(), this))
    , m_tab(new FolderTabBackground(this))
    , m_header(new FolderHeader(controller, this))
    , m_content(new ContentArea(this))
{
    setObjectName(QStringLiteral("shellBody"));
    // Passes the tab body's corner radius and 50 - 36 = 14, the distance between the right edges
    // of the content and the tab. Both come from the constants the layout uses, so they stay in
    // step.
    m_content->setBodyCorner(kBodyRadius, kColumnInsets.right() - kTabInsets.right());
    m_tab->lower();
    // The signal connected next reports later changes only, so the present title is set by hand.
    m_tab->setTitle(controller.currentTitle());
    connect(&controller, &navigation::MainHomeController::currentTitleChanged, m_tab, &FolderTabBackground::setTitle);
    connect(m_sidebar, &SidebarPanel::panelWidthChanged, this, [this] {
        layOut();
        // The sidebar's shadow is drawn by this widget, outside the sidebar's own area, so a new
        // width needs a repaint here too.
        update();
    });
}

void ShellBody::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Reads the sidebar's width but does not choose it. At 1440 x 900 with a sidebar of 238, the stack
// starts at 252 and is 1188 wide; the tab gets x 278 and width 1126, the column the same x and
// width 1112. The header takes y 14 to 58 and the content the 828 below.
void ShellBody::layOut()
{
    const int sidebarWidth = m_sidebar->width();
    m_sidebar->setGeometry(kSidebarInset, kSidebarInset, sidebarWidth, std::max(0, height() - 2 * kSidebarInset));
    const QRect stack(kSidebarInset + sidebarWidth, 0, std::max(0, width() - kSidebarInset - sidebarWidth), height());
    m_tab->setGeometry(stack.marginsRemoved(kTabInsets));
    const QRect column = stack.marginsRemoved(kColumnInsets);
    m_header->setGeometry(column.left(), column.top(), column.width(), kHeaderHeight);
    m_content->setGeometry(column.left(), column.top() + kHeaderHeight, column.width(),
                           std::max(0, column.height() - kHeaderHeight));
}

void ShellBody::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), shell_colors::kPageBackground);
    QLinearGradient page(QPointF(0, 0), QPointF(width(), height()));
    page.setStops(widget_colors::pageGradient());
    painter.fillRect(rect(), page);

    constexpr int margin = 24; // the blur (16), its offset (4) and a little room
    const QSize panelSize = m_sidebar->size();
    const qreal ratio = devicePixelRatioF();
    if (m_sidebarShadow.isNull() || m_sidebarShadowSize != panelSize) {
        // The pixmap is sized in device pixels: a panel of 238 x 872 at ratio 2 needs 286 x 920
        // doubled, 572 x 1840. Setting the ratio on it lets the painter below work in logical
        // units.
        m_sidebarShadow = QPixmap((panelSize + QSize(2 * margin, 2 * margin)) * ratio);
        m_sidebarShadow.setDevicePixelRatio(ratio);
        m_sidebarShadow.fill(Qt::transparent);
        QPainter shadowPainter(&m_sidebarShadow);
        shadowPainter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(QPointF(margin, margin), QSizeF(panelSize)), 24, 24);
        paintSoftShadow(shadowPainter, panel, BoxShadow{QColor(0, 0, 0, 13), 16, 0, QPointF(0, 4)});
        m_sidebarShadowSize = panelSize;
    }
    // Moved back by the margin so that the panel shape in the pixmap falls on the sidebar: with
    // the sidebar at 14, 14 it is drawn at -10, -10.
    painter.drawPixmap(m_sidebar->geometry().topLeft() - QPoint(margin, margin), m_sidebarShadow);
}

} // namespace orvella
