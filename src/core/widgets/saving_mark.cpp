/*
 * Holds a form busy for the length of a scope, whichever way that scope is left.
 */
#include "core/widgets/saving_mark.h"

namespace orvella {

SavingMark::SavingMark(QWidget* form, bool& saving, QWidget* control)
    : m_form(form)
    , m_saving(&saving)
    , m_control(control)
{
    saving = true;
    control->setEnabled(false);
}

SavingMark::~SavingMark()
{
    // The flag and the control are raw pointers reached only behind this check, so both must live
    // as long as the form.
    if (!m_form)
        return;
    *m_saving = false;
    m_control->setEnabled(true);
}

} // namespace orvella
