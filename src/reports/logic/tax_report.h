#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/report/report_document.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace orvella::reports {

// One invoice of either side of the tax report. The date is "saleDate", else "purchaseDate".
struct InvoiceModel
{
    std::optional<qint64> id;
    std::optional<QString> partyName; // "party"."name"
    std::optional<QString> invoiceNumber;
    std::optional<QDateTime> date;
    std::optional<JsonNumber> totalAmount;
    std::optional<JsonNumber> discountAmount;
    std::optional<QString> vatName; // "vat"."name"
    std::optional<JsonNumber> vatAmount; // "vat_amount"

    static InvoiceModel fromJson(JsonView json);
    bool operator==(const InvoiceModel&) const = default;
};

// The server's totals of one side (absent or null: 0).
struct OverviewModel
{
    double totalAmount = 0;
    double totalDiscount = 0;
    double totalVat = 0;
    bool operator==(const OverviewModel&) const = default;
};

// The tax report of one period: both sides' invoices and their totals ("sales_total_amount"...,
// "purchases_total_vat") at the top level. Strict kinds: a wrong kind or a date that does not
// read fails the whole answer.
struct TaxReportModel
{
    QList<InvoiceModel> sales;
    QList<InvoiceModel> purchases;
    std::array<OverviewModel, 2> overview; // 0 sales, 1 purchase

    static TaxReportModel fromJson(JsonView json);
    bool operator==(const TaxReportModel&) const = default;
};

enum class TaxSide { Sales = 0, Purchase = 1 };

const QList<InvoiceModel>& taxInvoices(const TaxReportModel& model, TaxSide side);

// The invoices of a side that the search (trimmed and lower-cased) finds in the party name,
// the invoice number or the VAT name; all of them for an empty search.
QList<InvoiceModel> taxShown(const TaxReportModel& model, TaxSide side, const QString& search);

struct TaxFooter
{
    qsizetype count = 0;
    double amount = 0;
    double vat = 0;
};
TaxFooter taxFooter(const QList<InvoiceModel>& shown);

// Whether either side has an invoice to export.
bool taxReportHasRows(const TaxReportModel& model);

// The "Tax Report (Sales)" or "(Purchase)" document of one whole side: amounts as sent, the
// side's server totals grouped. The period line is the screen's dates.
ReportPdfSpec taxReportPdfSpec(const TaxReportModel& model, TaxSide side, const std::optional<QDateTime>& start,
                               const std::optional<QDateTime>& end);

} // namespace orvella::reports
