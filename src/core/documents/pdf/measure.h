#pragma once

#include "core/documents/pdf/widget.h"

#include <QBuffer>

#include <memory>

class QPdfWriter;

namespace orvella::pdf {

// Lays elements out as a document's pages do, without writing anything: text is measured on
// the same 72 dpi PDF device, so what a measurement finds (a text cut at its lines, a size)
// holds on the page.
class Measure final
{
public:
    // defaultStyle: the document's default text style.
    explicit Measure(TextStyle defaultStyle = {});
    ~Measure();
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    QSizeF layout(Widget& widget, const Constraints& constraints);

private:
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    LayoutContext m_context;
};

} // namespace orvella::pdf
