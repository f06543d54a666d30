#pragma once

#include "core/report/report_list.h"
#include "core/report/ui/report_screen_frame.h"
#include "parties/models/party.h"
#include "reports/ui/report_hooks.h"

#include <QList>

class QVBoxLayout;

namespace orvella::reports {

// The five best customers or the five biggest suppliers, ranked on the client from the party
// list (getTopFiveCustomers / getTopFiveSuppliers: the cards and the PDF list the same
// parties), one card each with the due, type, phone and the sale or purchase figures. Only
// users holding "parties.read" see the cards and the PDF button. A supplier card opens the
// party's ledger.
//
// Object names: "topFiveCustomerScreen" / "topFiveSupplierScreen", "topFivePartyPdf", the
// cards "topFivePartyCard0".."4", "topFivePartyEmpty".
class TopFivePartyScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopFivePartyScreen)
public:
    enum class Kind { Customers, Suppliers };

    TopFivePartyScreen(AppContext& context, Kind kind, ReportHooks hooks, QWidget* parent = nullptr);
    ~TopFivePartyScreen() override;

    const QList<parties::Party>& ranked() const { return m_list.ranked(); }
    // The texts of every card, card by card.
    QStringList shownTexts() const;

protected:
    void showState() override;

private:
    void showRanking();
    void openLedger(const parties::Party& party);

    Kind m_kind;
    ReportHooks m_hooks;
    RankedList<parties::Party> m_list;
    QVBoxLayout* m_cards = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace orvella::reports
