#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace orvella {

// The ring a widget shows while it has the keyboard focus that the keyboard gave it (Tab,
// Backtab, a shortcut): a rounded outline drawn over the widget's box (inset by margins),
// letting every mouse event through. Owned by the widget.
//
//   FocusRing::attach(item, QColor(0xFFE5A93C), 12, QMargins(0, 0, 12, 3));
class FocusRing final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusRing)
public:
    static FocusRing* attach(QWidget* target, QColor colour, qreal radius, QMargins margins = {});

    // Shown right now (the target has the focus).
    bool isShowing() const { return isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget* target, QColor colour, qreal radius, QMargins margins);
    void follow();

    QPointer<QWidget> m_target;
    QColor m_colour;
    qreal m_radius;
    QMargins m_margins;
    bool m_byKeyboard = false;
};

} // namespace orvella
