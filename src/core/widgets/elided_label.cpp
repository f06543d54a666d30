/*
 * Replaces QLabel's painting with a single line shortened afresh at each paint, so the stored text
 * stays whole and a wider label shows more of it again.
 */
#include "core/widgets/elided_label.h"

#include <QPainter>

namespace orvella {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    setText(text);
    setToolTip(text);
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Measures the whole text, not the shortened one, plus 2 to spare.
    return { fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2,
        QLabel::sizeHint().height() };
}

QSize ElidedLabel::minimumSizeHint() const
{
    // With a width of 0 a layout can squeeze the label below its text.
    return { 0, QLabel::minimumSizeHint().height() };
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = contentsRect();
    // Painting by hand bypasses QLabel, so colour, font and alignment have to be taken from the
    // widget here.
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(box, int(alignment() | Qt::TextSingleLine),
        fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
}

} // namespace orvella
