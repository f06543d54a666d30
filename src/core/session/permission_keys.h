#pragma once

#include <QString>

namespace orvella {

// A permission key is "<module>.<action>" (for example "products.delete"), compared exactly.
// The actions in use are read, create, update, delete and price. An older form,
// "<thing>_<verb>_permit", is never produced by a role matrix, so only full access passes it.
namespace permission_actions {
inline constexpr char read[] = "read";
inline constexpr char create[] = "create";
inline constexpr char update[] = "update";
inline constexpr char remove[] = "delete";
inline constexpr char price[] = "price";
} // namespace permission_actions

// module + "." + action.
inline QString permissionKey(const QString& module, const QString& action)
{
    return module + u'.' + action;
}

// Keys that write requests name as their permission.
namespace permission_keys {
inline constexpr char productsDelete[] = "products.delete";
inline constexpr char rackCreate[] = "rack_create_permit";
inline constexpr char rackUpdate[] = "rack_update_permit";
inline constexpr char rackDelete[] = "rack_delete_permit";
inline constexpr char bankCreate[] = "bank_create_permit";
inline constexpr char bankUpdate[] = "bank_update_permit";
inline constexpr char bankDelete[] = "bank_delete_permit";
inline constexpr char bankRead[] = "bank_read_permit";
inline constexpr char bankView[] = "bank_view_permit";
inline constexpr char bankTransactionCreate[] = "bank_transaction_create_permit";
inline constexpr char cashTransactionEdit[] = "cash_transaction_edit_permit";
inline constexpr char cashTransactionDelete[] = "cash_transaction_delete_permit";
inline constexpr char chequeDeposit[] = "cheque_deposit_permit";
inline constexpr char variationCreate[] = "variation_create_permit";
inline constexpr char variationRead[] = "variation_read_permit";
inline constexpr char variationUpdate[] = "variation_update_permit";
inline constexpr char variationDelete[] = "variation_delete_permit";
} // namespace permission_keys

// Permissions the category form asks, one per member.
enum class Permit { categoriesCreate, categoriesUpdate };

// The key a Permit member carries.
inline QString permitKey(Permit permit)
{
    switch (permit) {
    case Permit::categoriesCreate:
        return QStringLiteral("categories.create");
    case Permit::categoriesUpdate:
        return QStringLiteral("categories.update");
    }
    return {};
}

} // namespace orvella
