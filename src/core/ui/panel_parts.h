#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

// Parts that panels and sheets draw the same way: the face of a panel that is its own widget
// class (a header bar, a side column) rather than a frame made by ui::card, and a sheet's head.
namespace orvella::ui {

// Names widget name and draws it, through a style sheet bound to that name, as a rounded card:
// the background, a one-pixel border in the border role and corners of radius.
void styleAsCard(QWidget* widget, const QString& name, const QColor& background = Qt::white, int radius = 16);
// The style sheet styleAsCard gives, for a frame that paints its own style-sheet background.
QString cardStyleSheet(const QString& name, const QColor& background = Qt::white, int radius = 16);

// The title of a sheet or dialog, in the ink role at 18 pixels and bold.
QLabel* sheetTitle(const QString& text, QWidget* parent = nullptr);

// The head of a sheet added to column: its title at the start and close at the end of one row,
// a rule line (ui::ruleLine) under them. Returns the title.
QLabel* addSheetHead(QBoxLayout* column, const QString& title, QWidget* close, QWidget* parent);

} // namespace orvella::ui
