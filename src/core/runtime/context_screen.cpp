/*
 * Keeps references to a context and its container, which must be set beforehand.
 */
#include "core/runtime/context_screen.h"

#include "core/runtime/app_context.h"

namespace orvella {

ContextScreen::ContextScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_container(*context.container)
{
}

} // namespace orvella
