/*
 * Sets up a PDF writer on a memory buffer as the measuring device, fills in a missing font size or
 * colour, and passes each layout call to the widget with that one context.
 */
#include "core/documents/pdf/measure.h"

#include <QPdfWriter>

namespace orvella::pdf {

Measure::Measure(TextStyle defaultStyle)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(72);
    m_context.device = m_writer.get();
    m_context.defaultStyle = std::move(defaultStyle);
    if (!m_context.defaultStyle.fontSize)
        m_context.defaultStyle.fontSize = 12.0;
    if (!m_context.defaultStyle.color)
        m_context.defaultStyle.color = QColor(Qt::black);
}

// Defined here, where QPdfWriter is a complete type, as unique_ptr needs to delete it.
Measure::~Measure() = default;

QSizeF Measure::layout(Widget& widget, const Constraints& constraints)
{
    return widget.layout(m_context, constraints);
}

} // namespace orvella::pdf
