/*
 * Turns the JSON of a ledger page into typed rows. fromBody parses the bytes, checks the outer
 * shape, passes each element of "data" to PartyLedgerModel::fromJson and then reads the two page
 * numbers. The strict readers throw JsonError on a wrong kind, while amounts and dates turn into
 * absent values instead. No reader here catches, so one row that throws ends the whole page: a
 * caller gets a complete page or an exception.
 */
#include "ledger/logic/party_ledger_model.h"

#include "core/json/json_error.h"

#include <limits>

namespace orvella::ledger {

namespace {

// A missing key and a null both come back as nullopt. An empty text is still a text and is
// returned as a value, so callers can tell it from an absent one.
std::optional<QString> strictText(JsonView object, std::string_view key)
{
    const JsonView value = object[key];
    if (value.isNullish())
        return std::nullopt;
    if (!value.isText())
        throw JsonError(JsonError::Reason::WrongKind,
                        "The ledger row's \"" + std::string(key) + "\" is not a text", std::string(key));
    return value.qtext();
}

std::optional<qint64> strictInteger(JsonView object, std::string_view key, const char* what)
{
    const JsonView value = object[key];
    if (value.isNullish())
        return std::nullopt;
    // An unsigned value above 9223372036854775807 is an integer but does not fit qint64, so it is
    // refused here, before integer() is called.
    if (!value.isInteger() || (value.isUnsigned() && value.unsignedInteger() > quint64(std::numeric_limits<qint64>::max())))
        throw JsonError(JsonError::Reason::WrongKind, std::string(what) + " \"" + std::string(key) + "\" is not an integer",
                        std::string(key));
    return value.integer();
}

// Any JSON value as its text: a text as it stands, a number as the server wrote it, true and
// false, and objects and lists as compact JSON.
std::optional<QString> anyText(JsonView value)
{
    if (value.isNullish())
        return std::nullopt;
    if (value.isText())
        return value.qtext();
    if (const std::optional<QString> number = numberText(value))
        return number;
    if (value.isBoolean())
        return value.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(value.toText());
}

} // namespace

std::optional<JsonNumber> ledgerAmount(JsonView value)
{
    if (value.isText())
        return JsonNumber::parse(value.text());
    if (value.isNumber())
        return JsonNumber::real(value.real());
    // Null, booleans, lists and objects end here, so an amount of the wrong kind costs the row one
    // figure and not the whole page.
    return std::nullopt;
}

PartyLedgerModel PartyLedgerModel::fromJson(JsonView json)
{
    if (!json.isObject())
        throw JsonError(JsonError::Reason::WrongKind, "A ledger row is not an object");
    PartyLedgerModel row;
    row.id = strictInteger(json, "id", "The ledger row's");
    row.platform = strictText(json, "platform");
    row.creditAmount = ledgerAmount(json["credit_amount"]);
    row.debitAmount = ledgerAmount(json["debit_amount"]);
    row.date = anyText(json["date"]);
    row.balance = ledgerAmount(json["balance"]);
    row.invoiceNo = strictText(json, "invoice_no");
    return row;
}

PartyLedgerResponse PartyLedgerResponse::fromBody(const QByteArray& body, int askedPage)
{
    const JsonDocument document = JsonDocument::parse(std::string_view(body.constData(), std::size_t(body.size())));
    const JsonView root = document.root();
    if (!root.isObject())
        throw JsonError(JsonError::Reason::WrongKind, "The ledger answer is not an object");
    const JsonView list = root["data"];
    if (!list.isArray())
        throw JsonError(JsonError::Reason::WrongKind, "The ledger answer holds no list under \"data\"", "data");
    PartyLedgerResponse page;
    page.data.reserve(qsizetype(list.size()));
    list.forEachElement([&page](JsonView element) { page.data.append(PartyLedgerModel::fromJson(element)); });
    // Narrows to int only after the range check: 2147483648 throws instead of wrapping to a
    // negative page. Zero and negative numbers pass.
    auto pageNumber = [&root](std::string_view key, int fallback) {
        const std::optional<qint64> value = strictInteger(root, key, "The ledger answer's");
        if (!value)
            return fallback;
        if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            throw JsonError(JsonError::Reason::WrongKind, "The ledger answer's page number is out of range",
                            std::string(key));
        return int(*value);
    };
    page.lastPage = pageNumber("last_page", 1);
    // The notifier goes on while currentPage < lastPage. With both keys absent, page 1 gives 1 <
    // 1, which ends the paging after that page.
    page.currentPage = pageNumber("current_page", askedPage);
    return page;
}

} // namespace orvella::ledger
