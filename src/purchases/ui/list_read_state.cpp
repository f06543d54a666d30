/*
 * Builds the stack shown while a list is read: loading page at index 0, retry panel at index 1, so
 * content the caller adds starts at 2.
 */
#include "purchases/ui/list_read_state.h"

#include "core/ui/style_kit.h"

#include <utility>

namespace orvella::purchases {

ListReadArea listReadArea(const QString& prefix, QWidget* parent, std::function<void()> retry)
{
    ListReadArea out;
    out.area = new QStackedWidget(parent);
    out.area->setObjectName(prefix + QStringLiteral("Area"));
    out.area->addWidget(ui::loadingPage(prefix + QStringLiteral("Loading"), out.area));
    out.error = new RetryPanel(RetryPanel::Style::Page, prefix + QStringLiteral("Error"), out.area);
    // The panel is the connection's context, so what retry captures must live as long as the
    // panel.
    QObject::connect(out.error, &RetryPanel::retryRequested, out.error, std::move(retry));
    out.area->addWidget(out.error);
    return out;
}

} // namespace orvella::purchases
