#pragma once

#include <QFrame>

namespace orvella {

// A card that is one tap target as a whole (a product of a picker, a supplier of a chooser):
// a left click released inside it, or Return, Enter or Space while it has the focus, reports
// tapped(). The release goes on to QFrame as well, and so do other keys.
class TapCard : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TapCard)

public:
    using QFrame::QFrame;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvella
