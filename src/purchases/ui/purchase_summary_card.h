#pragma once

#include "core/state/watch_handle.h"
#include "tax/logic/vat_model.h"

#include <QFrame>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::purchases {

class CartNotifierPurchase;

// The purchase screen's financial summary: the sub total; the discount (type and value), the
// invoice's VAT (choice and amount) and the shipping charge; the total payable in a band; the
// amount paid, the change (only when there is some) and the due. Its fields write into the
// cart; show() puts the cart's figures on screen.
//
// Object names: "purchaseSubTotal", "purchaseDiscountType", "purchaseDiscountField",
// "purchaseVatChoice", "purchaseVatAmount", "purchaseShippingField", "purchaseTotalPayable",
// "purchasePaidField", "purchaseChangeRow", "purchaseChangeAmount", "purchaseDueAmount".
class PurchaseSummaryCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseSummaryCard)
public:
    PurchaseSummaryCard(state::ProviderContainer& container, QString discountType, QWidget* parent = nullptr);
    ~PurchaseSummaryCard() override;

    // The paid field, which the payment block also writes its rows' sum into.
    QLineEdit* paidField() const { return m_paid; }
    const QString& discountType() const { return m_discountType; }

    // The cart's figures and texts, as they stand.
    void show(const CartNotifierPurchase& cart);

private:
    QWidget* summaryRow(const QString& label, QWidget* value);
    void showVats();
    CartNotifierPurchase& cart() const;

    state::ProviderContainer& m_container;
    QString m_discountType;
    QList<tax::VatModel> m_vats;
    QLabel* m_subTotal = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_discount = nullptr;
    QComboBox* m_vat = nullptr;
    QLineEdit* m_vatAmount = nullptr;
    QLineEdit* m_shipping = nullptr;
    QLabel* m_total = nullptr;
    QLineEdit* m_paid = nullptr;
    QWidget* m_changeRow = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_due = nullptr;
    state::WatchHandle m_taxWatch;
};

} // namespace orvella::purchases
