#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace orvella::ui {

// A scroll area that draws nothing of its own (makeTransparent) and resizes its widget to fill
// it, named scrollName when one is given, and the widget it is to hold, named holderName and
// transparent too: the page behind shows through both. The caller fills the holder and hands it
// to the scroll area.
struct SeeThroughScroll {
    QScrollArea* scroll = nullptr;
    QWidget* holder = nullptr;
};
SeeThroughScroll seeThroughScroll(QWidget* parent, const QString& scrollName, const QString& holderName);

} // namespace orvella::ui
