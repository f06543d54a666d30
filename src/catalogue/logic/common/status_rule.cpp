/*
 * Decides whether a status of varying JSON kind means active.
 */
#include "catalogue/logic/common/status_rule.h"

namespace orvella::catalogue {

bool isActiveStatus(const std::optional<Json>& status)
{
    if (!status)
        return false;
    // Compared as a double, so 1 and 1.0 both count.
    if (status->is_number())
        return status->get<double>() == 1.0;
    if (status->is_string()) {
        const auto& text = status->get_ref<const std::string&>();
        // Exact match: "active" in lower case is inactive.
        return text == "Active" || text == "1";
    }
    return false;
}

} // namespace orvella::catalogue
