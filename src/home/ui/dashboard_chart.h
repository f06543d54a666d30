#pragma once

#include "core/runtime/core_fwd.h"
#include "home/logic/chart_data.h"
#include "home/logic/dashboard_overview_model.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVariantAnimation;

namespace orvella::home {

// The dashed line along y = 0: dashes of dashWidth every dashWidth + dashSpace, from x = 0
// while the start is left of the width.
struct DashedBarPainter
{
    qreal strokeWidth = 1;
    QColor color;
    qreal dashWidth = 4;
    qreal dashSpace = 4;

    QList<qreal> dashStarts(qreal width) const;
    void paint(QPainter& painter, qreal width) const;
};

class ChartBarArea;
class ChartValueAxis;

// The sales and purchase bars of one dashboard model: a value axis that stays on the left
// and a bar area that scrolls sideways when the points do not fit (a slot of 55 per point).
// Painted here rather than by a chart library: the fixed axis beside a scrolling bar area,
// the rounded bar tops and the dashed lines are simplest drawn directly. When the points
// change it scrolls by itself to the bar that matters (the current hour of an hourly series,
// else the last point with an amount). The chart never fetches: its owner hands it the model.
class DashboardChart final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardChart)
public:
    // clock: the current hour of the automatic scroll (the system time without one).
    explicit DashboardChart(Clock* clock = nullptr, QWidget* parent = nullptr);
    ~DashboardChart() override;

    // Rebuilds the points from model, animates the bars to them and scrolls to the active bar
    // after the next frame.
    void setModel(const DashboardOverviewModel& model);

    const QList<ChartData>& points() const { return m_points; }
    double top() const { return m_top; }
    double reservedWidth() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    ChartBarArea* barArea() const { return m_bars; }
    ChartValueAxis* valueAxis() const { return m_axis; }
    // The offset the last automatic scroll went to (none yet: -1).
    double lastAutoScroll() const { return m_lastAutoScroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    void scheduleScroll();
    void scrollToActiveBar();

    QPointer<Clock> m_clock;
    QList<ChartData> m_points;
    double m_top = 100;
    ChartValueAxis* m_axis;
    QScrollArea* m_scroll;
    ChartBarArea* m_bars;
    QVariantAnimation* m_scrollAnimation;
    bool m_scrollPending = false;
    double m_lastAutoScroll = -1;
};

// The bars, grid lines, position labels and the dashed base line.
class ChartBarArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartBarArea)
public:
    explicit ChartBarArea(QWidget* parent = nullptr);

    void setPoints(const QList<ChartData>& points, double top);
    // The centre of point index's slot.
    double slotCentre(int index) const;
    // The y of value on this widget.
    double valueY(double value) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ChartData> m_from;
    QList<ChartData> m_points;
    double m_top = 100;
    double m_progress = 1;
    QVariantAnimation* m_animation;
};

// The value labels, at every step of the axis.
class ChartValueAxis final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartValueAxis)
public:
    explicit ChartValueAxis(QWidget* parent = nullptr);

    void setTop(double top);
    // The labels shown, bottom to top.
    QStringList labels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_top = 100;
};

} // namespace orvella::home
