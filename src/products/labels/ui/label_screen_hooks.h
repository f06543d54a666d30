#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace orvella::products::labels {

// What the label screens use of other subsystems. The composition root fills them in; a hook
// left empty hides its control.
struct LabelScreenHooks
{
    // Prints a label PDF on the receipt printer, every page as a picture: 58 mm paper for the
    // label size "1", 80 mm for any other. It asks for a printer when none is connected and
    // tells the user how the print went. context: the screen asking.
    std::function<void(QWidget* context, const QString& labelSize, const QByteArray& pdf)> printLabels;
};

} // namespace orvella::products::labels
