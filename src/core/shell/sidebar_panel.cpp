/*
 * Shows one of two sidebars by its own width, which it can animate. animateTo() runs the
 * animation, which writes panelWidth through setPanelWidth(); the resize that follows reaches
 * chooseContent(), and the signal lets the parent lay out again.
 */
#include "core/shell/sidebar_panel.h"

#include "core/shell/collapsed_sidebar.h"
#include "core/shell/expanded_sidebar.h"
#include "core/ui/style_kit.h"
#include "core/widgets/widget_colors.h"

#include <QPropertyAnimation>

namespace orvella {

SidebarPanel::SidebarPanel(int selectedIndex, bool collapsed, QWidget* parent)
    : QWidget(parent)
    , m_expanded(new ExpandedSidebar(selectedIndex, this))
    , m_collapsed(new CollapsedSidebar(selectedIndex, this))
    , m_animation(new QPropertyAnimation(this, "panelWidth", this))
    , m_target(collapsed ? kCollapsedWidth : kExpandedWidth)
{
    setObjectName(QStringLiteral("sidebar"));
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    setPanelWidth(m_target);
    // A widget not yet shown gets its resize event only when shown, so the content is chosen by
    // hand here.
    chooseContent();
}

bool SidebarPanel::showsExpanded() const
{
    // isHidden() tells which content was chosen even before the window is shown, when isVisible()
    // would be false for both.
    return !m_expanded->isHidden();
}

void SidebarPanel::setPanelWidth(int w)
{
    if (w == width() && minimumWidth() == w && maximumWidth() == w)
        return;
    setFixedWidth(w);
    resize(w, height());
    // Sent after the resize, because ShellBody::layOut() reads width() and not the argument.
    Q_EMIT panelWidthChanged(w);
}

void SidebarPanel::animateTo(bool collapsed)
{
    const int target = collapsed ? kCollapsedWidth : kExpandedWidth;
    if (target == m_target && (isAnimating() || width() == target))
        return;
    m_target = target;
    m_animation->stop();
    // Starts from the present width, so turning back at 150 on the way to 76 goes on from 150
    // without a jump.
    m_animation->setStartValue(width());
    m_animation->setEndValue(target);
    m_animation->start();
}

bool SidebarPanel::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void SidebarPanel::paintEvent(QPaintEvent*)
{
    ui::paintRoundedFace(this, 24, widget_colors::kSidebar);
}

void SidebarPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseContent();
}

void SidebarPanel::chooseContent()
{
    // At 201 the expanded content shows, at 200 the collapsed.
    const bool expanded = width() > kSwitchWidth;
    // The expanded content follows the panel's width (the selected item stays joined to its
    // right edge); the collapsed tiles keep their column at the left.
    m_expanded->setGeometry(0, 0, width(), height());
    m_collapsed->setGeometry(0, 0, kCollapsedWidth, height());
    m_expanded->setVisible(expanded);
    m_collapsed->setVisible(!expanded);
}

} // namespace orvella
