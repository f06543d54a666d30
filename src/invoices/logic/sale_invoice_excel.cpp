/*
 * Writes a sale as a one-sheet spreadsheet, saves it in the documents folder and opens it. rows()
 * first lays the invoice out as plain lists of strings, one list per sheet row, with an empty list
 * standing for a blank line. encode() turns these into workbook bytes and knows nothing of sales.
 * generateSaleDocument() runs the steps in order and turns a standard exception from any of them
 * into a log entry, an error notice and an empty result.
 */
#include "invoices/logic/sale_invoice_excel.h"

#include "core/documents/document_feedback.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/file_names.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf_common_functions.h"
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/worksheet.h"
#include "core/json/number_math.h"
#include "core/platform/standard_paths.h"
#include "invoices/logic/invoice_math.h"
#include "invoices/logic/invoice_texts.h"
#include "invoices/logic/invoices_log.h"

#include <stdexcept>

namespace orvella::invoices {

namespace {

QString figure(const JsonNumber& value)
{
    return formatPointNumber(value.toDouble());
}

QString figure(const std::optional<JsonNumber>& value)
{
    return figure(orZero(value));
}

// "12" and "months" give "12 months". With both absent a single space remains, which fills the
// cell of a line that has no such duration.
QString duration(const std::optional<QString>& amount, const std::optional<QString>& unit)
{
    return textOf(amount) + u' ' + textOf(unit);
}

} // namespace

// Every figure is formatted to text here, so the sheet holds strings and not numbers. The order of
// the appends is the order of the sheet.
QList<QStringList> SalesInvoiceExcel::rows(const sales::SalesTransactionModel& sale,
                                           const BusinessInformationModel& businessInfo, const S& s)
{
    const SaleInvoiceMath math(sale);
    const BusinessInfoData* business = businessInfo.data ? &*businessInfo.data : nullptr;
    const DocumentSwitches on = DocumentSwitches::of(business);
    QList<QStringList> rows;
    const QStringList empty;

    // business is dereferenced without a null test because a switch can be on only when the
    // business record was present.
    if (on.companyName)
        rows << QStringList { QStringLiteral("Company: ") + textOf(business->companyName) };
    if (on.phoneNumber)
        rows << QStringList { QStringLiteral("Mobile: ") + textOf(business->phoneNumber) };
    rows << QStringList { QStringLiteral("Invoice: #") + textOf(sale.invoiceNumber) };
    const std::optional<QDateTime> when = parseServerDate(sale.saleDate);
    rows << QStringList { QStringLiteral("Date: ") + (when ? localePattern(*when, QStringLiteral("d MMM, yyyy")) : QString()) };
    rows << empty;
    rows << QStringList { QStringLiteral("Bill To: ") + textOf(sale.party.name) };
    // The party's phone wins, then the phone kept in the sale's meta, then the guest text. Only
    // presence counts, so an empty party phone is still used.
    QString phone = s.guest();
    if (sale.party.phone)
        phone = *sale.party.phone;
    else if (sale.meta && sale.meta->customerPhone)
        phone = *sale.meta->customerPhone;
    rows << QStringList { QStringLiteral("Mobile: ") + phone };
    rows << empty;

    // A first pass over all lines settles which optional columns exist, since the header is
    // written before the lines. One line with a warranty is enough to give every line that cell;
    // adding cells line by line would shift the later columns.
    bool warranty = false;
    bool guarantee = false;
    if (sale.salesDetails)
        for (const sales::SalesDetails& line : *sale.salesDetails)
            if (line.warrantyGuaranteeInfo) {
                warranty = warranty || line.warrantyGuaranteeInfo->warrantyDuration.has_value();
                guarantee = guarantee || line.warrantyGuaranteeInfo->guaranteeDuration.has_value();
            }
    QStringList header { s.sl(), s.item() };
    if (warranty)
        header << QStringLiteral("Warranty");
    if (guarantee)
        header << QStringLiteral("Guaranty");
    header << s.quantity() << s.unitPrice() << s.discount() << s.totalPrice();
    rows << header;
    if (sale.salesDetails) {
        int serial = 0;
        for (const sales::SalesDetails& line : *sale.salesDetails) {
            // Lines without this information get an empty record, so they still fill the optional
            // columns.
            const sales::WarrantyGuaranteeInfo info = line.warrantyGuaranteeInfo.value_or(sales::WarrantyGuaranteeInfo {});
            QStringList row { QString::number(++serial), line.product ? textOf(line.product->productName) : QString() };
            if (warranty)
                row << duration(info.warrantyDuration, info.warrantyUnit);
            if (guarantee)
                row << duration(info.guaranteeDuration, info.guaranteeUnit);
            row << figure(math.soldQuantity(line)) << figure(line.price) << figure(line.discount)
                << figure(math.lineTotal(line));
            rows << row;
        }
    }
    rows << empty;

    // The stored total is kept apart from the returned amount: the total row adds them together,
    // while the payable, received and in-words rows use the stored total alone. With 80 stored and
    // 20 returned, the total row shows 100 and the payable row 80.
    const JsonNumber returned = math.getTotalReturndAmount();
    const JsonNumber total = orZero(sale.totalAmount);
    rows << QStringList { s.subTotal() + u':', figure(math.getTotalForOldInvoice()) };
    // The discount given on returned goods is added back, in step with the total row.
    rows << QStringList { s.discount() + u':', figure(orZero(sale.discountAmount) + math.getReturndDiscountAmount()) };
    const QString vatName = sale.vat && sale.vat->name ? *sale.vat->name : s.vat();
    rows << QStringList { vatName + u':', figure(sale.vatAmount) };
    rows << QStringList { s.shippingCharge() + u':', figure(sale.shippingCharge) };
    // Both rows are left out when nothing was rounded. A positive rounding gets an explicit plus,
    // while a negative one relies on the sign that comes with the number.
    if (sale.roundingAmount.toDouble() != 0) {
        const double rounding = sale.roundingAmount.toDouble();
        rows << QStringList { s.amount() + u':', figure(sale.actualTotalAmount) };
        rows << QStringList { s.rounding() + u':', (rounding > 0 ? QStringLiteral("+") : QString()) + formatPointNumber(rounding) };
    }
    rows << QStringList { s.totalAmount() + u':', figure(total + returned) };
    rows << empty;

    if (sale.salesReturns && !sale.salesReturns->isEmpty()) {
        rows << QStringList { s.sl(), s.date(), s.returnedItem(), s.quantity(), s.totalReturned() };
        // Runs on through all returns, and one without details is skipped without using a number.
        int serial = 0;
        for (const sales::SalesReturn& saleReturn : *sale.salesReturns) {
            const QString date = abbreviatedServerDate(saleReturn.returnDate);
            if (!saleReturn.salesReturnDetails)
                continue;
            for (const sales::SalesReturnDetails& line : *saleReturn.salesReturnDetails)
                rows << QStringList { QString::number(++serial), date,
                                      math.productNameOnly(line.saleDetailId), figure(line.returnQty),
                                      figure(line.returnAmount) };
        }
        rows << QStringList { s.totalReturnAmount() + u':', figure(returned) };
        rows << empty;
    }

    const QString paymentName = sale.paymentType && sale.paymentType->name ? *sale.paymentType->name : QStringLiteral("N/A");
    rows << QStringList { s.paidVia() + QStringLiteral(": ") + paymentName };
    // For a total of 100 with 30 due, this row shows 100 and the received row below shows 70;
    // change is added instead, so 5 in change gives 105.
    rows << QStringList { s.payableAmount() + QStringLiteral(": ") + figure(total) };
    rows << QStringList { s.receivedAmount() + QStringLiteral(": ")
                          + figure(total - orZero(sale.dueAmount) + orZero(sale.changeAmount)) };
    // At most one of these rows is written, and an amount due takes precedence over change.
    if (orZero(sale.dueAmount) > JsonNumber())
        rows << QStringList { s.due() + QStringLiteral(": ") + figure(sale.dueAmount) };
    else if (orZero(sale.changeAmount) > JsonNumber())
        rows << QStringList { s.changeAmount() + QStringLiteral(": ") + figure(sale.changeAmount) };
    const PDFCommonFunctions common;
    rows << QStringList { s.amountsInWord() + QStringLiteral(": ") + common.numberToWords(total.toDouble()) };
    if (sale.meta && hasText(sale.meta->note)) {
        rows << empty;
        rows << QStringList { s.note() + QStringLiteral(": ") + *sale.meta->note };
    }
    return rows;
}

QByteArray SalesInvoiceExcel::encode(const QList<QStringList>& rows)
{
    xlsx::Workbook workbook;
    xlsx::Worksheet& sheet = workbook.addSheet(QStringLiteral("Sales Invoice"));
    for (const QStringList& row : rows) {
        // An empty list moves the sheet down one row, which keeps the blank lines between the
        // blocks.
        if (row.isEmpty())
            sheet.skipRows(1);
        else
            sheet.appendTextRow(row);
    }
    const auto bytes = workbook.encode();
    // Thrown so that an encoding failure takes the same path as a failed write in
    // generateSaleDocument().
    if (!bytes)
        throw std::runtime_error("Failed to encode Excel data");
    return *bytes;
}

// The number is cleaned by itself first, then the whole name is made fit for a file. An absent
// number is treated as empty text.
QString SalesInvoiceExcel::fileName(const std::optional<QString>& invoiceNumber)
{
    return FileNames::safeFileName(QStringLiteral("Sales_Invoice_") + FileNames::cleanPart(textOf(invoiceNumber))
                                   + QStringLiteral(".xlsx"));
}

std::optional<QString> SalesInvoiceExcel::generateSaleDocument(const DocumentServices& services,
                                                               const sales::SalesTransactionModel& sale,
                                                               const BusinessInformationModel& businessInfo)
{
    // The file must be written in full before it is opened. The path is returned only after both
    // calls have come back; if opening throws, the written file stays on disk although the result
    // is empty.
    try {
        const QByteArray bytes = encode(rows(sale, businessInfo, S::current()));
        const QString path = FileNames::pathInFolder(services.paths.documents(), fileName(sale.invoiceNumber));
        FileNames::writeWholeFile(path, bytes);
        ExcelFileHelper::openFile(services, path);
        return path;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        qCWarning(lcInvoices).noquote() << QStringLiteral("Sale invoice spreadsheet error: ") + error;
        services.feedback.showError(QStringLiteral("Error: ") + error);
    }
    return std::nullopt;
}

} // namespace orvella::invoices
