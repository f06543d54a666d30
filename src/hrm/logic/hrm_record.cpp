/*
 * Turns the server's JSON into records and lists and back, steered by the field table of each
 * module instead of a class per module. A record keeps one value slot per field, in table order,
 * and the lookups by key go through the field index to that slot. Reading is strict: a member of
 * the wrong kind throws, and one bad record fails its whole list. The search text is derived from
 * the slots, so whatever changes a slot has to rebuild it.
 */
#include "hrm/logic/hrm_record.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::hrm {

namespace {

// Both parts are optional: a reference without an id or a name is kept with that part unset.
Reference readReference(JsonView value, std::string_view record)
{
    Reference ref;
    ref.id = strict::jsonNumber(value, "id", record);
    ref.name = strict::text(value, "name", record);
    return ref;
}

// The name used in decoding errors of the whole answer, made from the record's name:
// "DepartmentData" gives "DepartmentListModel". A name without the "Data" ending just gets the
// suffix.
std::string listName(ModuleId id)
{
    std::string name(module(id).record);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, "Data") == 0)
        name.resize(name.size() - 4);
    return name + "ListModel";
}

} // namespace

// Makes a slot for each field at once, because fromJson writes to the slots by index.
HrmRecord::HrmRecord(ModuleId module)
    : m_module(module)
{
    m_values.resize(qsizetype(hrm::module(module).fields.size()));
}

// Walks the field table, not the JSON, so members the table does not list are ignored. A slot that
// gets no value stays std::monostate, which the getters report as unset and toJson writes as null.
HrmRecord HrmRecord::fromJson(ModuleId id, JsonView json)
{
    const ModuleSpec& moduleEntry = hrm::module(id);
    strict::requireObject(json, moduleEntry.record);
    HrmRecord record(id);
    for (std::size_t i = 0; i < moduleEntry.fields.size(); ++i) {
        const FieldSpec& field = moduleEntry.fields[i];
        Value& slot = record.m_values[qsizetype(i)];
        switch (field.kind) {
        case FieldKind::Number:
            if (auto n = strict::jsonNumber(json, field.key, moduleEntry.record))
                slot = *n;
            break;
        case FieldKind::Text:
            if (auto t = strict::text(json, field.key, moduleEntry.record))
                slot = std::move(*t);
            break;
        // Copied out as owned JSON whatever its kind; null is left unset so that it reads the same
        // as a missing member.
        case FieldKind::Any: {
            const JsonView value = json[field.key];
            if (!value.isNullish())
                slot = value.toJson();
            break;
        }
        case FieldKind::Ref: {
            const JsonView value = strict::object(json, field.key, moduleEntry.record);
            if (!value.isAbsent())
                slot = readReference(value, moduleEntry.record);
            break;
        }
        case FieldKind::Transactions:
            if (auto rows = records::list<sales::PaymentsTransaction>(json, field.key, moduleEntry.record))
                slot = std::move(*rows);
            break;
        }
    }
    record.buildSearchText();
    return record;
}

// Only attendance and leave requests get a search text; for the other modules count stays 0 and
// the text is empty.
void HrmRecord::buildSearchText()
{
    static constexpr std::string_view attendance[] = { "employee", "date", "time_in", "time_out" };
    static constexpr std::string_view leave[] = { "employee", "leave_type", "month", "status" };
    const std::string_view* begin = nullptr;
    std::size_t count = 0;
    if (m_module == ModuleId::Attendance) {
        begin = attendance;
        count = std::size(attendance);
    } else if (m_module == ModuleId::LeaveRequests) {
        begin = leave;
        count = std::size(leave);
    }
    // set() runs this again on a filled record, so the old text has to go first.
    m_search.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const int index = hrm::module(m_module).fieldIndex(begin[i]);
        // A member may be plain text or a reference, in which case its name is searched. A key the
        // module lacks has index -1, which both lookups answer with null.
        const QString* text = textAt(index);
        if (!text)
            text = refNameAt(index);
        // The separator goes in even when the member is unset, and it stops a query from matching
        // across two neighbours: "Ann" with no date, then "08:30:00", gives "ann", two separators
        // and "08:30:00".
        if (i)
            m_search += QChar(0x1F);
        if (text)
            m_search += text->toLower();
    }
}

// Picks the output by the kind each slot really holds, and the last branch turns an unset slot
// into null. A new alternative in Value needs its own branch here, or it would be written as null
// too.
Json HrmRecord::toJson() const
{
    const ModuleSpec& moduleEntry = hrm::module(m_module);
    Json json = Json::object();
    for (std::size_t i = 0; i < moduleEntry.fields.size(); ++i) {
        const std::string key(moduleEntry.fields[i].key);
        const Value& value = m_values[qsizetype(i)];
        if (const auto* n = std::get_if<JsonNumber>(&value))
            json[key] = n->toJson();
        else if (const auto* t = std::get_if<QString>(&value))
            json[key] = fromQString(*t);
        else if (const auto* r = std::get_if<Reference>(&value)) {
            Json ref = Json::object();
            ref["id"] = records::write(r->id);
            ref["name"] = records::write(r->name);
            json[key] = std::move(ref);
        } else if (const auto* a = std::get_if<Json>(&value))
            json[key] = *a;
        else if (const auto* rows = std::get_if<QList<sales::PaymentsTransaction>>(&value)) {
            Json list = Json::array();
            for (const auto& row : *rows) {
                Json item = Json::object();
                item["id"] = records::write(row.id);
                item["transaction_type"] = records::write(row.transactionType);
                item["amount"] = records::write(row.amount);
                item["payment_type_id"] = records::write(row.paymentTypeId);
                list.push_back(std::move(item));
            }
            json[key] = std::move(list);
        } else
            json[key] = nullptr;
    }
    return json;
}

// Null for a key the module does not have, and for a default-constructed record, which has no
// slots yet.
const HrmRecord::Value* HrmRecord::find(std::string_view key) const
{
    const int index = hrm::module(m_module).fieldIndex(key);
    if (index < 0 || index >= m_values.size())
        return nullptr;
    return &m_values[index];
}

// The value's kind is not checked against the field's; a value of another kind is stored, and the
// getter for the field's own kind then finds nothing.
void HrmRecord::set(std::string_view key, Value value)
{
    // A default-constructed record has no slots, so they are made on the first set.
    if (m_values.isEmpty())
        m_values.resize(qsizetype(hrm::module(m_module).fields.size()));
    const int index = hrm::module(m_module).fieldIndex(key);
    // Stops on an unknown key in debug builds; with asserts off the value is dropped.
    Q_ASSERT(index >= 0);
    if (index >= 0)
        m_values[index] = std::move(value);
    buildSearchText();
}

// Nothing is converted: a number that is stored as text gives nullopt here. The other typed
// getters work the same way.
std::optional<JsonNumber> HrmRecord::number(std::string_view key) const
{
    const Value* value = find(key);
    if (const auto* n = value ? std::get_if<JsonNumber>(value) : nullptr)
        return *n;
    return std::nullopt;
}

std::optional<QString> HrmRecord::text(std::string_view key) const
{
    const Value* value = find(key);
    if (const auto* t = value ? std::get_if<QString>(value) : nullptr)
        return *t;
    return std::nullopt;
}

std::optional<Reference> HrmRecord::reference(std::string_view key) const
{
    const Value* value = find(key);
    if (const auto* r = value ? std::get_if<Reference>(value) : nullptr)
        return *r;
    return std::nullopt;
}

// Points into the record's own slot, so it must not be used after the record is changed or
// destroyed.
const QString* HrmRecord::textRef(std::string_view key) const
{
    const Value* value = find(key);
    return value ? std::get_if<QString>(value) : nullptr;
}

const QString* HrmRecord::refNameRef(std::string_view key) const
{
    const Value* value = find(key);
    const auto* ref = value ? std::get_if<Reference>(value) : nullptr;
    return ref && ref->name ? &*ref->name : nullptr;
}

const QString* HrmRecord::textAt(int index) const
{
    if (index < 0 || index >= m_values.size())
        return nullptr;
    return std::get_if<QString>(&m_values[index]);
}

const QString* HrmRecord::refNameAt(int index) const
{
    if (index < 0 || index >= m_values.size())
        return nullptr;
    const auto* ref = std::get_if<Reference>(&m_values[index]);
    return ref && ref->name ? &*ref->name : nullptr;
}

const Json* HrmRecord::any(std::string_view key) const
{
    const Value* value = find(key);
    return value ? std::get_if<Json>(value) : nullptr;
}

const QList<sales::PaymentsTransaction>* HrmRecord::transactions(std::string_view key) const
{
    const Value* value = find(key);
    return value ? std::get_if<QList<sales::PaymentsTransaction>>(value) : nullptr;
}

// The fallback stands in for an unset member only; a member holding an empty string comes back as
// that empty string.
QString HrmRecord::textOr(std::string_view key, const QString& fallback) const
{
    return text(key).value_or(fallback);
}

QString HrmRecord::refName(std::string_view key, const QString& fallback) const
{
    const auto ref = reference(key);
    return ref && ref->name ? *ref->name : fallback;
}

HrmListModel HrmListModel::fromJson(ModuleId id, JsonView json)
{
    const std::string name = listName(id);
    strict::requireObject(json, name);
    HrmListModel model;
    model.message = strict::text(json, "message", name);
    const JsonView data = strict::array(json, "data", name);
    if (!data.isAbsent()) {
        QList<HrmRecord> out;
        out.reserve(qsizetype(data.size()));
        data.forEachElement([&](JsonView element) { out.append(HrmRecord::fromJson(id, element)); });
        model.records = std::move(out);
    }
    return model;
}

// The parsed document is a named local so that it outlives the views fromJson reads from it; the
// model returned owns its values.
HrmListModel HrmListModel::decode(ModuleId id, const QByteArray& body)
{
    const JsonDocument document = JsonDocument::parse(body);
    return fromJson(id, document.root());
}

// "data" is left out when records is unset and written as [] when the list is empty, so the two
// cases stay apart.
Json HrmListModel::toJson() const
{
    Json json = Json::object();
    json["message"] = records::write(message);
    if (records) {
        Json list = Json::array();
        for (const HrmRecord& record : *records)
            list.push_back(record.toJson());
        json["data"] = std::move(list);
    }
    return json;
}

// The shared empty list gives callers something to refer to when there are no records. Otherwise
// the reference points into this model, which must outlive its use.
const QList<HrmRecord>& HrmListModel::list() const
{
    static const QList<HrmRecord> empty;
    return records ? *records : empty;
}

} // namespace orvella::hrm
