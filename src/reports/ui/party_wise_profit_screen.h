#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "reports/ui/report_hooks.h"

#include <QList>
#include <QStringList>

class QLabel;
class QVBoxLayout;

namespace orvella::reports {

// The customers of the party list (types customer, dealer, wholesaler and retailer) with the
// sale amount, profit and loss the server keeps on each, narrowed by a search as typed over
// the name and the phone, one card each. A card opens the customer's sold lines
// (PartyWiseLossProfitDetails) when the customer has sales, else says "No Data Found". The PDF
// lists the customers shown, the losses as their absolute values like the cards. Pulling the
// body reloads the party list, at most once a second. Only users holding "parties.read" see
// the cards and the PDF button; the search stays.
//
// Object names: "partyWiseProfit", "partyWisePdf", the cards "partyWiseCard0".., 
// "partyWiseEmpty", "partyWiseDenied".
class PartyWiseProfitScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyWiseProfitScreen)
public:
    PartyWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~PartyWiseProfitScreen() override;

    const QList<parties::Party>& shown() const { return m_shown; }
    // The texts of every card, card by card.
    QList<QStringList> cardTexts() const;
    // What tapping the card of shown party index does.
    void openParty(qsizetype index);

    // Reloads the party list unless a reload ran in the last second; true when it ran.
    bool refreshData();

protected:
    void showState() override;

private:
    void showCards();
    void exportPdf();

    ReportHooks m_hooks;
    RefreshGuard* m_reload = nullptr;
    QList<parties::Party> m_all;
    QList<parties::Party> m_shown;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_denied = nullptr;
};

} // namespace orvella::reports
