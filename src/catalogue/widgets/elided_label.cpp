/*
 * Keeps the full string apart from the shown one and cuts it afresh on each new text and each
 * resize, so a label that grows wider shows more of its words again.
 */
#include "catalogue/widgets/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace orvella::catalogue {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    // Ignored keeps the text's own width out of the layout, so a long text cannot widen the
    // column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_full = text;
    setToolTip(text);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return { 0, QLabel::minimumSizeHint().height() };
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    const int width = qMax(0, contentsRect().width());
    setText(width > 0 ? fontMetrics().elidedText(m_full, Qt::ElideRight, width) : m_full);
}

} // namespace orvella::catalogue
