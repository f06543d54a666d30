#pragma once

#include "dues/logic/due_rules.h"
#include "invoices/logic/invoice_pdf_run.h"

#include <QFrame>

namespace orvella::dues {

// One sale or purchase of the party page as a card, in four bands: "#" and the invoice number
// with the date; the Paid or UnPaid badge (and, for a sale, the Returned tag) with the number
// of lines; the total beside what was paid or is due; and the print, PDF, download and share
// buttons. A click, or Return while it has the focus, opens the invoice. The grid makes and drops
// cards as it scrolls, so a card paints itself and carries no style sheet.
//
// Object names: "transactionInvoice", "transactionDate", "transactionStatus", "returnedTag",
// "transactionLines", "transactionTotal", "transactionRightLabel", "transactionRight",
// "transactionPrint", "transactionPdf", "transactionDownload", "transactionShare".
class PartyTransactionCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyTransactionCard)
public:
    // index: the record's place in the page's list, which the signals carry.
    PartyTransactionCard(const TransactionCardTexts& texts, bool sale, int index, QWidget* parent = nullptr);

    int index() const { return m_index; }

Q_SIGNALS:
    void tapped(int index);
    void printRequested(int index);
    void pdfRequested(int index, orvella::invoices::PdfAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_index;
};

} // namespace orvella::dues
