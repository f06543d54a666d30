#pragma once

#include "home/logic/period_figures.h"

#include <QWidget>

#include <array>

class QVariantAnimation;

namespace orvella::home {

// The top-categories donut: four slices (sales green, purchases blue, income violet, expense
// red) around a hole of radius 32, 3 pixels apart, 20 thick, the slice under the pointer 28;
// the centre names the touched slice, else the largest, with its share. Changes of the
// thickness animate over 150 ms.
class CategoryDonut final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryDonut)
public:
    static constexpr qreal kHole = 32;
    static constexpr qreal kThickness = 20;
    static constexpr qreal kTouchedThickness = 28;
    static constexpr qreal kGap = 3;

    explicit CategoryDonut(const CategorySplit& split, QWidget* parent = nullptr);

    static QColor sliceColor(int slice);

    int touchedIndex() const { return m_touched; }
    // The centre's two lines: the label and the share.
    QString centreLabel() const;
    QString centreShare() const;
    // The slice under a point of the widget, or -1.
    int sliceAt(QPointF point) const;

    QSize sizeHint() const override { return {140, 140}; }

Q_SIGNALS:
    void touchedChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setTouched(int index);
    // The angles (degrees, clockwise from 3 o'clock) where each slice starts and spans.
    std::array<std::pair<qreal, qreal>, 4> sweep() const;

    CategorySplit m_split;
    int m_touched = -1;
    std::array<qreal, 4> m_thickness{kThickness, kThickness, kThickness, kThickness};
    QVariantAnimation* m_animation;
    std::array<qreal, 4> m_fromThickness{};
};

} // namespace orvella::home
