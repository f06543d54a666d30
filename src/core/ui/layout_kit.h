#pragma once

#include <QMargins>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// Boxes made with their margins and the spacing between their items in one call:
//
//   auto* column = ui::column(card, {16, 12, 16, 12}, 8);
//
// The parent is the widget the box lays out, or nullptr for a box that another box takes in
// later. Where margins or spacing are left out, they stay what the style gives.
namespace orvella::ui {

QVBoxLayout* column(QWidget* parent, const QMargins& margins, int spacing);
QVBoxLayout* column(QWidget* parent, const QMargins& margins);
QVBoxLayout* column(QWidget* parent, int spacing);

QHBoxLayout* row(QWidget* parent, const QMargins& margins, int spacing);
QHBoxLayout* row(QWidget* parent, const QMargins& margins);
QHBoxLayout* row(QWidget* parent, int spacing);

QGridLayout* grid(QWidget* parent, const QMargins& margins, int spacing);
QGridLayout* grid(QWidget* parent, const QMargins& margins);
QGridLayout* grid(QWidget* parent, int spacing);

} // namespace orvella::ui
