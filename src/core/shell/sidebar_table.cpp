/*
 * Holds the sidebar's sections and social links as fixed tables. The groups are the one source of
 * the items: sidebarItems() flattens them, and placeholderShellScreen() searches the result by
 * index.
 */
#include "core/shell/sidebar_table.h"

namespace orvella {

using shell_glyphs::Glyph;

QVariantMap SidebarItem::toMap() const
{
    // The icon is left out; only the index and the label go into the map.
    return {{QStringLiteral("index"), index}, {QStringLiteral("label"), label}};
}

const QList<SidebarGroup>& sidebarGroups()
{
    // Built once, on the first call, and kept to the end of the program, so the returned reference
    // stays valid. The indices run from 0 to 12 across the groups without gaps; a new item needs
    // the next number and a matching kSidebarItemCount.
    static const QList<SidebarGroup> groups{
        {QStringLiteral("MAIN"), {{0, QStringLiteral("Dashboard & Home"), Glyph::House}}},
        {QStringLiteral("INVENTORY & PRODUCTS"),
         {{1, QStringLiteral("Product List"), Glyph::Package},
          {2, QStringLiteral("Add Product"), Glyph::PlusCircle},
          {3, QStringLiteral("Stock Inventory"), Glyph::HandTruck}}},
        {QStringLiteral("SALES & PURCHASES"),
         {{4, QStringLiteral("Sales History"), Glyph::Receipt},
          {5, QStringLiteral("Suppliers"), Glyph::ShoppingBag},
          {6, QStringLiteral("Purchase Orders"), Glyph::RingNote},
          {7, QStringLiteral("Due Calculations"), Glyph::Calculator}}},
        {QStringLiteral("PARTIES & CONTACTS"), {{8, QStringLiteral("Customers & Parties"), Glyph::People}}},
        {QStringLiteral("BUSINESS ANALYTICS"),
         {{9, QStringLiteral("Profit & Loss"), Glyph::RisingCurve},
          {10, QStringLiteral("Business Reports"), Glyph::CodeDocument}}},
        {QStringLiteral("MANAGEMENT"),
         {{11, QStringLiteral("Branches"), Glyph::Branch}, {12, QStringLiteral("Settings"), Glyph::Gear}}},
    };
    return groups;
}

QList<SidebarItem> sidebarItems()
{
    // A new list on each call, 1 + 3 + 4 + 1 + 2 + 2 = 13 items, where position and index agree.
    QList<SidebarItem> items;
    for (const SidebarGroup& group : sidebarGroups())
        items += group.items;
    return items;
}

const QList<SocialLink>& socialLinks()
{
    static const QList<SocialLink> links{
        {QStringLiteral("Facebook"), QUrl(QStringLiteral("https://www.facebook.com/orvella")), Glyph::SocialFacebook},
        {QStringLiteral("X"), QUrl(QStringLiteral("https://x.com/orvella")), Glyph::SocialX},
        {QStringLiteral("LinkedIn"), QUrl(QStringLiteral("https://www.linkedin.com/company/orvella")),
         Glyph::SocialLinkedIn},
    };
    return links;
}

} // namespace orvella
