#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace orvella::settings {

// The outline icons of the settings screens, by name: the hub's icon keys ("assets/print.svg"
// and the like, by the word in them) and "chevron", "logout", "edit", "lock", "phone", "pin",
// "wallet", "store", "file", "camera", "image", "tag", "save", "arrow", "user", "building".
QPixmap settingsIcon(const QString& name, const QColor& colour, int size);

// A light blue square badge, side by side with corners of radius, holding the named icon
// (iconSize) in the primary colour in its middle.
QLabel* iconBadge(const QString& name, int side, int iconSize, int radius, QWidget* parent);

// The accent colour of a hub tile: the first of "profile", "print", "sales", "dashboard",
// "userRole", "cash_bank", "cash", "bank", "cheque", "currency", "barcode" that the icon key
// holds picks it; any other key is blue.
QColor iconAccent(const QString& iconKey);

} // namespace orvella::settings
