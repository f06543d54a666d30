#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace orvella {

// Tells that a list without a scroll bar goes on below: a fade into the panel's colour with a
// small down arrow along the bottom edge of the scroll area, shown while the list is not
// scrolled to its end. It takes no mouse input; the wheel and drags reach the list beneath.
class ScrollMoreHint final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScrollMoreHint)
public:
    static constexpr int kHeight = 28;

    ScrollMoreHint(QScrollArea* area, QColor panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QScrollArea> m_area;
    QColor m_panel;
};

} // namespace orvella
