#include "core/session/business_information_model.h"

#include "core/net/api_error.h"

namespace orvella {

namespace {

const char* kindName(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::string:
        return "text";
    case Json::value_t::boolean:
        return "a truth value";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a fraction";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    default:
        return "another kind";
    }
}

[[noreturn]] void wrongKind(const char* record, const char* key, const char* expected, const Json& v)
{
    throw ApiError(QStringLiteral("Invalid %1: \"%2\" should be %3 but is %4")
                       .arg(QLatin1String(record), QLatin1String(key), QLatin1String(expected),
                            QLatin1String(kindName(v))));
}

// Reads the members of one JSON object by their stated kinds.
class StrictObject
{
public:
    StrictObject(const Json& json, const char* record)
        : m_json(json)
        , m_record(record)
    {
        if (!json.is_object())
            throw ApiError(QStringLiteral("Invalid %1: expected an object but got %2")
                               .arg(QLatin1String(record), QLatin1String(kindName(json))));
    }

    const Json* member(const char* key) const
    {
        auto it = m_json.find(key);
        if (it == m_json.end() || it->is_null())
            return nullptr;
        return &*it;
    }

    std::optional<double> number(const char* key) const
    {
        const Json* v = member(key);
        if (!v)
            return std::nullopt;
        if (!v->is_number())
            wrongKind(m_record, key, "a number", *v);
        return v->get<double>();
    }

    std::optional<qint64> integer(const char* key) const
    {
        const Json* v = member(key);
        if (!v)
            return std::nullopt;
        if (!v->is_number_integer())
            wrongKind(m_record, key, "an integer", *v);
        return v->get<qint64>();
    }

    std::optional<QString> text(const char* key) const
    {
        const Json* v = member(key);
        if (!v)
            return std::nullopt;
        if (!v->is_string())
            wrongKind(m_record, key, "text", *v);
        return QString::fromStdString(v->get<std::string>());
    }

    template <class T>
    std::optional<T> object(const char* key) const
    {
        const Json* v = member(key);
        if (!v)
            return std::nullopt;
        if (!v->is_object())
            wrongKind(m_record, key, "an object", *v);
        return T::fromJson(*v);
    }

private:
    const Json& m_json;
    const char* m_record;
};

Json optionalJson(const std::optional<double>& v)
{
    if (!v)
        return nullptr;
    const double d = *v;
    if (d == static_cast<double>(static_cast<qint64>(d)))
        return static_cast<qint64>(d);
    return d;
}

Json optionalJson(const std::optional<QString>& v)
{
    return v ? Json(v->toStdString()) : Json(nullptr);
}

// A matrix value as text: 1 gives "1", "1" stays "1", true gives "true".
QString matrixValueText(const Json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

} // namespace

ActiveBranch ActiveBranch::fromJson(const Json& json)
{
    StrictObject o(json, "active branch");
    return { o.number("id"), o.text("name") };
}

Json ActiveBranch::toJson() const
{
    return { { "id", optionalJson(id) }, { "name", optionalJson(name) } };
}

BusinessCurrency BusinessCurrency::fromJson(const Json& json)
{
    StrictObject o(json, "business currency");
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
    StrictObject o(json, "business meta");
    return { o.number("show_company_name"), o.number("show_phone_number"), o.number("show_address"),
             o.number("show_email"), o.number("show_vat") };
}

Category Category::fromJson(const Json& json)
{
    StrictObject o(json, "business category");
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
    StrictObject o(json, "user");
    User user;
    user.id = o.number("id");
    user.name = o.text("name");
    user.role = o.text("role");
    const Json* visibility = o.member("visibility");
    user.hasFullAccess = visibility == nullptr;
    if (visibility && visibility->is_object()) {
        for (const auto& [module, actions] : visibility->items()) {
            PermissionModule entry { QString::fromStdString(module), {} };
            if (actions.is_object()) {
                for (const auto& [action, value] : actions.items())
                    entry.actions.append({ QString::fromStdString(action), matrixValueText(value) });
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
    StrictObject o(json, "business record");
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
    StrictObject o(json, "business record");
    (void)o.text("message");
    return { o.object<BusinessInfoData>("data") };
}

} // namespace orvella
