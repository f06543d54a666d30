#include "core/session/business_information_model.h"

#include "core/json/strict.h"

namespace orvella {

namespace {

// Reads the members of one JSON object by their stated kinds.
class StrictObject
{
public:
    StrictObject(const Json& json, const char* record)
        : m_json(strict::requireObject(json, record))
        , m_record(record)
    {
    }

    const Json* member(const char* key) const { return strict::member(m_json, key, m_record); }
    std::optional<JsonNumber> number(const char* key) const { return strict::jsonNumber(m_json, key, m_record); }
    std::optional<qint64> integer(const char* key) const { return strict::integer(m_json, key, m_record); }
    std::optional<QString> text(const char* key) const { return strict::text(m_json, key, m_record); }

    template <class T>
    std::optional<T> object(const char* key) const
    {
        const Json* v = strict::object(m_json, key, m_record);
        if (!v)
            return std::nullopt;
        return T::fromJson(*v);
    }

private:
    const Json& m_json;
    const char* m_record;
};

Json optionalJson(const std::optional<JsonNumber>& v)
{
    return v ? v->toJson() : Json(nullptr);
}

Json optionalJson(const std::optional<QString>& v)
{
    return v ? Json(fromQString(*v)) : Json(nullptr);
}

// A matrix value as text: 1 gives "1", "1" stays "1", true gives "true".
QString matrixValueText(const Json& v)
{
    if (v.is_string())
        return toQString(v.get<std::string>());
    if (const std::optional<QString> number = numberText(v))
        return *number;
    return toQString(toJsonText(v));
}

} // namespace

ActiveBranch ActiveBranch::fromJson(const Json& json)
{
    StrictObject o(json, "ActiveBranch");
    return { o.number("id"), o.text("name") };
}

Json ActiveBranch::toJson() const
{
    return { { "id", optionalJson(id) }, { "name", optionalJson(name) } };
}

BusinessCurrency BusinessCurrency::fromJson(const Json& json)
{
    StrictObject o(json, "BusinessCurrency");
    return { o.number("id"), o.text("name"), o.text("code"), o.text("symbol"), o.text("position") };
}

Json BusinessCurrency::toJson() const
{
    return { { "id", optionalJson(id) },
             { "name", optionalJson(name) },
             { "code", optionalJson(code) },
             { "symbol", optionalJson(symbol) },
             { "position", optionalJson(position) } };
}

BusinessMeta BusinessMeta::fromJson(const Json& json)
{
    StrictObject o(json, "BusinessMeta");
    return { o.number("show_company_name"), o.number("show_phone_number"), o.number("show_address"),
             o.number("show_email"), o.number("show_vat") };
}

Category Category::fromJson(const Json& json)
{
    StrictObject o(json, "Category");
    return { o.number("id"), o.text("name") };
}

Json Category::toJson() const
{
    return { { "id", optionalJson(id) }, { "name", optionalJson(name) } };
}

QStringList User::getAllPermissions() const
{
    QStringList keys;
    if (hasFullAccess)
        return keys;
    for (const PermissionModule& module : visibility) {
        for (const auto& [action, value] : module.actions) {
            if (value == u"1")
                keys.append(module.module + u'.' + action);
        }
    }
    return keys;
}

User User::fromJson(const Json& json)
{
    StrictObject o(json, "User");
    User user;
    user.id = o.number("id");
    user.name = o.text("name");
    user.role = o.text("role");
    const Json* visibility = o.member("visibility");
    user.hasFullAccess = visibility == nullptr;
    if (visibility && visibility->is_object()) {
        for (const auto& [module, actions] : visibility->items()) {
            PermissionModule entry { toQString(module), {} };
            if (actions.is_object()) {
                for (const auto& [action, value] : actions.items())
                    entry.actions.append({ toQString(action), matrixValueText(value) });
            }
            user.visibility.append(std::move(entry));
        }
    }
    user.email = o.text("email");
    user.branchId = o.number("branch_id");
    user.activeBranchId = o.number("active_branch_id");
    user.activeBranch = o.object<ActiveBranch>("active_branch");
    return user;
}

BusinessInfoData BusinessInfoData::fromJson(const Json& json)
{
    StrictObject o(json, "BusinessInfoData");
    BusinessInfoData d;
    d.id = o.number("id");
    d.companyName = o.text("companyName");
    d.address = o.text("address");
    d.phoneNumber = o.text("phoneNumber");
    d.pictureUrl = o.text("pictureUrl");
    d.remainingShopBalance = o.number("remainingShopBalance");
    d.shopOpeningBalance = o.number("shopOpeningBalance");
    d.vatNo = o.text("vat_no");
    d.vatName = o.text("vat_name");
    d.category = o.object<Category>("category");
    d.user = o.object<User>("user");
    d.thermalInvoiceLogo = o.text("thermal_invoice_logo");
    d.a4InvoiceLogo = o.text("a4_invoice_logo");
    d.invoiceScannerLogo = o.text("invoice_scanner_logo");
    d.saleRoundingOption = o.text("sale_rounding_option");
    d.invoiceSize = o.text("invoice_size");
    d.invoiceLanguage = o.text("invoice_language");
    d.noteLabel = o.text("note_label");
    d.note = o.text("note");
    d.gratitudeMessage = o.text("gratitude_message");
    d.warrantyVoidLabel = o.text("warranty_void_label");
    d.warrantyVoid = o.text("warranty_void");
    d.developByLevel = o.text("develop_by_level");
    d.developBy = o.text("develop_by");
    d.showNote = o.integer("show_note");
    d.showGratitudeMsg = o.integer("show_gratitude_msg");
    d.showInvoiceScannerLogo = o.integer("show_invoice_scanner_logo");
    d.showA4InvoiceLogo = o.integer("show_a4_invoice_logo");
    d.showThermalInvoiceLogo = o.integer("show_thermal_invoice_logo");
    d.showWarranty = o.integer("show_warranty");
    d.email = o.text("email");
    d.meta = o.object<BusinessMeta>("meta");
    d.branchCount = o.number("branch_count");
    d.businessCurrency = o.object<BusinessCurrency>("business_currency");
    // Accepted and not kept, but still of their stated kinds.
    (void)o.number("business_category_id");
    (void)o.text("created_at");
    (void)o.text("updated_at");
    (void)o.text("invoice_logo");
    (void)o.text("develop_by_link");
    return d;
}

BusinessInformationModel BusinessInformationModel::fromJson(const Json& json)
{
    StrictObject o(json, "BusinessInformationModel");
    (void)o.text("message");
    return { o.object<BusinessInfoData>("data") };
}

} // namespace orvella
