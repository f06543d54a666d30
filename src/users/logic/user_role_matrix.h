#pragma once

#include "users/logic/staff_user_record.h"

#include <QString>

#include <optional>

namespace orvella::users {

// The matrix the staff form edits. It starts empty for a new user and as the user's own matrix
// (every module the server gave, also those the template lacks) for an edited one, and holds
// only the modules that were pre-filled or touched. A row shows the edited entry of its module
// when there is one, else the template's.
class UserRoleMatrix final {
public:
    explicit UserRoleMatrix(const std::optional<StaffUser>& user = std::nullopt);

    // What the row of module shows: the edited entry, else the template's ("0" for every
    // applicable action), else nothing applies.
    Permission row(const QString& module) const;
    const PermissionModules& edited() const { return m_edited; }

    // Sets one action of one module to "1" (ticked) or "0"; a module neither edited nor in the
    // template is left alone. A newly touched module is added at the end.
    void togglePermission(const QString& module, int action, bool ticked);
    // Replaces the whole matrix with the template, every applicable action "1" or "0": modules
    // of the edited user that the template lacks are dropped.
    void toggleAllPermissions(bool value);

    // What a save sends: the edited matrix, or the template with every action "0" when nothing
    // was edited.
    PermissionModules toSend() const;

private:
    PermissionModules m_template;
    PermissionModules m_edited;
};

} // namespace orvella::users
