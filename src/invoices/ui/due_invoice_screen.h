#pragma once

#include "core/records/due_collection.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"

#include <QWidget>

class QVBoxLayout;

namespace orvella::invoices {

// One collected due as a money receipt: the business header, the party, the collection's
// number, date, time and collector, the due before and after the payment, the payment methods
// and the closing texts; under it Cancel and Print.
class DueInvoiceScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueInvoiceScreen)

public:
    DueInvoiceScreen(AppContext& context, dues::DueCollection dueCollection, BusinessInformationModel business,
                     bool fromDueCollectionScreen, QWidget* parent = nullptr);

private:
    QWidget* buildReceipt();
    void addHeader(QVBoxLayout* column);
    void addDetails(QVBoxLayout* column, qreal size);
    void addAmounts(QVBoxLayout* column, qreal size);
    void addClosing(QVBoxLayout* column, qreal size);

    const BusinessInfoData* businessData() const { return m_business.data ? &*m_business.data : nullptr; }

    AppContext& m_context;
    const dues::DueCollection m_due;
    const BusinessInformationModel m_business;
    const bool m_fromDueCollectionScreen;
};

} // namespace orvella::invoices
