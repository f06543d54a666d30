#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <span>

namespace orvella {

class S;

// The permission template: the fixed list of modules a staff user's permission matrix covers,
// the actions that apply to each, and the label under which the staff user form shows it. It
// is the vocabulary of the rights screens ask for: "<module>.<action>" from a module key and an
// action key of this table. The server stores a staff user's matrix under these keys exactly
// ("department", "shelfs", "parity-wise-profit" included).
//
// Rights that no row grants: "branches.read/create/update/delete" and the older
// "<thing>_<verb>_permit" keys (see permission_keys.h); only full access passes them.
namespace permission_template {

// The five actions in the order of the form's columns: read, create, update, delete, price.
inline constexpr std::array<const char*, 5> kActions { "read", "create", "update", "delete", "price" };

// Bits of an action set, one per entry of kActions.
enum Action : quint8 {
    Read = 1 << 0,
    Create = 1 << 1,
    Update = 1 << 2,
    Delete = 1 << 3,
    Price = 1 << 4,
};

struct Row {
    const char* module;
    // The label's getter of the message class, read in the language in force.
    QString (S::*label)() const;
    quint8 actions;

    // Whether the action of column `index` (0-4, the order of kActions) applies.
    bool has(int index) const { return index >= 0 && index < 5 && (actions & (1u << index)) != 0; }
    // The applicable action keys in column order.
    QStringList actionKeys() const;
    QString moduleKey() const { return QString::fromLatin1(module); }
};

// The 75 rows in the order the form lists them.
std::span<const Row> rows();

// The row of a module key, or nullptr when the template has none.
const Row* find(const QString& module);

// The label of a row in the language in force (the module key while no catalogue is loaded).
QString label(const Row& row);

} // namespace permission_template

} // namespace orvella
