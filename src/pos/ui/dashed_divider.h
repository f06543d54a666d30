#pragma once

#include <QWidget>

namespace orvella::pos {

// A dashed horizontal rule across the full width: floor(width / 7) dashes 4 wide and 1 high with
// rounded ends, the first and last touching the edges and the gaps equal.
class DashedDivider final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashedDivider)
public:
    explicit DashedDivider(QWidget* parent = nullptr);

    // The left edges of the dashes for a width.
    static QList<qreal> dashStarts(qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella::pos
