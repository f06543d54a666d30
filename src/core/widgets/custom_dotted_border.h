#pragma once

#include "core/widgets/dotted_border_path.h"

#include <QColor>
#include <QWidget>

namespace orvella {

// A dashed outline (1.5 wide, round caps) of `color` around `child`, kept inside `padding`.
// The add-product form's picture box uses BorderType::rRect, radius 12, padding 6.
class CustomDottedBorder final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomDottedBorder)
public:
    CustomDottedBorder(QColor color, BorderType type, qreal radius, int padding, QWidget* child,
                       QWidget* parent = nullptr);

    QWidget* child() const { return _child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
    BorderType _type;
    qreal _radius;
    QWidget* _child;
};

// The invoice views' separator: 60 dashes 4 x 2 in black at 54 %, 2 apart, cut off (never
// scrolled) where the available width ends.
QWidget* globalDottedLine(QWidget* parent = nullptr);

} // namespace orvella
