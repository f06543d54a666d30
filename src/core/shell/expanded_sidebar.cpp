/*
 * Builds the panel from the sidebar's groups and keeps the item widgets in a hash by index. An
 * event filter on each item turns mouse and key events into signals. The owner answers by calling
 * setHoveredIndex or setSelectedIndex, so nothing is lit or selected by the filter itself.
 * Selected and plain items are different widget types, which is why a new selection replaces two
 * widgets, and why the hover light has to be restored afterwards.
 */
#include "core/shell/expanded_sidebar.h"

#include "core/shell/brand_logo.h"
#include "core/shell/expanded_sidebar_item.h"
#include "core/shell/shell_colors.h"
#include "core/shell/sidebar_keys.h"
#include "core/shell/sidebar_list.h"
#include "core/shell/sidebar_item_row.h"
#include "core/shell/sidebar_table.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/active_sidebar_item_widget.h"
#include "core/widgets/widget_colors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Returns a pointer into the groups' own storage, so it relies on sidebarGroups() handing out a
// table that lasts beyond the call.
const SidebarItem* itemFor(int index)
{
    for (const SidebarGroup& group : sidebarGroups()) {
        for (const SidebarItem& item : group.items) {
            if (item.index == index)
                return &item;
        }
    }
    return nullptr;
}

QLabel* makeCaption(const QString& title, bool first, QWidget* parent)
{
    auto* caption = new QLabel(title.toUpper(), parent);
    caption->setObjectName(QStringLiteral("sidebarCaption"));
    QFont font = widget_colors::font(11.5, 800);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    caption->setFont(font);
    caption->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 179); background: transparent;"));
    // The first caption gets 4 above it instead of 16, since there is no group before it to be set
    // apart from.
    caption->setContentsMargins(14, first ? 4 : 16, 12, 8);
    return caption;
}

QWidget* makeSocialRow(ExpandedSidebar* sidebar, QWidget* parent)
{
    auto* row = new QWidget(parent);
    // The list has a left margin of 12 and none on the right; the 12 here evens that out, so that
    // the stretches on both sides centre the buttons.
    auto* layout = ui::row(row, {0, 0, 12, 0}, 14);
    layout->addStretch(1);
    for (const SocialLink& link : socialLinks()) {
        auto* button = ui::flatIconButton(shell_glyphs::icon(link.icon, shell_colors::whiteAt(0.75)),
                                          QStringLiteral("social-") + link.network.toLower(), row, 22,
                                          link.network);
        button->setAccessibleName(link.network);
        button->setFixedSize(36, 36);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 10px; background: transparent; }"
                                             "QToolButton:hover { background: rgba(255, 255, 255, 20); }"));
        // The sidebar is the connection's context, so the connection ends with it; the address is
        // copied into the lambda because the loop variable does not last.
        QObject::connect(button, &QToolButton::clicked, sidebar,
                         [sidebar, url = link.url] { Q_EMIT sidebar->socialLinkTapped(url); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

} // namespace

ExpandedSidebar::ExpandedSidebar(int selectedIndex, QWidget* parent)
    : QWidget(parent)
    , m_logo(new BrandLogo(BrandLogo::Kind::Full, this))
    , m_scroll(new QScrollArea(this))
    , m_selected(selectedIndex)
{
    setObjectName(QStringLiteral("expandedSidebar"));
    auto* outer = ui::column(this, {0, 0, 0, 0}, 0);

    auto* logoBox = new QWidget(this);
    auto* logoLayout = ui::column(logoBox, {16, 8, 16, 4});
    logoLayout->addWidget(m_logo);
    // The logo's box stands outside the scroll area, so it stays in place while the list scrolls.
    outer->addWidget(logoBox);
    connect(m_logo, &BrandLogo::pressed, this, &ExpandedSidebar::logoPressed);

    sidebar_list::prepareScroll(m_scroll);
    outer->addWidget(m_scroll, 1);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sidebarList"));
    content->setAutoFillBackground(false);
    // No right margin, so that the selected item can reach the panel's edge; the plain items keep
    // their distance with a margin of their own.
    m_list = ui::column(content, {12, 10, 0, 12}, 0);
    bool first = true;
    for (const SidebarGroup& group : sidebarGroups()) {
        m_list->addWidget(makeCaption(group.title, first, content));
        first = false;
        for (const SidebarItem& item : group.items) {
            QWidget* widget = makeItem(item.index, item.index == m_selected);
            widget->setParent(content);
            m_items.insert(item.index, widget);
            m_list->addWidget(widget);
        }
    }
    m_list->addSpacing(20);
    m_list->addWidget(makeSocialRow(this, content));
    m_list->addSpacing(20);
    m_list->addStretch(1);
    sidebar_list::setContent(m_scroll, content);
}

QWidget* ExpandedSidebar::itemWidget(int index) const
{
    return m_items.value(index);
}

// Builds the widget for one item in the given state, with the properties and the filter that the
// event handling needs. The index must be in the table: the assertion checks this in debug builds
// only, and the item is dereferenced right after.
QWidget* ExpandedSidebar::makeItem(int index, bool selected)
{
    const SidebarItem* item = itemFor(index);
    Q_ASSERT(item);
    QWidget* widget;
    if (selected) {
        auto* active = new ActiveSidebarItemWidget(new SidebarItemRow(*item, true), widget_colors::kSidebar,
                                                   widget_colors::pageGradient());
        active->setCursor(Qt::PointingHandCursor);
        widget = active;
    } else {
        widget = new ExpandedSidebarItem(*item);
    }
    widget->setObjectName(QStringLiteral("sidebarItem-%1").arg(index));
    widget->setProperty("sidebarIndex", index);
    widget->setProperty("sidebarLabel", item->label);
    widget->setProperty("selected", selected);
    widget->setAccessibleName(item->label);
    // The selected item sits on the page's light colours, the others on the dark panel.
    sidebar_keys::prepareItem(widget, selected, selected ? widget_colors::kSidebar : shell_colors::kGold, 12,
                              selected ? QMargins(2, 2, 2, 2) : QMargins(0, 0, 12, 3));
    widget->installEventFilter(this);
    return widget;
}

// The groups are joined into one list, so the key handling sees no border between them.
QList<int> ExpandedSidebar::order()
{
    QList<int> indices;
    for (const SidebarGroup& group : sidebarGroups()) {
        for (const SidebarItem& item : group.items)
            indices.append(item.index);
    }
    return indices;
}

void ExpandedSidebar::replaceItem(int index)
{
    // Reads m_selected when it runs, so the caller has to store the new selection first.
    const auto make = [this](int i) { return makeItem(i, i == m_selected); };
    sidebar_list::remakeItem(m_list, m_items, index, make, this);
}

void ExpandedSidebar::setSelectedIndex(int index)
{
    if (index == m_selected)
        return;
    const int previous = m_selected;
    m_selected = index;
    replaceItem(previous);
    replaceItem(index);
    // A rebuilt widget starts unlit. If the mouse rests on item 2 while the selection moves from 2
    // to 5, the new widget for 2 must be lit again here. The cast gives null when nothing is
    // hovered (-1) or when the hovered item is the selected one.
    if (auto* item = qobject_cast<ExpandedSidebarItem*>(itemWidget(m_hovered)))
        item->setHovered(true);
}

void ExpandedSidebar::setHoveredIndex(int index)
{
    m_hovered = index;
    // Visits every item, so the one lit before goes dark without being remembered; setHovered
    // ignores an unchanged state, which avoids needless repaints. An index that no item has, such
    // as -1, clears them all.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (auto* item = qobject_cast<ExpandedSidebarItem*>(it.value().data()))
            item->setHovered(it.key() == index);
    }
}

bool ExpandedSidebar::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant index = watched->property("sidebarIndex");
    // Objects without an item index are not sidebar items.
    if (!index.isValid())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Enter and Leave are only reported; after the break they still reach the widget through the
    // base class.
    case QEvent::Enter:
        Q_EMIT itemEntered(index.toInt());
        break;
    case QEvent::Leave:
        Q_EMIT itemLeft(index.toInt());
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // The widget that took the press also gets the release, even outside its box, so the
        // position is checked: dragging off an item cancels the tap.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            // Choosing an item replaces this widget; it is deleted later, not under this event.
            Q_EMIT itemTapped(index.toInt(), watched->property("sidebarLabel").toString());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // A left press is consumed here and waits for the release to count; other buttons pass
        // through to the widget.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const QString label = watched->property("sidebarLabel").toString();
        return sidebar_keys::handleKey(
            *static_cast<QKeyEvent*>(event), index.toInt(), order(), [this](int i) { return itemWidget(i); },
            [this](int i) { Q_EMIT itemTapped(i, itemWidget(i)->property("sidebarLabel").toString()); });
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
