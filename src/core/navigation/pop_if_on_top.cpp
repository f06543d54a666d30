/*
 * Looks up the page's navigator at the time of the call and compares its current page with the
 * given one before popping.
 */
#include "core/navigation/pop_if_on_top.h"

#include "core/navigation/navigator.h"

namespace orvella::navigation {

bool popIfOnTop(const QWidget* page, std::any result)
{
    Navigator* navigator = Navigator::of(page);
    if (!navigator || navigator->currentPage() != page)
        return false;
    return navigator->pop(std::move(result));
}

} // namespace orvella::navigation
