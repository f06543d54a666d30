/*
 * Turns the JSON answers about invoice templates into plain records and back, and finds the
 * message in an error answer. The fromJson functions pass text members through memberText and
 * jsonTextForm, so a value of an unexpected kind becomes text instead of a failure. Optional
 * members keep absent and empty apart, and toJson writes null or leaves the key out for an absent
 * one. The link of a rendered invoice takes the most work, as it may sit in several places and at
 * several depths.
 */
#include "invoices/logic/invoice_api_models.h"

#include "core/json/json_number.h"
#include "core/net/api_config.h"

#include <QRegularExpression>

namespace orvella::invoices {

namespace {

void writeOptional(Json& json, const char* key, const std::optional<QString>& value)
{
    json[key] = value ? Json(value->toStdString()) : Json(nullptr);
}

// The first non-null of "share_url", "url" and "link" inside an object.
const Json* firstLink(const Json& object)
{
    // The key order is the priority, and only null is skipped: {"share_url": null, "link": "x"}
    // gives "x", while an empty string counts as found. The returned pointer leads into the object
    // and is good only as long as that lives.
    for (const char* key : { "share_url", "url", "link" }) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

} // namespace

// Works recursively and drops the quotes of strings, so [1, null, "a"] reads "[1, null, a]". Null
// gives none at the top but the word "null" inside a list or object, which keeps the member
// visible there.
std::optional<QString> jsonTextForm(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float())
        if (const std::optional<QString> text = numberText(value))
            return *text;
    if (value.is_array()) {
        QStringList items;
        for (const Json& item : value)
            items << jsonTextForm(item).value_or(QStringLiteral("null"));
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    if (value.is_object()) {
        QStringList members;
        for (auto it = value.begin(); it != value.end(); ++it)
            members << QString::fromStdString(it.key()) + QStringLiteral(": ")
                    + jsonTextForm(it.value()).value_or(QStringLiteral("null"));
        return u'{' + members.join(QStringLiteral(", ")) + u'}';
    }
    return std::nullopt;
}

// The kind check lets callers pass any parsed value; a list or a bare string simply has no
// members.
std::optional<QString> memberText(const Json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : jsonTextForm(*it);
}

InvoiceTemplateItem InvoiceTemplateItem::fromJson(const Json& json)
{
    InvoiceTemplateItem item;
    item.id = memberText(json, "id").value_or(QString());
    item.name = memberText(json, "name").value_or(QString());
    item.imageUrl = memberText(json, "image_url");
    return item;
}

Json InvoiceTemplateItem::toJson() const
{
    Json json = Json::object();
    json["id"] = id.toStdString();
    json["name"] = name.toStdString();
    // Unlike the responses below, an absent image_url is left out rather than written as null;
    // fromJson reads both the same way.
    if (imageUrl)
        json["image_url"] = imageUrl->toStdString();
    return json;
}

QString InvoiceTemplateItem::resolvedImageUrl() const
{
    // An image_url of blanks only counts as missing here. The fallback paths start without a
    // slash, so domain() has to end in one.
    if (imageUrl && !imageUrl->trimmed().isEmpty())
        return imageUrl->trimmed();
    if (id == QLatin1String("a4"))
        return APIConfig::domain() + QStringLiteral("assets/images/logo/a4-new-invoice.png");
    if (id == QLatin1String("3_inch_80mm"))
        return APIConfig::domain() + QStringLiteral("assets/images/logo/3-inch-size-new-invoice.png");
    return APIConfig::domain() + QStringLiteral("assets/images/invoices/") + id + QStringLiteral(".png");
}

SingleInvoiceHtmlResponse SingleInvoiceHtmlResponse::fromJson(const Json& json)
{
    SingleInvoiceHtmlResponse response;
    response.message = memberText(json, "message");
    response.html = memberText(json, "html");
    std::optional<QString> link;
    if (json.is_object()) {
        if (const auto shared = json.find("share_url"); shared != json.end() && !shared->is_null()) {
            // A share_url object holding none of the three keys leaves link unset, so the search
            // goes on in "data".
            if (shared->is_object()) {
                if (const Json* inner = firstLink(*shared))
                    link = jsonTextForm(*inner);
            } else {
                link = jsonTextForm(*shared);
            }
        }
        if (!link) {
            if (const auto data = json.find("data"); data != json.end() && data->is_object()) {
                if (const Json* found = firstLink(*data)) {
                    const Json* value = found;
                    // One wrapper is opened: {"data": {"url": {"link": "x"}}} gives "x". When the
                    // wrapper holds no link either, value is null and link stays unset.
                    if (found->is_object())
                        value = firstLink(*found);
                    if (value)
                        link = jsonTextForm(*value);
                }
            }
        }
    }
    // An object that came as its text: the address inside it.
    if (link && link->startsWith(u'{') && link->contains(QLatin1String("http"))) {
        // The match ends at whitespace, a comma or a closing brace, the characters with which
        // jsonTextForm ends a member inside an object. A text without a match stays the link as it
        // is.
        static const QRegularExpression address(QStringLiteral(R"(https?:\/\/[^\s,}]+)"));
        const QRegularExpressionMatch match = address.match(*link);
        if (match.hasMatch())
            link = match.captured(0);
    }
    response.shareUrl = link;
    return response;
}

Json SingleInvoiceHtmlResponse::toJson() const
{
    Json json = Json::object();
    writeOptional(json, "message", message);
    writeOptional(json, "share_url", shareUrl);
    writeOptional(json, "html", html);
    return json;
}

AllInvoiceHtmlResponse AllInvoiceHtmlResponse::fromJson(const Json& json)
{
    AllInvoiceHtmlResponse response;
    response.message = memberText(json, "message");
    if (json.is_object()) {
        if (const auto data = json.find("data"); data != json.end() && data->is_object()) {
            // QMap sorts by key, so the server's order of templates is not kept. An empty object
            // still gives a present, empty map, which differs from no data at all.
            QMap<QString, QString> map;
            for (auto it = data->begin(); it != data->end(); ++it)
                map.insert(QString::fromStdString(it.key()), jsonTextForm(it.value()).value_or(QString()));
            response.data = std::move(map);
        }
    }
    return response;
}

Json AllInvoiceHtmlResponse::toJson() const
{
    Json json = Json::object();
    writeOptional(json, "message", message);
    if (data) {
        Json map = Json::object();
        for (auto it = data->cbegin(); it != data->cend(); ++it)
            map[it.key().toStdString()] = it.value().toStdString();
        json["data"] = std::move(map);
    } else {
        json["data"] = nullptr;
    }
    return json;
}

InvoiceSettingsResponse InvoiceSettingsResponse::fromJson(const Json& json)
{
    InvoiceSettingsResponse response;
    response.message = memberText(json, "message");
    response.invoiceSize = memberText(json, "invoice_size");
    if (json.is_object()) {
        if (const auto list = json.find("available_templates"); list != json.end() && list->is_array()) {
            // A list without any objects gives an empty list, not an absent one.
            QList<InvoiceTemplateItem> items;
            for (const Json& member : *list)
                if (member.is_object())
                    items << InvoiceTemplateItem::fromJson(member);
            response.availableTemplates = std::move(items);
        }
    }
    return response;
}

Json InvoiceSettingsResponse::toJson() const
{
    Json json = Json::object();
    writeOptional(json, "message", message);
    writeOptional(json, "invoice_size", invoiceSize);
    if (availableTemplates) {
        Json list = Json::array();
        for (const InvoiceTemplateItem& item : *availableTemplates)
            list.push_back(item.toJson());
        json["available_templates"] = std::move(list);
    } else {
        json["available_templates"] = nullptr;
    }
    return json;
}

std::optional<QString> extractErrorMessage(const QString& body)
{
    // An error body need not be JSON, an HTML page for example, so a failed parse means no message
    // and the caller falls back to its own text. An empty "message" still counts as one;
    // {"message": null, "error": "x"} gives "x".
    try {
        const Json json = parseJson(body);
        if (!json.is_object())
            return std::nullopt;
        if (auto message = memberText(json, "message"))
            return message;
        return memberText(json, "error");
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace orvella::invoices
