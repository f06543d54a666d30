#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"
#include "core/session/business_information_model.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace orvella::users {

// The small branch reference of a staff user ({id, name}); not the branch record.
struct Branch : records::TableRecord<Branch> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static constexpr std::string_view kRecord = "Branch";
    static constexpr auto kFields
        = std::tuple { records::field("id", &Branch::id), records::field("name", &Branch::name) };

    friend bool operator==(const Branch&, const Branch&) = default;
};

// One module's row of a permission matrix: each of the five actions (read, create, update,
// delete, price, the order of permission_template::kActions) is "1" (granted), "0", or absent
// (the action does not apply to the module: the form shows no box for it).
struct Permission {
    std::array<std::optional<QString>, 5> actions;

    const std::optional<QString>& value(int action) const { return actions[std::size_t(action)]; }
    bool isGranted(int action) const { return value(action) == QStringLiteral("1"); }

    // A copy in which the given action holds value; the others keep theirs.
    Permission copyWith(int action, const QString& value) const;

    // The five keys of an object, each as text or absent (other keys are not kept).
    static Permission fromJson(JsonView json);
    // One module of a matrix: the five actions it holds, by their keys.
    static Permission fromModule(const PermissionModule& module);
    // Only the actions that are present, in the order read, create, update, delete, price.
    Json toJson() const;

    friend bool operator==(const Permission&, const Permission&) = default;
};

// A matrix by module: module key -> Permission, in order.
struct PermissionModules {
    QList<QPair<QString, Permission>> modules;

    bool isEmpty() const { return modules.isEmpty(); }
    qsizetype size() const { return modules.size(); }
    const Permission* find(const QString& module) const;
    // Replaces the module's entry where it stands, or adds it at the end.
    void set(const QString& module, const Permission& permission);

    // Every module of an object whose members are action objects, in the object's order.
    static PermissionModules fromJson(JsonView json);
    // A staff user's matrix as the server gave it.
    static PermissionModules fromMatrix(const PermissionMatrix& matrix);
    // The permission template, every applicable action set to value ("0" or "1").
    static PermissionModules fromTemplate(const QString& value);

    // The multipart fields of the matrix: for each module in order and each present action in
    // the order read, create, update, delete, price, "visibility[<module>][<action>]" with its
    // value.
    QList<QPair<QString, QString>> formFields() const;

    friend bool operator==(const PermissionModules&, const PermissionModules&) = default;
};

// One staff user as the server lists it. Every member must have its kind: a value of another
// kind (a "branch_id" sent as text, say) fails the read of the whole list with JsonError. The
// keys "business_id", "active_branch_id" (whole numbers), "phone", "image", "lang" (texts),
// "is_verified" (number) and "branch" (a Branch) are checked and not kept.
struct StaffUser {
    std::optional<JsonNumber> id;
    std::optional<qint64> branchId;
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<QString> role;
    // Never absent: an empty matrix when "visibility" is missing or not an object. A module
    // whose value is not an object has no actions; each action's value is its text form (the
    // number 1 reads "1", the text "1" stays "1").
    PermissionMatrix visibility;

    // The id in a request path ("12"; a real id keeps its fraction, "12.0").
    QString idText() const { return id ? id->toString() : QString(); }

    static StaffUser fromJson(JsonView json);
};

} // namespace orvella::users
