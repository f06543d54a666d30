#pragma once

#include "core/documents/document_services.h"
#include "core/records/sales_transaction_model.h"
#include "core/session/business_information_model.h"
#include "core/l10n/s.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvella::invoices {

// One sale as an invoice in a workbook: a "Sales Invoice" sheet of plain text rows (business
// lines, number and date, customer, the item table, totals, returns, payment lines, amount in
// words, note). Every cell is text; amounts are written as formatted texts.
class SalesInvoiceExcel final
{
public:
    SalesInvoiceExcel() = delete;

    // The sheet's rows, top to bottom; an empty row is an empty list.
    static QList<QStringList> rows(const sales::SalesTransactionModel& sale, const BusinessInformationModel& business,
                                   const S& s);
    // The workbook's bytes.
    static QByteArray encode(const QList<QStringList>& rows);
    // "Sales_Invoice_<invoice number>.xlsx", the number cleaned like every document name (no
    // "/", "\" or other reserved characters, no leading dots), so it cannot leave the folder.
    static QString fileName(const std::optional<QString>& invoiceNumber);

    // Writes the workbook into the documents folder (replacing a file of the same name) and
    // opens it; nothing is shown on success. A failure shows "Error: <error>" and writes no
    // file. Gives the path written, or nothing.
    static std::optional<QString> generateSaleDocument(const DocumentServices& services,
                                                       const sales::SalesTransactionModel& sale,
                                                       const BusinessInformationModel& businessInfo);
};

} // namespace orvella::invoices
