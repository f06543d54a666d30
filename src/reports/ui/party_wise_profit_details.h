#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "core/records/party.h"
#include "core/runtime/core_fwd.h"

#include <QList>
#include <QStringList>

namespace orvella::reports {

class SoldLinesView;

// The sold lines of one customer, sale after sale: product, quantity, purchase and sale price,
// and the line's loss and profit. The search (as typed) keeps the sales that sold a matching
// product and, inside them, only the matching lines. It shows the party it was opened with;
// pulling the body reloads the party list for the screen beneath (at most once a second)
// without changing what this one shows. Only users holding "parties.read" see the lines, which
// are painted as they come into view.
//
// Object names: "partyWiseDetails", "partyWiseLines" (the card), "partyWiseNoProduct",
// "partyWiseDetailsDenied".
class PartyWiseLossProfitDetails final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyWiseLossProfitDetails)
public:
    PartyWiseLossProfitDetails(AppContext& context, parties::Party party, QWidget* parent = nullptr);
    ~PartyWiseLossProfitDetails() override;

    const parties::Party& party() const { return m_party; }
    // The three text lines of each shown sold line, in order ("<left> | <right>").
    QList<QStringList> lineTexts() const;
    bool refreshData();

protected:
    void showState() override;

private:
    void buildTransactionList();

    parties::Party m_party;
    RefreshGuard* m_reload = nullptr;
    QWidget* m_card = nullptr;
    SoldLinesView* m_lines = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_denied = nullptr;
    QList<QStringList> m_lineTexts;
};

} // namespace orvella::reports
