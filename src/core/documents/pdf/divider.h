#pragma once

#include "core/documents/pdf/widget.h"

#include <QColor>

namespace orvella::pdf {

// A horizontal line across the available width, centred in a band of the given height.
class Divider final : public Widget
{
public:
    explicit Divider(double height = 16, double thickness = 1, QColor color = QColor(0x9E, 0x9E, 0x9E),
                     double indent = 0, double endIndent = 0);

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext&) override { return m_indent + m_endIndent; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    double m_height;
    double m_thickness;
    QColor m_color;
    double m_indent;
    double m_endIndent;
};

} // namespace orvella::pdf
