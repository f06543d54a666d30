#pragma once

#include <QPointer>
#include <QWidget>

namespace orvella {

// The hover bubble of a collapsed sidebar item. It floats in the top-level window over the
// content, follows its anchor (also when the list around the anchor scrolls) and never
// takes the mouse: its centre-left point sits 10 to the right of the anchor's centre-right.
class SidebarLabelBubble final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidebarLabelBubble)
public:
    SidebarLabelBubble(const QString& label, QWidget* anchor);

    void showBeside();
    void hideBubble();
    bool isShowing() const { return isVisible(); }
    QString label() const { return _label; }
    // The bubble box (without the room left for its shadow), in window coordinates.
    QRect bubbleGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reposition();
    void watchAnchorChain(bool watch);
    QSize bubbleSize() const;

    QString _label;
    QPointer<QWidget> _anchor;
    QList<QPointer<QWidget>> _watched;
};

} // namespace orvella
