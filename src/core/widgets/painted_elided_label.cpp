/*
 * Paints one line of text itself, cutting it to the current width at each paint, so the stored
 * text stays whole. The Fit given at construction decides the size policy, the hints and where the
 * whole text can still be read.
 */
#include "core/widgets/painted_elided_label.h"

#include <QPainter>

#include <algorithm>

namespace orvella {

PaintedElidedLabel::PaintedElidedLabel(
    const QString& text, const QFont& font, const QColor& colour, Fit fit, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_colour(colour)
    , m_fit(fit)
{
    setFont(font);
    if (m_fit == Fit::Stretch)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    describe();
}

void PaintedElidedLabel::setText(const QString& text)
{
    m_text = text;
    describe();
    // Makes the layout ask for the new size hint; update() is still needed when the size stays the
    // same.
    updateGeometry();
    update();
}

void PaintedElidedLabel::describe()
{
    if (m_fit == Fit::Stretch)
        setToolTip(m_text);
    else
        setAccessibleName(m_text);
}

QSize PaintedElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int extra = m_fit == Fit::Compact ? 2 : 0;
    return { metrics.horizontalAdvance(m_text) + extra, metrics.height() };
}

QSize PaintedElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    if (m_fit == Fit::Stretch)
        return { 0, metrics.height() };
    // The sample is an upper limit: a text 20 pixels wide with a 45 pixel sample asks for 22.
    return { std::min(sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("Mmm…"))),
        metrics.height() };
}

void PaintedElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_colour);
    // The side is worked out here, and AlignAbsolute keeps Qt from mirroring it again in a
    // right-to-left row.
    const Qt::Alignment start = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    painter.setLayoutDirection(layoutDirection());
    painter.drawText(rect(), int(Qt::AlignAbsolute | start | Qt::AlignVCenter),
        fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}

} // namespace orvella
