#pragma once

#include "core/records/purchase_transaction.h"

#include <QFrame>
#include <QLocale>
#include <QString>

class QToolButton;

namespace orvella::purchases {

// One purchase on the purchase list: the supplier with its avatar letter, the invoice number
// and the date, the Paid / UnPaid and Returned badges, the total, paid and due amounts, and the
// actions. The actions whose screens this build has are shown: PDF, view, download and share
// (with the invoice), edit (only without returns) and the menu with "Purchase return".
//
// Object names: "purchaseCardAvatar", "purchaseCardName", "purchaseCardInvoice",
// "purchaseCardDate", "purchaseCardPaidBadge", "purchaseCardReturnedBadge",
// "purchaseCardTotal", "purchaseCardPaid", "purchaseCardDue" (and "purchaseCardDueColumn"),
// "purchaseCardPdf", "purchaseCardView", "purchaseCardDownload", "purchaseCardShare",
// "purchaseCardEdit", "purchaseCardMenu".
class PurchaseCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseCard)
public:
    struct Actions {
        bool invoice = false; // view and the card itself
        bool pdf = false; // PDF, download, share
        bool purchaseReturn = false;
    };

    PurchaseCard(const PurchaseTransaction& purchase, const QString& currency, Actions actions,
        const QLocale& locale, QWidget* parent = nullptr);

    const PurchaseTransaction& purchase() const { return m_purchase; }
    QToolButton* menuButton() const { return m_menu; }

signals:
    void viewRequested();
    // 0 open, 1 download, 2 share.
    void pdfRequested(int action);
    void editRequested();
    void returnRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PurchaseTransaction m_purchase;
    bool m_tappable = false;
    QToolButton* m_menu = nullptr;
};

} // namespace orvella::purchases
