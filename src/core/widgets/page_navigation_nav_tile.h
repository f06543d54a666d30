#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <utility>

namespace orvella {

// What tapping a settings entry does.
enum class PageNavigationListTileType {
    navigation, // opens `destination`
    function,   // runs the action named by `actionKey`
    expansion   // opens and closes the group of `children`
};

// One entry of the settings list (a plain record; the settings screen draws it).
struct PageNavigationNavTile
{
    QString title;
    QString subtitle;
    // Shown at the right end instead of the arrow; created for each drawing of the entry.
    std::function<QWidget*(QWidget* parent)> trailing;
    // The settings screen picks the entry's accent colour by the words in it.
    QString svgIconPath;
    // The icon's vector elements: each element's name and attribute map, drawn at size 22.
    QList<std::pair<QString, QVariantMap>> iconDescription;
    PageNavigationListTileType type = PageNavigationListTileType::navigation;
    // Builds the destination page (for navigation entries).
    std::function<QWidget*()> destination;
    bool hideTrailing = false;
    QString actionKey; // e.g. "logout", "delete_account"
    QList<PageNavigationNavTile> children;
};

} // namespace orvella
