/*
 * Draws a rounded filter button with a label and a count, and fades its colours when it is
 * selected or released. setSelected() flips the flag and starts an animation on the fill property;
 * each step goes through setFill(), which asks for a repaint, and paintEvent() blends the border,
 * background and text colours from that value. sizeHint() and paintEvent() use the same paddings,
 * so they have to change together.
 */
#include "pos/ui/category_pill.h"

#include "pos/ui/pos_style.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

QFont pillFont(const QFont& base, bool bold)
{
    QFont font = base;
    font.setPixelSize(12);
    font.setWeight(bold ? QFont::Bold : QFont::Medium);
    return font;
}

// Straight-line blend per channel: t = 0 gives a, t = 1 gives b, and 0.2 to 0.6 at t = 0.5 gives
// 0.4. Alpha is not carried over, so the result is opaque.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

CategoryPill::CategoryPill(const QString& label, int count, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_count(count)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setText(label);
    setFixedHeight(32);
}

QSize CategoryPill::sizeHint() const
{
    // Measured in bold even while unselected, so selecting the pill does not change its width. A
    // 50 px label and a 14 px count give 14 + 50 + 8 + 26 + 8 = 106.
    const QFontMetrics label(pillFont(font(), true));
    const QFontMetrics small(pillFont(font(), false));
    const int countWidth = small.horizontalAdvance(QString::number(m_count)) + 12;
    return {14 + label.horizontalAdvance(m_label) + 8 + countWidth + 8, 32};
}

void CategoryPill::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    auto* animation = new QPropertyAnimation(this, "fill", this);
    animation->setDuration(200);
    animation->setStartValue(m_fill);
    animation->setEndValue(selected ? 1.0 : 0.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CategoryPill::setFill(qreal fill)
{
    m_fill = fill;
    update();
}

void CategoryPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1 px outline centred on this path stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(mix(ui::role::kBorder, ui::role::kAccent, m_fill), 1));
    painter.setBrush(mix(Qt::white, ui::role::kAccent, m_fill));
    painter.drawRoundedRect(box, 16, 16);
    if (hasFocus()) {
        painter.setPen(QPen(ui::role::kAccent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 15, 15);
    }

    const QColor text = mix(ui::role::kInk, Qt::white, m_fill);
    const QFont labelFont = pillFont(font(), m_selected);
    painter.setFont(labelFont);
    painter.setPen(text);
    const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(m_label);
    painter.drawText(QRect(14, 0, labelWidth + 2, height()), Qt::AlignVCenter, m_label);

    const QFont countFont = pillFont(font(), false);
    const QString count = QString::number(m_count);
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(count) + 12;
    const QRectF countBox(14 + labelWidth + 8, 7, countWidth, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? ui::tint(Qt::white, 0.22) : ui::role::kSurface);
    painter.drawRoundedRect(countBox, 9, 9);
    painter.setFont(countFont);
    painter.setPen(text);
    painter.drawText(countBox, Qt::AlignCenter, count);
}

} // namespace orvella::pos
