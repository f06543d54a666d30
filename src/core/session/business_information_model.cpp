/*
 * Turns the JSON of the business response into typed records. The outermost fromJson checks the
 * root object and reads "data" as a BusinessInfoData, whose field table covers the nested records,
 * the user among them. The user's "visibility" member is handled by hand between two field tables,
 * because it both decides full access and fills the permission matrix. getAllPermissions later
 * flattens that matrix into the keys that permission checks compare.
 */
#include "core/session/business_information_model.h"

#include "core/json/record_fields.h"
#include "core/json/strict.h"

namespace orvella {

namespace {

constexpr std::string_view kUser = "User";
constexpr std::string_view kInfo = "BusinessInfoData";
constexpr std::string_view kModel = "BusinessInformationModel";

// The user's members before and after the permission matrix.
constexpr auto kUserHead = std::tuple { records::field("id", &User::id), records::field("name", &User::name),
    records::field("role", &User::role) };
constexpr auto kUserTail = std::tuple { records::field("email", &User::email),
    records::field("branch_id", &User::branchId), records::field("active_branch_id", &User::activeBranchId),
    records::field("active_branch", &User::activeBranch) };

// The strings are the server's spelling, camelCase and snake_case mixed, and must stay as they are
// when a C++ member is renamed. The member's type picks the accepted kind: the qint64 show flags
// take integers only, while ids and balances may also be fractions.
constexpr auto kInfoFields = std::tuple { records::field("id", &BusinessInfoData::id),
    records::field("companyName", &BusinessInfoData::companyName),
    records::field("address", &BusinessInfoData::address),
    records::field("phoneNumber", &BusinessInfoData::phoneNumber),
    records::field("pictureUrl", &BusinessInfoData::pictureUrl),
    records::field("remainingShopBalance", &BusinessInfoData::remainingShopBalance),
    records::field("shopOpeningBalance", &BusinessInfoData::shopOpeningBalance),
    records::field("vat_no", &BusinessInfoData::vatNo), records::field("vat_name", &BusinessInfoData::vatName),
    records::field("category", &BusinessInfoData::category), records::field("user", &BusinessInfoData::user),
    records::field("thermal_invoice_logo", &BusinessInfoData::thermalInvoiceLogo),
    records::field("a4_invoice_logo", &BusinessInfoData::a4InvoiceLogo),
    records::field("invoice_scanner_logo", &BusinessInfoData::invoiceScannerLogo),
    records::field("sale_rounding_option", &BusinessInfoData::saleRoundingOption),
    records::field("invoice_size", &BusinessInfoData::invoiceSize),
    records::field("invoice_language", &BusinessInfoData::invoiceLanguage),
    records::field("note_label", &BusinessInfoData::noteLabel), records::field("note", &BusinessInfoData::note),
    records::field("gratitude_message", &BusinessInfoData::gratitudeMessage),
    records::field("warranty_void_label", &BusinessInfoData::warrantyVoidLabel),
    records::field("warranty_void", &BusinessInfoData::warrantyVoid),
    records::field("develop_by_level", &BusinessInfoData::developByLevel),
    records::field("develop_by", &BusinessInfoData::developBy),
    records::field("show_note", &BusinessInfoData::showNote),
    records::field("show_gratitude_msg", &BusinessInfoData::showGratitudeMsg),
    records::field("show_invoice_scanner_logo", &BusinessInfoData::showInvoiceScannerLogo),
    records::field("show_a4_invoice_logo", &BusinessInfoData::showA4InvoiceLogo),
    records::field("show_thermal_invoice_logo", &BusinessInfoData::showThermalInvoiceLogo),
    records::field("show_warranty", &BusinessInfoData::showWarranty),
    records::field("email", &BusinessInfoData::email), records::field("meta", &BusinessInfoData::meta),
    records::field("branch_count", &BusinessInfoData::branchCount),
    records::field("business_currency", &BusinessInfoData::businessCurrency) };

// A matrix value as text: 1 gives "1", "1" stays "1", true gives "true".
QString matrixValueText(JsonView value)
{
    // Texts are taken first, since their JSON form would carry quotes and "1" would no longer
    // equal the number 1.
    if (value.isText())
        return value.qtext();
    if (const std::optional<QString> number = numberText(value))
        return *number;
    // Booleans, null, arrays and objects end here. None of their JSON texts is "1", so none of
    // them grants a right.
    return toQString(value.toText());
}

} // namespace

// A wrong kind inside the matrix leaves fewer rights instead of failing the decode as a table
// field would. For example, {"sales": {"read": 1, "delete": "0"}, "brands": null} gives "sales"
// with read "1" and delete "0", then "brands" with no actions.
PermissionMatrix permissionMatrixFromJson(JsonView visibility)
{
    PermissionMatrix matrix;
    if (!visibility.isObject())
        return matrix;
    visibility.forEachMember([&matrix](std::string_view module, JsonView actions) {
        PermissionModule entry { toQString(module), {} };
        if (actions.isObject()) {
            actions.forEachMember([&entry](std::string_view action, JsonView value) {
                entry.actions.append({ toQString(action), matrixValueText(value) });
            });
        }
        // Appended without a search for an earlier entry, so the list keeps the order of the
        // visit.
        matrix.append(std::move(entry));
    });
    return matrix;
}

QStringList User::getAllPermissions() const
{
    QStringList keys;
    // An empty list is ambiguous: a role with nothing allowed gives one too. Callers have to look
    // at hasFullAccess before they read the list as "no rights".
    if (hasFullAccess)
        return keys;
    for (const PermissionModule& module : visibility) {
        for (const auto& [action, value] : module.actions) {
            // A text comparison, so "true" or "01" does not count. Module "products" with delete
            // "1" and price "0" adds only "products.delete".
            if (value == u"1")
                keys.append(module.module + u'.' + action);
        }
    }
    return keys;
}

User User::fromJson(JsonView json)
{
    User user = records::readRecord<User>(json, kUser, kUserHead);
    const JsonView visibility = strict::member(json, "visibility", kUser);
    // Taken from the raw member and not from the matrix, which is empty in both cases: a missing
    // "visibility" means full access, while an empty array or object means a user with no rights
    // at all.
    user.hasFullAccess = visibility.isAbsent();
    user.visibility = permissionMatrixFromJson(visibility);
    records::readFields(json, kUser, user, kUserTail);
    return user;
}

BusinessInfoData BusinessInfoData::fromJson(JsonView json)
{
    BusinessInfoData data = records::readRecord<BusinessInfoData>(json, kInfo, kInfoFields);
    // Accepted and not kept, but still of their stated kinds.
    records::checkNumbers(json, { "business_category_id" }, kInfo);
    records::checkTexts(json, { "created_at", "updated_at", "invoice_logo", "develop_by_link" }, kInfo);
    return data;
}

// "message" is checked to be a text and then dropped. A body without "data" is no error: it gives
// a model whose data is absent, the same result the repository returns for a 401.
BusinessInformationModel BusinessInformationModel::fromJson(const Json& json)
{
    strict::requireObject(json, kModel);
    records::checkTexts(json, { "message" }, kModel);
    return { records::nested<BusinessInfoData>(json, "data", kModel) };
}

} // namespace orvella
