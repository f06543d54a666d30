/*
 * Draws the trend line pictures and builds the summary cards for the profit screens. Both the
 * plain trend pictures and the rising and falling card icons end in trendIcon: trendPixmap picks
 * the colour by trend, while a card's icon takes the card's accent. buildMetricCard paints its
 * icon through tintMetricIcon, which can be called again later with the icon label the card gave
 * back. ResizeArea hands its size changes to a callback.
 */
#include "reports/ui/profit_report_widgets.h"

#include "core/report/ui/report_glyphs.h"
#include "core/ui/layout_kit.h"
#include "core/ui/line_icon_painter.h"
#include "core/widgets/elided_label.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace orvella::reports::profit_widgets {

namespace {

const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kRed(0xDC, 0x26, 0x26);
const QColor kGrey(0x94, 0xA3, 0xB8);

void paintTrend(QPainter& painter, const QRectF& box, Trend trend, const QColor& colour)
{
    // The lines go by the box's own edges; the icon painter gives the pen and puts the painter back.
    const ui::LineIconPainter icon(painter, box, 1, ui::lineIconPen(colour, std::max(1.5, box.width() / 10)),
                                   ui::GridFit::PlacePoints);
    const qreal l = box.left();
    const qreal r = box.right();
    const qreal t = box.top();
    const qreal b = box.bottom();
    const qreal w = box.width();
    const qreal h = box.height();
    if (trend == Trend::Flat) {
        painter.drawLine(QPointF(l, t + h / 2), QPointF(r, t + h / 2));
        return;
    }
    // Shares of the height count from the edge the line starts at, the bottom when rising and the
    // top when falling, so one set of points serves both. A size 20 icon has a box 14 high from 3
    // to 17: y(0.9) is 17 - 12.6 = 4.4 when rising and 3 + 12.6 = 15.6 when falling.
    const bool rising = trend == Trend::Rising;
    // Down-up-down line towards the end corner, with the arrow head there.
    const auto y = [&](qreal share) { return rising ? b - share * h : t + share * h; };
    QPainterPath path(QPointF(l, y(0.1)));
    path.lineTo(l + w * 0.38, y(0.55));
    path.lineTo(l + w * 0.58, y(0.35));
    path.lineTo(r, y(0.9));
    painter.drawPath(path);
    painter.drawLine(QPointF(r, y(0.9)), QPointF(r - w * 0.3, y(0.9)));
    painter.drawLine(QPointF(r, y(0.9)), QPointF(r, y(0.6)));
}

// The trend line at twice the resolution, a little in from the picture's edges.
QPixmap trendIcon(Trend trend, int size, const QColor& colour)
{
    QPixmap pixmap = ui::iconCanvas(size, 2);
    QPainter painter(&pixmap);
    paintTrend(painter, QRectF(2, 3, size - 4, size - 6), trend, colour);
    return pixmap;
}

QPixmap iconPixmap(MetricIcon glyph, int size, const QColor& accent)
{
    switch (glyph) {
    case MetricIcon::Wallet:
        return report_glyphs::pixmap(report_glyphs::Glyph::Wallet, size, accent);
    case MetricIcon::Box:
        return report_glyphs::pixmap(report_glyphs::Glyph::Box, size, accent);
    case MetricIcon::Rising:
    case MetricIcon::Falling:
        break;
    }
    // Only the two trend kinds get here. MetricIcon has no flat one, so the flat line is reached
    // through trendPixmap alone.
    return trendIcon(glyph == MetricIcon::Rising ? Trend::Rising : Trend::Falling, size, accent);
}

} // namespace

QPixmap trendPixmap(Trend trend, int size)
{
    return trendIcon(trend, size, trend == Trend::Rising ? kGreen : trend == Trend::Falling ? kRed : kGrey);
}

// Both labels given back are children of the card and are deleted with it.
QWidget* buildMetricCard(const MetricCardData& data, const QString& name, QWidget* parent, QLabel*& value,
                         QLabel*& icon)
{
    auto* card = new QFrame(parent);
    card->setObjectName(name + QStringLiteral("Box"));
    // The rule picks the card by its object name, which must be set by now. A plain QFrame rule
    // would also draw the border round the labels, as QLabel is a QFrame.
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 14px; }")
                            .arg(card->objectName()));
    card->setMinimumWidth(0);
    auto* grid = ui::grid(card, {16, 14, 16, 14});
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    icon = new QLabel(card);
    icon->setFixedSize(34, 34);
    icon->setAlignment(Qt::AlignCenter);
    tintMetricIcon(icon, data.icon, data.accent);
    grid->addWidget(icon, 0, 0);
    auto* label = new ElidedLabel(data.label, card);
    label->setStyleSheet(QStringLiteral("color: #64748B; font-size: 13px; font-weight: 600;"));
    grid->addWidget(label, 0, 1);
    value = new ElidedLabel(data.value, card);
    value->setObjectName(name);
    value->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 22px; font-weight: 700;"));
    grid->addWidget(value, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return card;
}

void tintMetricIcon(QLabel* icon, MetricIcon glyph, const QColor& accent)
{
    // Alpha 30 of 255 is about 12% of the accent: #16A34A gives the back #1e16a34a, alpha first.
    QColor back = accent;
    back.setAlpha(30);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(back.name(QColor::HexArgb)));
    icon->setPixmap(iconPixmap(glyph, 20, accent));
}

ResizeArea::ResizeArea(std::function<void()> resized, QWidget* parent)
    : QWidget(parent)
    , m_resized(std::move(resized))
{
}

void ResizeArea::resizeEvent(QResizeEvent* event)
{
    // The widget already has its new size when the callback runs; an empty callback is skipped.
    QWidget::resizeEvent(event);
    if (m_resized)
        m_resized();
}

} // namespace orvella::reports::profit_widgets
