#pragma once

#include "core/documents/pdf/geometry.h"
#include "core/documents/pdf/text_style.h"

#include <QFont>
#include <QPainter>
#include <QSizeF>

#include <memory>
#include <utility>
#include <vector>

class QPaintDevice;

namespace orvella::pdf {

class Spanning;

// What a layout pass needs: the device text is measured on (the PDF writer itself, so that
// wrapping matches painting) and the document's default text style.
struct LayoutContext
{
    QPaintDevice* device = nullptr;
    TextStyle defaultStyle;

    // The Qt font of a merged style; the few styles of a document are resolved once each.
    const QFont& fontFor(const TextStyle& merged);

private:
    std::vector<std::pair<TextStyle, QFont>> m_fonts;
};

// One element of a page. Built as a tree, laid out once for a width, then painted.
class Widget
{
public:
    virtual ~Widget() = default;
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Lays the element out within the constraints and remembers its size.
    QSizeF layout(LayoutContext& context, const Constraints& constraints)
    {
        m_size = performLayout(context, constraints);
        return m_size;
    }
    QSizeF size() const { return m_size; }

    // Paints the element (already laid out) with its top-left corner at origin.
    virtual void paint(QPainter& painter, QPointF origin) const = 0;

    // The width the element would take with no limit (tables use it for intrinsic columns).
    virtual double maxIntrinsicWidth(LayoutContext& context) = 0;

    // Share of the free main-axis space in a row or column (0: sized by its content).
    virtual int flex() const { return 0; }
    // With a flex share: whether the child must fill it (true) or may be smaller.
    virtual bool tightFit() const { return true; }

    // Elements the page flow may split between their pieces (table rows, wrap runs).
    virtual Spanning* spanning() { return nullptr; }

protected:
    virtual QSizeF performLayout(LayoutContext& context, const Constraints& constraints) = 0;

private:
    QSizeF m_size;
};

using WidgetPtr = std::unique_ptr<Widget>;
using WidgetList = std::vector<WidgetPtr>;

// Builds a child list from move-only elements: childList(std::move(a), make<Text>("b")).
template <class... W>
WidgetList childList(W&&... widgets)
{
    WidgetList list;
    list.reserve(sizeof...(widgets));
    (list.push_back(std::forward<W>(widgets)), ...);
    return list;
}

// make<Text>("Total", style): a new element as a WidgetPtr.
template <class T, class... Args>
WidgetPtr make(Args&&... args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

} // namespace orvella::pdf
