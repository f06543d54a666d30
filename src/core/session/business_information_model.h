#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvella {

// The business record (GET "/business") and its parts. Each member is taken only in its
// stated JSON kind ("number": integer or fraction; "integer": integer only; "text": string);
// absent or null leaves the field absent, any other kind throws JsonError (WrongKind) and
// fails the whole decode. Numbers keep the kind they were sent in.

struct ActiveBranch : records::TableRecord<ActiveBranch>
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static constexpr std::string_view kRecord = "ActiveBranch";
    static constexpr auto kFields
        = std::tuple { records::field("id", &ActiveBranch::id), records::field("name", &ActiveBranch::name) };
};

struct BusinessCurrency : records::TableRecord<BusinessCurrency>
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> code;
    std::optional<QString> symbol;
    std::optional<QString> position;

    static constexpr std::string_view kRecord = "BusinessCurrency";
    static constexpr auto kFields = std::tuple { records::field("id", &BusinessCurrency::id),
        records::field("name", &BusinessCurrency::name), records::field("code", &BusinessCurrency::code),
        records::field("symbol", &BusinessCurrency::symbol), records::field("position", &BusinessCurrency::position) };
};

// Which business fields document headers show (1 = show).
struct BusinessMeta : records::TableReader<BusinessMeta>
{
    std::optional<JsonNumber> showCompanyName;
    std::optional<JsonNumber> showPhoneNumber;
    std::optional<JsonNumber> showAddress;
    std::optional<JsonNumber> showEmail;
    std::optional<JsonNumber> showVat;

    static constexpr std::string_view kRecord = "BusinessMeta";
    static constexpr auto kFields = std::tuple { records::field("show_company_name", &BusinessMeta::showCompanyName),
        records::field("show_phone_number", &BusinessMeta::showPhoneNumber),
        records::field("show_address", &BusinessMeta::showAddress),
        records::field("show_email", &BusinessMeta::showEmail), records::field("show_vat", &BusinessMeta::showVat) };
};

// The business category (the product and sale records have their own classes of this name).
struct Category : records::TableRecord<Category>
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static constexpr std::string_view kRecord = "Category";
    static constexpr auto kFields
        = std::tuple { records::field("id", &Category::id), records::field("name", &Category::name) };
};

// One module of a role's permission matrix: action -> "1" (allowed) or another text, in the
// server's order.
struct PermissionModule
{
    QString module;
    QList<QPair<QString, QString>> actions;
};
using PermissionMatrix = QList<PermissionModule>;

// The matrix of a "visibility" object: its modules in order, each action's value as text (the
// number 1 reads "1", a text stays as it is, any other value its JSON text); a module whose
// value is not an object has no actions. Anything but an object gives an empty matrix.
PermissionMatrix permissionMatrixFromJson(JsonView visibility);

// The signed-in user.
struct User
{
    // True exactly when "visibility" is absent or null: the owner, who may do everything.
    bool hasFullAccess = true;
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> role;
    PermissionMatrix visibility;
    std::optional<QString> email;
    std::optional<JsonNumber> branchId;
    std::optional<JsonNumber> activeBranchId;
    std::optional<ActiveBranch> activeBranch;

    // Empty with full access; else module + "." + action for every action whose value is
    // exactly "1", in the matrix's order.
    QStringList getAllPermissions() const;

    static User fromJson(JsonView json);
};

struct BusinessInfoData
{
    std::optional<JsonNumber> id;
    std::optional<QString> companyName;
    std::optional<QString> address;
    std::optional<QString> phoneNumber;
    std::optional<QString> pictureUrl;
    std::optional<JsonNumber> remainingShopBalance;
    std::optional<JsonNumber> shopOpeningBalance;
    std::optional<QString> vatNo;
    std::optional<QString> vatName;
    std::optional<Category> category;
    std::optional<User> user;
    std::optional<QString> thermalInvoiceLogo;
    std::optional<QString> a4InvoiceLogo;
    std::optional<QString> invoiceScannerLogo;
    std::optional<QString> saleRoundingOption;
    std::optional<QString> invoiceSize;
    std::optional<QString> invoiceLanguage;
    std::optional<QString> noteLabel;
    std::optional<QString> note;
    std::optional<QString> gratitudeMessage;
    std::optional<QString> warrantyVoidLabel;
    std::optional<QString> warrantyVoid;
    std::optional<QString> developByLevel;
    std::optional<QString> developBy;
    std::optional<qint64> showNote;
    std::optional<qint64> showGratitudeMsg;
    std::optional<qint64> showInvoiceScannerLogo;
    std::optional<qint64> showA4InvoiceLogo;
    std::optional<qint64> showThermalInvoiceLogo;
    std::optional<qint64> showWarranty;
    std::optional<QString> email;
    std::optional<BusinessMeta> meta;
    std::optional<JsonNumber> branchCount;
    std::optional<BusinessCurrency> businessCurrency;

    // branchCount, absent counting as 0.
    double branchCountOrZero() const { return branchCount ? branchCount->toDouble() : 0.0; }

    static BusinessInfoData fromJson(JsonView json);
};

struct BusinessInformationModel
{
    std::optional<BusinessInfoData> data;

    static BusinessInformationModel fromJson(const Json& json);
};

} // namespace orvella
