/*
 * Paints one line of text, cutting it to the width found at paint time, so no shortened copy is
 * stored.
 */
#include "settings/ui/elided_label.h"

#include <QPainter>

namespace orvella::settings {

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_colour(colour)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setToolTip(text);
}

void ElidedLabel::setText(const QString& text)
{
    m_text = text;
    setToolTip(text);
    // The size hint follows the text, so the layout has to ask again.
    updateGeometry();
    update();
}

QSize ElidedLabel::sizeHint() const
{
    return { fontMetrics().horizontalAdvance(m_text), fontMetrics().height() };
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the label below its full text.
    return { 0, fontMetrics().height() };
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.drawText(
        rect(), Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}

} // namespace orvella::settings
