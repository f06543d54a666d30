/*
 * Fills in the look of a credential field once and then picks the outline that fits its state. The
 * text field keeps the decoration and asks for the border each time it paints, so a change of
 * focus or error needs a repaint but no new decoration.
 */
#include "auth/ui/auth_input_decoration.h"

#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"

namespace orvella {

const AuthBorder& AuthInputDecoration::border(bool focused, bool hasError) const
{
    if (hasError)
        return focused ? focusedErrorBorder : errorBorder;
    return focused ? focusedBorder : enabledBorder;
}

AuthInputDecoration authInputDecoration(const QString& icon, const QString& label)
{
    AuthInputDecoration d;
    // A leading colon marks a finished resource path, which is kept; a bare name such as "mail"
    // becomes ":/auth/icons/mail.svg".
    d.icon = icon.startsWith(QLatin1Char(':')) ? icon : auth_resources::iconPath(icon);
    d.label = label;
    d.labelColor = auth_colors::white(0.7);
    d.hintColor = auth_colors::white(0.6);
    d.iconColor = auth_colors::link;
    d.fillColor = auth_colors::black(0.2);
    d.enabledBorder = {auth_colors::white(0.25), 1, 12};
    d.focusedBorder = {auth_colors::focused, 1.5, 12};
    d.errorBorder = {auth_colors::redAccent, 1, 12};
    d.focusedErrorBorder = {auth_colors::redAccent, 2, 12};
    return d;
}

} // namespace orvella
