#pragma once

#include "core/widgets/turning_widget.h"

#include <QColor>

namespace orvella::printing {

// A small spinning ring that says "working": radius in pixels, turning while shown.
class ActivityIndicator final : public TurningWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActivityIndicator)
public:
    explicit ActivityIndicator(int radius, QColor colour = QColor(0x8E8E93), QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 2 * m_radius + 4, 2 * m_radius + 4 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
    QColor m_colour;
};

} // namespace orvella::printing
