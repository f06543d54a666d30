#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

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

struct ActiveBranch
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static ActiveBranch fromJson(const Json& json);
    Json toJson() const;
};

struct BusinessCurrency
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> code;
    std::optional<QString> symbol;
    std::optional<QString> position;

    static BusinessCurrency fromJson(const Json& json);
    Json toJson() const;
};

// Which business fields document headers show (1 = show).
struct BusinessMeta
{
    std::optional<JsonNumber> showCompanyName;
    std::optional<JsonNumber> showPhoneNumber;
    std::optional<JsonNumber> showAddress;
    std::optional<JsonNumber> showEmail;
    std::optional<JsonNumber> showVat;

    static BusinessMeta fromJson(const Json& json);
};

// The business category (the product and sale records have their own classes of this name).
struct Category
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static Category fromJson(const Json& json);
    Json toJson() const;
};

// One module of a role's permission matrix: action -> "1" (allowed) or another text, in the
// server's order.
struct PermissionModule
{
    QString module;
    QList<QPair<QString, QString>> actions;
};
using PermissionMatrix = QList<PermissionModule>;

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

    static User fromJson(const Json& json);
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

    static BusinessInfoData fromJson(const Json& json);
};

struct BusinessInformationModel
{
    std::optional<BusinessInfoData> data;

    static BusinessInformationModel fromJson(const Json& json);
};

} // namespace orvella
