/*
 * Takes over the page in either case: it goes to the navigator found from the starting widget, or
 * is deleted here.
 */
#include "core/navigation/push_page.h"

#include "core/navigation/navigator.h"

namespace orvella::navigation {

void pushPage(const QWidget* from, QWidget* page)
{
    if (!page)
        return;
    if (Navigator* navigator = Navigator::of(from))
        [[maybe_unused]] auto pushed = navigator->push(page);
    else
        delete page;
}

} // namespace orvella::navigation
