#pragma once

#include "core/report/ui/period_list_screen.h"
#include "core/report/ui/report_list_page.h"

#include <QList>

namespace orvella {

// A period list screen whose data page is a ReportListPage: summary figures over one card per
// record the search keeps, or the empty page while it keeps none.
//
//   setCardPage({.cards = {.cardHeight = 196}, .emptyName = "salesReportEmpty", ...});
//   void showState() override {
//       if (!readList(filteredSaleProvider, makeIndex)) return;
//       showCards({...figures of records().sums()...});
//   }
template<typename T, typename Index>
class PeriodCardListScreen : public PeriodListScreen<T, Index>
{
public:
    using PeriodListScreen<T, Index>::PeriodListScreen;

    ReportSummaryCards* summary() const { return m_page->summary(); }
    ReportCardGrid* cards() const { return m_page->grid(); }

protected:
    // Makes the data page, laid out as layout, over the screen's card painter.
    void setCardPage(const ReportListPageLayout& layout)
    {
        m_page = new ReportListPage(this->cardPainter(), layout);
        this->setDataPage(m_page);
    }
    // Shows figures over the cards, or the empty page while the search keeps no record.
    void showCards(const QList<ReportSummaryCard>& figures)
    {
        if (this->records().shown().empty())
            m_page->showEmpty();
        else
            m_page->showCards(figures);
    }

private:
    ReportListPage* m_page = nullptr;
};

} // namespace orvella
