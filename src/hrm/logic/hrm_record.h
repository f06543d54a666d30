#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/payments_transaction.h"
#include "hrm/logic/hrm_module.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <variant>

namespace orvella::hrm {

// The {id, name} reference a record embeds for its employee, department, designation, shift,
// leave type or branch.
struct Reference {
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    friend bool operator==(const Reference&, const Reference&) = default;
};

// One record of a module, its members in the module's field order (ModuleSpec::fields). Each
// member is held in its stated kind, or empty when it was absent or null.
class HrmRecord {
public:
    using Value = std::variant<std::monostate, JsonNumber, QString, Reference, Json,
        QList<sales::PaymentsTransaction>>;

    HrmRecord() = default;
    explicit HrmRecord(ModuleId module);

    // Strict: a member of another kind than its field's throws JsonError naming it.
    static HrmRecord fromJson(ModuleId module, JsonView json);
    // Every member back in field order, null for an empty one (references as {"id","name"}).
    Json toJson() const;

    ModuleId module() const { return m_module; }

    std::optional<JsonNumber> number(std::string_view key) const;
    std::optional<QString> text(std::string_view key) const;
    std::optional<Reference> reference(std::string_view key) const;
    const Json* any(std::string_view key) const;
    // The member without a copy, or null (the filters read these on every keystroke).
    const QString* textRef(std::string_view key) const;
    const QString* refNameRef(std::string_view key) const;
    // The same by field index (ModuleSpec::fieldIndex; -1 gives null), for loops over many records.
    const QString* textAt(int index) const;
    const QString* refNameAt(int index) const;
    const QList<sales::PaymentsTransaction>* transactions(std::string_view key = "transactions") const;

    // The text, or fallback when empty.
    QString textOr(std::string_view key, const QString& fallback) const;
    // The reference's name, or fallback.
    QString refName(std::string_view key, const QString& fallback = QString()) const;

    // The lower-cased members a report's search looks in, joined by a separator no query holds
    // (attendance: employee, date, times; leave: employee, leave type, month, status); built
    // once when the record is read.
    const QString& searchText() const { return m_search; }

    // Sets one member (for tests, fixtures and benchmarks); the key must be a field of the module.
    void set(std::string_view key, Value value);

private:
    const Value* find(std::string_view key) const;

    ModuleId m_module = ModuleId::Departments;
    void buildSearchText();

    QList<Value> m_values;
    QString m_search;
};

// The answer of a list request: "message" and "data". An absent or null "data" leaves records
// empty (screens show an empty list); a "data" of another kind than a list fails.
struct HrmListModel {
    std::optional<QString> message;
    std::optional<QList<HrmRecord>> records;

    static HrmListModel fromJson(ModuleId module, JsonView json);
    // Decodes the raw bytes of an answer with the fast parser.
    static HrmListModel decode(ModuleId module, const QByteArray& body);
    Json toJson() const;

    const QList<HrmRecord>& list() const;
};

} // namespace orvella::hrm
