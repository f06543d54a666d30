/*
 * Keeps an untouched template of "0" values beside the edited modules, so rows and saves can fall
 * back to it while edits are stored apart.
 */
#include "users/logic/user_role_matrix.h"

namespace orvella::users {

UserRoleMatrix::UserRoleMatrix(const std::optional<StaffUser>& user)
    : m_template(PermissionModules::fromTemplate(QStringLiteral("0")))
{
    if (user)
        m_edited = PermissionModules::fromMatrix(user->visibility);
}

Permission UserRoleMatrix::row(const QString& module) const
{
    if (const Permission* edited = m_edited.find(module))
        return *edited;
    if (const Permission* base = m_template.find(module))
        return *base;
    return {};
}

void UserRoleMatrix::togglePermission(const QString& module, int action, bool ticked)
{
    const Permission* current = m_edited.find(module);
    if (!current)
        current = m_template.find(module);
    if (!current)
        return;
    // copyWith builds a new Permission before set runs, so current, which may point into m_edited,
    // is no longer needed when set changes that list.
    m_edited.set(module, current->copyWith(action, ticked ? QStringLiteral("1") : QStringLiteral("0")));
}

void UserRoleMatrix::toggleAllPermissions(bool value)
{
    m_edited = PermissionModules::fromTemplate(value ? QStringLiteral("1") : QStringLiteral("0"));
}

PermissionModules UserRoleMatrix::toSend() const
{
    return m_edited.isEmpty() ? m_template : m_edited;
}

} // namespace orvella::users
