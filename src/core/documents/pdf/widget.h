#pragma once

#include "core/documents/pdf/geometry.h"
#include "core/documents/pdf/latin_shaper.h"
#include "core/documents/pdf/text_style.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QSizeF>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;

namespace orvella::pdf {

// Where the part of an element split over pages may end, and where its next part starts
// (below any gap between the two), both measured from the element's top.
struct PageBreak
{
    double end = 0;
    double resume = 0;
};

// Where a part of an element may end: only where the element breaks of itself (between the rows
// of a table), or also inside what does not break otherwise (between the lines of a table row's
// cells), for a part no page can hold up to its next break of the first kind.
enum class BreakAt { Between, Within };

// What a layout pass needs: the device text is measured on (the PDF writer itself, so that
// wrapping matches painting) and the document's default text style. It also keeps what a
// document repeats: the Qt font of each style and each single line of text once shaped.
struct LayoutContext
{
    QPaintDevice* device = nullptr;
    TextStyle defaultStyle;

    // The Qt font of a merged style; the few styles of a document are resolved once each.
    const QFont& fontFor(const TextStyle& merged) { return m_fonts[std::size_t(fontIndexFor(merged))].second; }
    int fontIndexFor(const TextStyle& merged);
    // text (without line breaks) in the font of fontIndexFor, unwrapped: from the font's Latin
    // shaper when it takes the text, else from QTextLayout (each distinct text once).
    std::shared_ptr<const ShapedLine> shapedLine(int fontIndex, const QString& text);
    // The Latin shaper of a font; null when the font has none.
    const LatinShaper* latinShaper(int fontIndex);
    // For a text that latinShaper(fontIndex) takes and that is drawn straight from the shaper
    // (a table's cell): the shaped line when the document keeps one for it, else null and the
    // engine its glyphs go in. Either is what shapedLine would give: a text keeps the engine
    // it was first shaped in within the document.
    std::shared_ptr<const ShapedLine> takeLatinText(int fontIndex, const QString& text, QRawFont& engine);

private:
    std::vector<std::pair<TextStyle, QFont>> m_fonts;
    struct FontShaper
    {
        std::shared_ptr<const LatinShaper> shaper;
        QRawFont rawFont;         // the engine Qt shapes the font's first face with now
        int registrations = -1;   // FontSet::registrations() when rawFont was taken
        // Texts drawn straight from the shaper since rawFont was taken; when the engine
        // changes they go into earlier with the engine they went out in.
        std::vector<QString> taken;
        QHash<QString, QRawFont> earlier;
        bool changed = false;     // rawFont changed within the document
    };
    std::vector<FontShaper> m_shapers; // by font
    std::vector<QHash<QString, std::shared_ptr<const ShapedLine>>> m_lines; // by font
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

    // Splitting over pages. A part of the element runs from a start (0, or where the last
    // part's break resumes) to an end, and is drawn with repeatedHeight(start) above it (a
    // table's header rows on every page after its first). Containers pass this through to
    // their children; elements that cannot break keep the defaults. Valid after layout.
    //
    // The lowest break whose end lies after start and at or above limit, and above the
    // element's bottom; none when there is no such break. Elements with no breaks of the
    // second kind (BreakAt::Within) give the same breaks for both.
    virtual std::optional<PageBreak> lastBreak(
        double /*start*/, double /*limit*/, BreakAt /*at*/ = BreakAt::Between) const
    {
        return std::nullopt;
    }
    virtual double repeatedHeight(double /*start*/) const { return 0; }
    // Paints the part [start, end) with its top (its repeated rows first) at origin.
    virtual void paintPart(QPainter& painter, QPointF origin, double /*start*/, double /*end*/) const
    {
        paint(painter, origin);
    }
    // Split where it stands when it does not fit in the rest of a page (a table, a wrap), rather
    // than moved whole to the next page when it fits on an empty one.
    virtual bool flowsAcrossPages() const { return false; }
    // How far down from its top the element draws something (0: it draws nothing at all).
    // What lies below is space: a page is never started for it, and it may run past a page's
    // bottom. Valid after layout.
    virtual double contentHeight() const { return size().height(); }

protected:
    virtual QSizeF performLayout(LayoutContext& context, const Constraints& constraints) = 0;

private:
    QSizeF m_size;
};

using WidgetPtr = std::unique_ptr<Widget>;
using WidgetList = std::vector<WidgetPtr>;

// Splitting passed through to a child placed at offset inside its container. A part of the
// container that starts at start starts the child's part there too (or at the child's top).
std::optional<PageBreak> breakInChild(
    const Widget& child, QPointF offset, double start, double limit, BreakAt at = BreakAt::Between);
double repeatedInChild(const Widget& child, QPointF offset, double start);
// The content bottom of a child placed at offset, measured from its container's top (0 when
// the child draws nothing).
double contentInChild(const Widget& child, QPointF offset);
// Paints what of the child lies in the container's part [start, end); a child below the part's
// start is shifted down by shift (what a child above it repeats).
void paintChildPart(const Widget& child, QPainter& painter, QPointF origin, QPointF offset, double start, double end,
                    double shift = 0);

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
