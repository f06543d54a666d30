/*
 * Builds a scrolling column from the sidebar table and keeps its tiles in a hash by item index.
 * That hash is shared with the column widget, which reads it at each paint to draw shadows. Mouse
 * taps arrive through the callback given to each tile and key presses through the event filter;
 * both end in itemTapped, and neither changes the selection here. The selection moves only when
 * setSelectedIndex is called, which has the two affected tiles rebuilt.
 */
#include "core/shell/collapsed_sidebar.h"

#include "core/shell/brand_logo.h"
#include "core/shell/shell_colors.h"
#include "core/shell/sidebar_keys.h"
#include "core/shell/sidebar_list.h"
#include "core/shell/sidebar_table.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/sidebar_label_bubble.h" // before the tile, whose header needs it whole
#include "core/widgets/collapsed_sidebar_item_widget.h"
#include "core/widgets/widget_colors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella {

namespace {

// The column of tiles: paints the selected tile's shadow behind the tiles, where it has the
// room that the tile's own box lacks.
class TileColumn final : public QWidget
{
public:
    // Keeps a reference to the sidebar's hash, not a copy, so that tiles exchanged later are found
    // at the next paint. The hash must outlive any painting of this column.
    explicit TileColumn(const QHash<int, QPointer<QWidget>>& items)
        : m_items(items)
    {
    }

protected:
    // A parent paints before its children, which puts the shadow under the tiles.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QPointer<QWidget>& item : m_items) {
            auto* tile = qobject_cast<CollapsedSidebarItemWidget*>(item.data());
            // A tile may have been deleted while its entry remains, in which case the QPointer
            // reads null. A mix of zero or less means there is no selection shadow to draw.
            if (!tile || !tile->isVisible() || tile->selectedMix() <= 0)
                continue;
            // tileRect() is in the tile's own coordinates; adding its position moves it into the
            // column's, which works because the tiles are direct children.
            const QRectF box = CollapsedSidebarItemWidget::tileRect().translated(tile->pos());
            CollapsedSidebarItemWidget::paintSelectionShadow(painter, box, tile->selectedMix(), tile->activeColor());
        }
    }

private:
    const QHash<int, QPointer<QWidget>>& m_items;
};

} // namespace

CollapsedSidebar::CollapsedSidebar(int selectedIndex, QWidget* parent)
    : QWidget(parent)
    , m_logo(new BrandLogo(BrandLogo::Kind::Small))
    , m_selected(selectedIndex)
{
    setObjectName(QStringLiteral("collapsedSidebar"));
    auto* outer = ui::column(this, {0, 0, 0, 0});
    auto* scroll = new QScrollArea(this);
    sidebar_list::prepareScroll(scroll);
    outer->addWidget(scroll);

    auto* content = new TileColumn(m_items);
    content->setAutoFillBackground(false);
    m_list = ui::column(content, {14, 10, 14, 10}, 0);
    // The logo was created without a parent because the column did not exist yet; from here on the
    // column owns it.
    m_logo->setParent(content);
    m_list->addWidget(m_logo, 0, Qt::AlignHCenter);
    m_list->addSpacing(16);
    connect(m_logo, &BrandLogo::pressed, this, &CollapsedSidebar::logoPressed);
    for (const SidebarItem& item : sidebarItems()) {
        QWidget* tile = makeItem(item.index, item.index == m_selected);
        tile->setParent(content);
        m_items.insert(item.index, tile);
        m_list->addWidget(tile, 0, Qt::AlignHCenter);
    }
    m_list->addStretch(1);
    sidebar_list::setContent(scroll, content);
}

QWidget* CollapsedSidebar::itemWidget(int index) const
{
    // An unknown index gives a default QPointer and a deleted tile a cleared one, so both come out
    // as null.
    return m_items.value(index);
}

// Builds a complete tile for one state of the selection. The icon's colour is fixed here, so a
// tile cannot simply be switched to the other state later.
QWidget* CollapsedSidebar::makeItem(int index, bool selected)
{
    SidebarItem item;
    for (const SidebarItem& candidate : sidebarItems()) {
        if (candidate.index == index)
            item = candidate;
    }
    const QColor iconColor = selected ? shell_colors::kGold : QColor(Qt::white);
    // The callback is stored in the tile and could run after the sidebar is gone, hence the
    // guarded pointer instead of a plain this.
    QPointer<CollapsedSidebar> self(this);
    auto* tile = new CollapsedSidebarItemWidget(
        item.toMap(), selected,
        [self, index, label = item.label] {
            if (self)
                Q_EMIT self->itemTapped(index, label);
        },
        shell_glyphs::icon(item.icon, iconColor), widget_colors::activeGradient(), widget_colors::kAccent);
    tile->setObjectName(QStringLiteral("collapsedItem-%1").arg(index));
    tile->setAccessibleName(item.label);
    tile->setFixedSize(tile->sizeHint());
    // eventFilter recognises a tile by this property and takes the label for itemTapped from the
    // next one.
    tile->setProperty("sidebarIndex", index);
    tile->setProperty("sidebarLabel", item.label);
    sidebar_keys::prepareItem(tile, selected, shell_colors::kGold, 14, QMargins(0, 0, 0, 8));
    tile->installEventFilter(this);
    return tile;
}

bool CollapsedSidebar::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant index = watched->property("sidebarIndex");
    // Only key presses on an object carrying an item index are handled here; everything else goes
    // on to the base class.
    if (event->type() != QEvent::KeyPress || !index.isValid())
        return QWidget::eventFilter(watched, event);
    QList<int> order;
    for (const SidebarItem& item : sidebarItems())
        order.append(item.index);
    return sidebar_keys::handleKey(
        *static_cast<QKeyEvent*>(event), index.toInt(), order, [this](int i) { return itemWidget(i); },
        [this](int i) { Q_EMIT itemTapped(i, itemWidget(i)->property("sidebarLabel").toString()); });
}

void CollapsedSidebar::setSelectedIndex(int index)
{
    if (index == m_selected)
        return;
    const int previous = m_selected;
    // Must be set before the tiles are remade, because make compares with it. Going from 2 to 5,
    // make(2) then builds a plain tile and make(5) a selected one.
    m_selected = index;
    // The icon colour follows the selection, so both tiles are made anew.
    const auto make = [this](int i) { return makeItem(i, i == m_selected); };
    for (const int changed : {previous, index})
        sidebar_list::remakeItem(m_list, m_items, changed, make, this);
}

} // namespace orvella
