#pragma once

#include "invoices/logic/invoice_api_models.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace orvella::invoices {

// The rules of the invoice format screen that need no widgets.

// The templates offered when the server names none: "invoice_1" … "invoice_7" and "a4".
QList<InvoiceTemplateItem> defaultInvoiceTemplates();

// A template row's badge: "A4" for "a4", else "#" and the id without "invoice_" in capitals.
QString templateBadge(const QString& id);
// A template row's second line: "Full Page Standard" for "a4", else "Template #<id part>".
QString templateSubtitle(const QString& id);

// A link as the server sent it, trimmed; one that is not an address itself gives the first
// http(s) address inside it (an object that arrived as text).
QString extractCleanUrl(const QString& text);
// The public link formed here when the server gave none:
// <root>business/get-invoice/<sale id>?template=<template id, percent-encoded>.
QString clientShareUrl(qint64 saleId, const QString& templateId);

// Whether a preview picture address may be fetched at all: http or https with a host.
bool isFetchablePicture(const QUrl& url);
// Whether a request to url may carry the session's token: only to the configured server
// (its scheme, host and port).
bool isConfiguredServer(const QUrl& url);
// The configured server's origin (scheme, host and port), the one address a printed server
// document may reach.
QUrl configuredServerOrigin();

// "Invoice_<template>_<sale id>", or "Invoice_<template>_preview" without a sale.
QString printJobName(const QString& templateId, std::optional<qint64> saleId);
// The share sheet's text and subject: "View Invoice #<number>:\n<link>" and "Invoice #<number>";
// without a number the " #<number>" part is left out.
QString shareInvoiceText(const QString& link, const std::optional<QString>& invoiceNumber);
QString shareInvoiceSubject(const std::optional<QString>& invoiceNumber);

} // namespace orvella::invoices
