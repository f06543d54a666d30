#pragma once

#include "core/records/due_collection.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/templates/receipt_template.h"

#include <QByteArray>
#include <QCoroTask>

namespace orvella::printing {

// The print job of one collected due: the collection and the business.
struct PrintDueTransactionModel {
    dues::DueCollection transactionModel;
    BusinessInformationModel businessInformationModel;
};

// The thermal receipt of one due collection: the shop header, "RECEIPT", the collection's
// number, date, party and collecting user, one row with the due before the payment, the due,
// paid and remaining amounts, the payment types and the footer. A payment date that does not
// read is left out.
class DueThermalInvoiceTemplate final : private ReceiptTemplate {
public:
    DueThermalInvoiceTemplate(
        PrintDueTransactionModel printTransactionModel, bool is58mm, bool isRtl, ReceiptContext context);

    QCoro::Task<ThermerLayout> layout() const;
    // Fails with "Failed to generate receipt." when the bitmap does not come out.
    QCoro::Task<QByteArray> templateBytes() const;

    ThermerWidgetList buildInfoSection(const S& s) const;
    std::shared_ptr<const ThermerColumn> buildCalculationColumn(const S& s) const;

private:
    PrintDueTransactionModel m_job;
};

// Starts a due receipt: the paper and the direction, the bytes, the write; a write that
// fails is shown.
class DueThermalPrinterInvoice final {
public:
    static QCoro::Task<void> printDueTicket(
        ReceiptContext context, PrintWriter writer, PrintDueTransactionModel model);
};

} // namespace orvella::printing
