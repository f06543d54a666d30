/*
 * Reads staff users from JSON strictly and converts permission matrices between the server's form,
 * five-slot Permission arrays and multipart fields. The slots follow
 * permission_template::kActions, so an action is known by its position and a change of that order
 * changes what a stored index means. An absent slot stays distinct from "0": it is left out of the
 * JSON and of the form fields. PermissionModules keeps its modules in a list, so their order
 * carries through from the input to formFields.
 */
#include "users/logic/staff_user_record.h"

#include "core/json/record_fields.h"
#include "core/session/permission_template.h"

namespace orvella::users {

namespace {

constexpr std::string_view kPermission = "Permission";
constexpr std::string_view kUser = "StaffUser";

// The user's own members, before the permission matrix.
constexpr auto kUserFields = std::tuple { records::field("id", &StaffUser::id),
    records::field("branch_id", &StaffUser::branchId), records::field("email", &StaffUser::email),
    records::field("name", &StaffUser::name), records::field("role", &StaffUser::role) };

namespace pt = permission_template;

// Gives the position of key in kActions, such as 2 for "update", or -1 for an unknown key, which
// fromModule then leaves out.
int actionIndex(QStringView key)
{
    for (std::size_t i = 0; i < pt::kActions.size(); ++i) {
        if (key == QLatin1StringView(pt::kActions[i]))
            return int(i);
    }
    return -1;
}

} // namespace

Permission Permission::copyWith(int action, const QString& value) const
{
    Permission copy = *this;
    // An index outside the five slots, such as -1 or 5, changes nothing and yields a plain copy.
    if (action >= 0 && action < int(copy.actions.size()))
        copy.actions[std::size_t(action)] = value;
    return copy;
}

Permission Permission::fromJson(JsonView json)
{
    strict::requireObject(json, kPermission);
    Permission permission;
    for (std::size_t i = 0; i < pt::kActions.size(); ++i)
        permission.actions[i] = strict::text(json, pt::kActions[i], kPermission);
    return permission;
}

Permission Permission::fromModule(const PermissionModule& module)
{
    Permission permission;
    for (const auto& [action, value] : module.actions) {
        const int index = actionIndex(action);
        if (index >= 0)
            permission.actions[std::size_t(index)] = value;
    }
    return permission;
}

Json Permission::toJson() const
{
    Json json = Json::object();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i])
            json[pt::kActions[i]] = fromQString(*actions[i]);
    }
    return json;
}

// Returns the first match, or nullptr. The pointer goes into the list, so it must not be used
// after set has appended to it.
const Permission* PermissionModules::find(const QString& module) const
{
    for (const auto& entry : modules) {
        if (entry.first == module)
            return &entry.second;
    }
    return nullptr;
}

void PermissionModules::set(const QString& module, const Permission& permission)
{
    for (auto& entry : modules) {
        if (entry.first == module) {
            entry.second = permission;
            return;
        }
    }
    modules.append({ module, permission });
}

PermissionModules PermissionModules::fromJson(JsonView json)
{
    strict::requireObject(json, "PermissionModules");
    PermissionModules out;
    json.forEachMember([&out](std::string_view module, JsonView actions) {
        out.modules.append({ toQString(module), Permission::fromJson(actions) });
    });
    return out;
}

PermissionModules PermissionModules::fromMatrix(const PermissionMatrix& matrix)
{
    PermissionModules out;
    for (const PermissionModule& module : matrix)
        out.modules.append({ module.module, Permission::fromModule(module) });
    return out;
}

PermissionModules PermissionModules::fromTemplate(const QString& value)
{
    PermissionModules out;
    for (const pt::Row& row : pt::rows()) {
        Permission permission;
        for (int i = 0; i < int(pt::kActions.size()); ++i) {
            // An action that does not apply to the row stays absent, so formFields later makes no
            // field for it.
            if (row.has(i))
                permission.actions[std::size_t(i)] = value;
        }
        out.modules.append({ row.moduleKey(), permission });
    }
    return out;
}

QList<QPair<QString, QString>> PermissionModules::formFields() const
{
    QList<QPair<QString, QString>> fields;
    for (const auto& [module, permission] : modules) {
        for (std::size_t i = 0; i < pt::kActions.size(); ++i) {
            // A module "Sales" with read "1", price "0" and the rest absent gives two fields:
            // visibility[Sales][read] with "1" and visibility[Sales][price] with "0".
            if (permission.actions[i])
                fields.append(
                    { QStringLiteral("visibility[%1][%2]").arg(module, QLatin1StringView(pt::kActions[i])),
                        *permission.actions[i] });
        }
    }
    return fields;
}

StaffUser StaffUser::fromJson(JsonView json)
{
    StaffUser user = records::readRecord<StaffUser>(json, kUser, kUserFields);
    user.visibility = permissionMatrixFromJson(json["visibility"]);
    (void)strict::integer(json, "business_id", kUser);
    (void)strict::integer(json, "active_branch_id", kUser);
    // The results of this check and its neighbours are dropped; the calls matter because a value
    // of the wrong kind throws and so fails the record.
    records::checkTexts(json, { "phone", "image", "lang" }, kUser);
    (void)strict::jsonNumber(json, "is_verified", kUser);
    (void)records::nested<Branch>(json, "branch", kUser);
    return user;
}

} // namespace orvella::users
