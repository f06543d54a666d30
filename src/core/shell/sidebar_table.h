#pragma once

#include "core/shell/shell_glyphs.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace orvella {

// One section of the sidebar. `index` (0-12) is its identity everywhere; `label` is also the
// header title set when it is chosen.
struct SidebarItem
{
    int index = 0;
    QString label;
    shell_glyphs::Glyph icon = shell_glyphs::Glyph::House;

    // The item as the sidebar item widgets take it: "index", "label".
    QVariantMap toMap() const;
};

struct SidebarGroup
{
    QString title;
    QList<SidebarItem> items;
};

// A link under the sidebar list to the product's page on a social network.
struct SocialLink
{
    QString network; // also the button's tooltip
    QUrl url;
    shell_glyphs::Glyph icon = shell_glyphs::Glyph::SocialX;
};

// The six groups and thirteen items of the sidebar, in their order. Fixed English texts.
const QList<SidebarGroup>& sidebarGroups();
// Every item of every group, in table order.
QList<SidebarItem> sidebarItems();
// The three social links, in their order.
const QList<SocialLink>& socialLinks();
// The number of sections; indices outside 0 .. count - 1 open the dashboard.
inline constexpr int kSidebarItemCount = 13;

} // namespace orvella
