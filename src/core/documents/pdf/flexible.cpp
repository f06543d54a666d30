/*
 * Lays the child out under the constraints it is given and constrains the result; without a child
 * it constrains a zero size.
 */
#include "core/documents/pdf/flexible.h"

namespace orvella::pdf {

Flexible::Flexible(WidgetPtr child, int flex, bool tight)
    : ChildHolder(std::move(child))
    , m_flex(flex)
    , m_tight(tight)
{
}

QSizeF Flexible::performLayout(LayoutContext& context, const Constraints& constraints)
{
    if (!m_child)
        return constraints.constrain({ 0, 0 });
    return constraints.constrain(m_child->layout(context, constraints));
}

} // namespace orvella::pdf
