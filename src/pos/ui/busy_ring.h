#pragma once

#include "core/widgets/turning_widget.h"

#include <QColor>

namespace orvella::pos {

// A small turning ring: the checkout button's progress while a sale is sent.
class BusyRing final : public TurningWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyRing)
public:
    explicit BusyRing(const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace orvella::pos
