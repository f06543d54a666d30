#pragma once

#include <QObject>

namespace orvella::app {

// The application's scroll behaviour: every scrolling list can be dragged with the mouse as
// well as scrolled with the wheel, and no scroll bar is drawn. Text editors keep their
// selection by dragging. The wheel over a choice or number field that is not being worked in
// scrolls the page instead of changing the field.
class AppGlobalScrollBehavior final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppGlobalScrollBehavior)
public:
    explicit AppGlobalScrollBehavior(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvella::app
