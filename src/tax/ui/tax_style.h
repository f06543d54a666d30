#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QObject;
class QPushButton;
class QStackedWidget;
class QWidget;

// Small building blocks shared by the tax screens.
namespace orvella::tax::tax_style {

// A rounded badge: text in `color` on a light tint of it.
QLabel* badge(const QString& text, QColor color, QWidget* parent = nullptr);
// A label showing an error text in red, centred, wrapping.
QLabel* errorLabel(QWidget* parent = nullptr);

// A failure's text in red (named textName) above a "Retry" button (retryName), centred.
struct ErrorPanel
{
    QWidget* panel;
    QLabel* text;
    QPushButton* retry;
};
ErrorPanel errorPanel(const QString& textName, const QString& retryName, QWidget* parent);
// An indeterminate progress bar standing for "loading".
QWidget* progressIndicator(QWidget* parent = nullptr);
// Adds the first two pages of a stack that shows a read: loading (progressIndicator), then
// its failure (errorPanel) whose Retry calls retry while context lives. Answers the failure's
// text label.
QLabel* addReadPages(QStackedWidget* stack, const QString& textName, const QString& retryName, QObject* context,
                     std::function<void()> retry);
// The page side margin: 16 below 600 logical pixels of width, else 50.
int sideMargin(int windowWidth);

} // namespace orvella::tax::tax_style
