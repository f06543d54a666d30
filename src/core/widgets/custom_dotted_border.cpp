/*
 * Paints two kinds of dashes with QPainter: a line of fixed dashes, and a border round a child
 * whose dashes come from dottedBorderPath as a ready path, stroked with a solid pen. Both work
 * from the current size at each paint, so a resize needs no stored geometry.
 */
#include "core/widgets/custom_dotted_border.h"

#include "core/ui/layout_kit.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvella {

namespace {

class DottedLine final : public QWidget
{
public:
    explicit DottedLine(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("globalDottedLine"));
        setFixedHeight(2);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // The last of the 60 dashes starts at 59 * 6 = 354 and is 4 wide, so the full line ends at
    // 358.
    QSize sizeHint() const override { return QSize(358, 2); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < 60; ++i) {
            const int x = i * 6;
            if (x >= width())
                break;
            painter.fillRect(QRect(x, 0, 4, 2), QColor(0, 0, 0, 138));
        }
    }
};

} // namespace

CustomDottedBorder::CustomDottedBorder(QColor color, BorderType type, qreal radius, int padding,
                                       QWidget* child, QWidget* parent)
    : QWidget(parent), _color(color), _type(type), _radius(radius), _child(child)
{
    setObjectName(QStringLiteral("customDottedBorder"));
    auto* layout = ui::column(this, {padding, padding, padding, padding});
    if (_child)
        layout->addWidget(_child);
}

void CustomDottedBorder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(_color, 1.5);
    // Round caps add 0.75 to each end of a dash, so a dash of 4 shows as 5.5 and the gap after it
    // as 2.5.
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(dottedBorderPath(size(), _type, _radius));
}

QWidget* globalDottedLine(QWidget* parent)
{
    return new DottedLine(parent);
}

} // namespace orvella
