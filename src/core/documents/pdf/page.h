#pragma once

#include "core/documents/pdf/page_format.h"
#include "core/documents/pdf/widget.h"

#include <functional>
#include <optional>

namespace orvella::pdf {

// What a page's builders know about it: its number (from 1, across the whole document) and
// the number of pages of the document.
struct PageContext
{
    int pageNumber = 1;
    int pagesCount = 1;
};

using PageBuilder = std::function<WidgetPtr(const PageContext&)>;

// One page whose content is built for it and fills the box inside its margins.
struct Page
{
    PageFormat format = PageFormat::letter();
    std::optional<EdgeInsets> margin; // set: takes the place of the format's margins
    PageBuilder build;
};

// Pages that a body of blocks flows over, each with a header on top and a footer at the
// bottom built for that page. A block that does not fit in the space left moves whole to the
// next page when it fits on one; a table (repeating its header rows), a wrap, or a container
// holding one, continues where it stands instead, and so does any block taller than a page.
// Containers (padding, box, column, sized box) break inside their children, a text between its
// lines, a table between its rows and a wrap between its runs. A block that cannot be broken
// to fit on a page makes Document::save() throw DocumentError; nothing is ever cut off.
struct MultiPage
{
    PageFormat format = PageFormat::letter();
    std::optional<EdgeInsets> margin; // set: takes the place of the format's margins
    PageBuilder header;               // may be empty
    PageBuilder footer;               // may be empty
    WidgetList body;
};

} // namespace orvella::pdf
