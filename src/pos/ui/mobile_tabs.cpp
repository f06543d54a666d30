/*
 * Shows the two tabs with live counts and marks the one the sale state names as current. A click
 * only sets the index in the state; the look changes when refresh() runs on one of the state's
 * signals, so a tab change made elsewhere is shown the same way.
 */
#include "pos/ui/mobile_tabs.h"

#include "core/ui/layout_kit.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_style.h"
#include "sales/logic/cart_notifier.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orvella::pos {

namespace ps = pos_style;

MobileTabs::MobileTabs(PosSaleState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("posMobileTabs"));
    auto* row = ui::row(this, {0, 0, 0, 0}, 8);
    m_products = new QPushButton(this);
    m_products->setObjectName(QStringLiteral("posTabProducts"));
    m_cart = new QPushButton(this);
    m_cart->setObjectName(QStringLiteral("posTabCart"));
    for (QPushButton* tab : {m_products, m_cart}) {
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFixedHeight(38);
        row->addWidget(tab, 1);
    }
    connect(m_products, &QPushButton::clicked, this, [this] { m_state.setMobileTabIndex(0); });
    connect(m_cart, &QPushButton::clicked, this, [this] { m_state.setMobileTabIndex(1); });
    // Three signals, because the labels and the highlight draw on the panel, the catalogue and the
    // cart.
    connect(&m_state, &PosSaleState::panelChanged, this, &MobileTabs::refresh);
    connect(&m_state, &PosSaleState::catalogueChanged, this, &MobileTabs::refresh);
    connect(&m_state, &PosSaleState::cartChanged, this, &MobileTabs::refresh);
    refresh();
}

void MobileTabs::refresh()
{
    m_products->setText(QStringLiteral("Products (%1)").arg(m_state.filteredCount()));
    // The doubled ampersand shows as one; a single one would mark a keyboard shortcut. The number
    // counts cart lines, not quantities.
    m_cart->setText(QStringLiteral("Cart && Bill (%1)").arg(m_state.cart().cartItemList.size()));
    const int selected = m_state.mobileTabIndex();
    // Counts along with the loop: 0 is products and 1 the cart, the same numbers the click
    // handlers pass to setMobileTabIndex.
    int index = 0;
    for (QPushButton* tab : {m_products, m_cart}) {
        const bool on = index == selected;
        tab->setIcon(ps::icon(
            index == 0 ? ps::Icon::Grid : ps::Icon::Cart, on ? QColor(Qt::white) : ui::role::kAccent));
        tab->setStyleSheet(QStringLiteral(
            "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 10px;"
            " font-weight: 600; }")
                               .arg(on ? QStringLiteral("white") : ui::role::kAccent.name(),
                                   on ? ui::role::kAccent.name() : QStringLiteral("white"),
                                   on ? ui::role::kAccent.name() : ui::role::kBorder.name()));
        ++index;
    }
}

} // namespace orvella::pos
