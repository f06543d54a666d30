/*
 * Shows sales and purchases as paired bars in a horizontally scrolling area beside a fixed value
 * axis. setModel() derives the points and the axis top, hands the same top to the axis and the
 * bars, sizes the bar area and then asks for a scroll to the active bar. Axis labels, grid lines
 * and bars all get their height from yOf(), which keeps them aligned as long as both widgets have
 * the same height and top. The scroll waits until the chart is visible and the event loop has run,
 * because it depends on final sizes.
 */
#include "home/ui/dashboard_chart.h"

#include "core/platform/clock.h"
#include "core/ui/layout_kit.h"
#include "home/ui/home_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace orvella::home {

namespace {

constexpr qreal kPlotTop = 10; // room above the top grid line for its label
constexpr int kBarAnimationMs = 150;
constexpr int kScrollAnimationMs = 350;

QColor lineColor()
{
    QColor c = style::kDivider;
    c.setAlphaF(0.2f);
    return c;
}

QFont labelFont()
{
    return style::pixelFont(10, QFont::Bold);
}

// y of value on a widget of the given height (the plot runs from kPlotTop to the bottom band).
qreal yOf(double value, double top, qreal height)
{
    // At least one pixel of plot remains however low the widget is, so the height never turns
    // negative.
    const qreal plot = std::max<qreal>(1, height - chart::kBottomBand - kPlotTop);
    // Values outside 0 to top are pinned to the plot's edges, and a top of 0 puts everything on
    // the base line. With a top of 400, a value of 100 gives a share of 0.25 and lies a quarter of
    // the way up.
    const double share = top > 0 ? std::clamp(value / top, 0.0, 1.0) : 0.0;
    return kPlotTop + plot * (1 - share);
}

QPainterPath barPath(QRectF bar)
{
    // The radius shrinks with the bar: one only 2 pixels high gets at most a radius of 2, so the
    // corner curves cannot reach below its base or cross each other. Only the top corners are
    // rounded.
    const qreal r = std::min({chart::kBarRadius, bar.width() / 2, bar.height()});
    QPainterPath p;
    p.moveTo(bar.left(), bar.bottom());
    p.lineTo(bar.left(), bar.top() + r);
    p.quadTo(bar.left(), bar.top(), bar.left() + r, bar.top());
    p.lineTo(bar.right() - r, bar.top());
    p.quadTo(bar.right(), bar.top(), bar.right(), bar.top() + r);
    p.lineTo(bar.right(), bar.bottom());
    p.closeSubpath();
    return p;
}

} // namespace

QList<qreal> DashedBarPainter::dashStarts(qreal width) const
{
    QList<qreal> starts;
    // For width 20 with dashes of 4 and gaps of 4 the starts are 0, 8 and 16. Dash plus gap must
    // be above 0, or the loop would not end. The last dash may reach past width, as only its start
    // is checked.
    for (qreal x = 0; x < width; x += dashWidth + dashSpace)
        starts.append(x);
    return starts;
}

void DashedBarPainter::paint(QPainter& painter, qreal width) const
{
    painter.setPen(QPen(color, strokeWidth));
    for (qreal x : dashStarts(width))
        painter.drawLine(QPointF(x, 0), QPointF(x + dashWidth, 0));
}

// --- Bar area ------------------------------------------------------------------------------

ChartBarArea::ChartBarArea(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("chartBarArea"));
    m_animation->setDuration(kBarAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

void ChartBarArea::setPoints(const QList<ChartData>& points, double top)
{
    // The bars move from where they stand now (by position) to the new amounts.
    QList<ChartData> from;
    from.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        ChartData start{points[i].label, 0, 0};
        // A position that had no bar before grows from 0. For the others, a bar halfway from 0 to
        // 100 stands at 50, and 50 becomes its new start. Old positions beyond the new list
        // disappear without animation.
        if (i < m_points.size()) {
            const ChartData& was = i < m_from.size() ? m_from[i] : m_points[i];
            start.sales = was.sales + (m_points[i].sales - was.sales) * m_progress;
            start.purchase = was.purchase + (m_points[i].purchase - was.purchase) * m_progress;
        }
        from.append(start);
    }
    m_from = from;
    m_points = points;
    m_top = top;
    // Progress returns to 0 only after the loop above has used the old value to find where the
    // bars stood.
    m_progress = 0;
    // start() does nothing on a running animation, so it has to be stopped first to begin again at
    // 0.
    m_animation->stop();
    m_animation->start();
    update();
}

double ChartBarArea::slotCentre(int index) const
{
    const qsizetype n = m_points.size();
    // Each point owns an equal slot: with 7 points on 700 pixels, index 0 is centred at 50 and
    // index 1 at 150. No points gives 0 and avoids the division.
    return n > 0 ? (index + 0.5) * width() / double(n) : 0.0;
}

double ChartBarArea::valueY(double value) const
{
    return yOf(value, m_top, height());
}

void ChartBarArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal h = height();
    const qreal w = width();
    const qreal base = h - chart::kBottomBand;

    // Horizontal grid lines at every step, dashed 4 on 4.
    const double step = chart::yInterval(m_top);
    const DashedBarPainter dashes{1, lineColor(), 4, 4};
    for (int k = 1; k <= 4; ++k) {
        painter.save();
        // Rounding to a whole pixel and adding a half centres the one-pixel pen on a pixel row,
        // which keeps the line sharp under antialiasing.
        painter.translate(0, std::round(yOf(step * k, m_top, h)) + 0.5);
        dashes.paint(painter, w);
        painter.restore();
    }

    painter.setFont(labelFont());
    const QFontMetricsF metrics(painter.font());
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        const qreal centre = slotCentre(int(i));
        const ChartData& to = m_points[i];
        const ChartData& from = i < m_from.size() ? m_from[i] : to;
        // The same blend as in setPoints(), so an interrupted animation continues from exactly the
        // heights painted last.
        const double sales = from.sales + (to.sales - from.sales) * m_progress;
        const double purchase = from.purchase + (to.purchase - from.purchase) * m_progress;
        const auto bar = [&](double value, qreal left, const QColor& color) {
            if (value <= 0)
                return;
            const qreal top = yOf(value, m_top, h);
            painter.fillPath(barPath(QRectF(left, top, chart::kBarWidth, base - top)), color);
        };
        // The pair sits around the slot's centre with 2 pixels on each side, leaving 4 between the
        // sales bar on the left and the purchase bar on the right.
        bar(sales, centre - 2 - chart::kBarWidth, style::kSales);
        bar(purchase, centre + 2, style::kPurchase);

        const QString label = chart::bottomTitle(m_points, double(i));
        painter.setPen(style::kSlate);
        const qreal slot = w / double(m_points.size());
        // A label gets its own slot's width and is elided to it, so long labels cannot run into
        // their neighbours.
        painter.drawText(QRectF(centre - slot / 2, base + 10, slot, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(label, Qt::ElideRight, slot));
    }

    // The base line on zero, across the whole bar area.
    painter.save();
    painter.translate(0, std::round(base) + 0.5);
    dashes.paint(painter, w);
    painter.restore();
}

// --- Value axis ----------------------------------------------------------------------------

ChartValueAxis::ChartValueAxis(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chartValueAxis"));
}

void ChartValueAxis::setTop(double top)
{
    m_top = top;
    // The width depends on the top, so a new top can also change the space the layout leaves to
    // the bars beside the axis.
    setFixedWidth(int(chart::leftTitleReservedSize(top)));
    update();
}

QStringList ChartValueAxis::labels() const
{
    QStringList shown;
    const double step = chart::yInterval(m_top);
    // Runs from 0, unlike the grid loop, because zero may carry a label too. paintEvent() uses the
    // same steps and the same filter; change both together, or this list no longer matches what is
    // painted.
    for (int k = 0; k <= 4; ++k) {
        const double value = step * k;
        if (chart::showsLeftTitle(value, m_top))
            shown.append(chart::leftTitle(value));
    }
    return shown;
}

void ChartValueAxis::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(labelFont());
    painter.setPen(style::kMuted);
    const QFontMetricsF metrics(painter.font());
    const double step = chart::yInterval(m_top);
    for (int k = 0; k <= 4; ++k) {
        const double value = step * k;
        if (!chart::showsLeftTitle(value, m_top))
            continue;
        const qreal y = yOf(value, m_top, height());
        // The box is centred on the value's line and ends 8 pixels before the bar area.
        painter.drawText(QRectF(0, y - metrics.height() / 2, width() - 8, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, chart::leftTitle(value));
    }
}

// --- Chart ---------------------------------------------------------------------------------

DashboardChart::DashboardChart(Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_axis(new ChartValueAxis(this))
    , m_scroll(new QScrollArea(this))
    , m_bars(new ChartBarArea)
    , m_scrollAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("dashboardChart"));
    auto* row = ui::row(this, {0, 0, 0, 0}, 0);
    row->addWidget(m_axis);
    m_scroll->setObjectName(QStringLiteral("chartScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar area keeps the size relayout() gives it; were it resizable, the scroll area would
    // adjust it to the viewport by itself.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The scroll area takes ownership of the bars, which were created without a parent.
    m_scroll->setWidget(m_bars);
    m_bars->setAutoFillBackground(false); // setWidget fills it; the card shows through
    row->addWidget(m_scroll, 1);
    m_axis->setTop(m_top);

    m_scrollAnimation->setDuration(kScrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_scroll->horizontalScrollBar()->setValue(int(std::round(value.toDouble()))); });
}

DashboardChart::~DashboardChart() = default;

double DashboardChart::reservedWidth() const
{
    return chart::leftTitleReservedSize(m_top);
}

void DashboardChart::setModel(const DashboardOverviewModel& model)
{
    m_points = chart::getData(model);
    m_top = chart::maxY(m_points);
    // m_top has to be set before this and before relayout(), since reservedWidth() is computed
    // from it.
    m_axis->setTop(m_top);
    m_bars->setPoints(m_points, m_top);
    relayout();
    scheduleScroll();
}

void DashboardChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DashboardChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_scrollPending)
        scheduleScroll();
}

void DashboardChart::relayout()
{
    const double reserved = reservedWidth();
    const double area = chart::barAreaWidth(m_points.size(), width(), reserved);
    // Rounded up so that a fractional width does not lose its last pixel. The height is the
    // chart's own, as there is no vertical scrolling.
    m_bars->resize(int(std::ceil(area)), std::max(0, height()));
}

void DashboardChart::scheduleScroll()
{
    // The request is kept as a flag, so one made while hidden survives until showEvent(), and
    // several in a row lead to one scroll: the first timer clears the flag and the later ones
    // return.
    m_scrollPending = true;
    if (!isVisible())
        return; // not on screen yet: when it shows
    // A zero timer lets the current call and its layout changes finish before the viewport width
    // and scroll range are read.
    QTimer::singleShot(0, this, [self = QPointer<DashboardChart>(this)] {
        if (self)
            self->scrollToActiveBar();
    });
}

void DashboardChart::scrollToActiveBar()
{
    // If the chart was hidden before the timer fired, the flag stays set and the next show tries
    // again.
    if (!m_scrollPending || !isVisible())
        return;
    m_scrollPending = false;
    // The bar area must have its current size first, because the scroll bar's maximum used below
    // follows from it.
    relayout();
    const int hour = m_clock ? m_clock->now().time().hour() : QTime::currentTime().hour();
    const auto index = chart::activeIndex(m_points, hour);
    // With no active bar the view stays where it is, and the request counts as done.
    if (!index)
        return;
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    const double target = chart::scrollOffsetFor(*index, m_scroll->viewport()->width(), bar->maximum());
    m_lastAutoScroll = target;
    m_scrollAnimation->stop();
    // The animation starts at the present scroll position, so it also continues smoothly from
    // where the user or an earlier scroll left it.
    m_scrollAnimation->setStartValue(double(bar->value()));
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

} // namespace orvella::home
