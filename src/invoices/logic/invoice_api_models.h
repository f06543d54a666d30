#pragma once

#include "core/json/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace orvella::invoices {

// The answers of the server's invoice templates. Text members take the ordinary text form of
// whatever JSON value they hold (a number 3 reads "3", an object reads "{key: value}"); null and
// missing keys leave them absent, or take the named default.

// The text form of a JSON value; none for null.
std::optional<QString> jsonTextForm(const Json& value);
// The text form of the member key of an object; none when it is missing or null.
std::optional<QString> memberText(const Json& object, const char* key);

// One template the server can render an invoice in.
struct InvoiceTemplateItem
{
    QString id;   // "" when missing or null
    QString name; // "" when missing or null
    std::optional<QString> imageUrl; // "image_url"

    static InvoiceTemplateItem fromJson(const Json& json);
    // {"id", "name"} and "image_url" only when set.
    Json toJson() const;

    // The preview picture: the trimmed image_url when it is not blank (used as it is), else a
    // picture under the server's root address by id ("a4", "3_inch_80mm" and the rest).
    QString resolvedImageUrl() const;
};

// One rendered invoice and its public link.
struct SingleInvoiceHtmlResponse
{
    std::optional<QString> message;
    std::optional<QString> shareUrl;
    std::optional<QString> html;

    // The link comes from "share_url" (or the first of "share_url", "url", "link" inside it when
    // it is an object), else from those keys inside "data" (one level further when that is an
    // object too); a link that is an object's text holding an address gives that address.
    static SingleInvoiceHtmlResponse fromJson(const Json& json);
    // {"message", "share_url", "html"}.
    Json toJson() const;
};

// The invoice of one sale in every template.
struct AllInvoiceHtmlResponse
{
    std::optional<QString> message;
    // Template id to HTML ("" for null); absent when "data" is no object.
    std::optional<QMap<QString, QString>> data;

    static AllInvoiceHtmlResponse fromJson(const Json& json);
    Json toJson() const;
};

// The business's template settings: its default template and the templates on offer.
struct InvoiceSettingsResponse
{
    std::optional<QString> message;
    std::optional<QString> invoiceSize; // the default template's id
    // The objects of "available_templates" in order (other members skipped); absent when the
    // key is missing, null or no list.
    std::optional<QList<InvoiceTemplateItem>> availableTemplates;

    static InvoiceSettingsResponse fromJson(const Json& json);
    // {"message", "invoice_size", "available_templates" (null when absent)}.
    Json toJson() const;
};

// The server's own text in an error answer: "message", else "error"; none when the body is no
// JSON object or has neither.
std::optional<QString> extractErrorMessage(const QString& body);

} // namespace orvella::invoices
