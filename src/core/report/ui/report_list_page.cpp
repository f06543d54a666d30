/*
 * Keeps two pages in one stack, the cards and the empty picture, and switches between them on
 * request. It doesn't judge the data itself: the caller picks showCards or showEmpty. Both reload
 * the grid, also when it is the hidden page.
 */
#include "core/report/ui/report_list_page.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/centred_empty_state.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Indexes into m_pages, so they must follow the order of the addWidget calls in the constructor.
enum Page { CardsPage = 0, EmptyPage = 1 };

} // namespace

ReportListPage::ReportListPage(const ReportCardPainter& painter, const ReportListPageLayout& layout, QWidget* parent)
    : QWidget(parent)
{
    auto* column = ui::column(this, {0, 0, 0, 0});
    m_pages = new QStackedWidget(this);
    auto* cardsPage = new QWidget(m_pages);
    auto* cardsColumn = ui::column(cardsPage, {0, 0, 0, 0}, 14);
    m_summary = new ReportSummaryCards(layout.summary, cardsPage);
    cardsColumn->addWidget(m_summary);
    m_grid = new ReportCardGrid(painter, layout.cards, cardsPage);
    cardsColumn->addWidget(m_grid);
    m_pages->addWidget(cardsPage);
    auto* emptyPage = new QWidget(m_pages);
    emptyPage->setObjectName(layout.emptyName);
    m_emptyColumn = ui::column(emptyPage, {0, 0, 0, 0});
    m_emptyColumn->addWidget(new CentredEmptyState(layout.emptyCaption, emptyPage), 0, Qt::AlignHCenter);
    if (layout.emptyAtTop)
        m_emptyColumn->addStretch();
    m_pages->addWidget(emptyPage);
    column->addWidget(m_pages);
}

void ReportListPage::showCards(const QList<ReportSummaryCard>& figures)
{
    m_summary->setCards(figures);
    m_pages->setCurrentIndex(CardsPage);
    m_grid->reload();
}

void ReportListPage::showEmpty()
{
    // Worked out at each call: a window 810 high gives int(121.5), so 121 above the picture.
    m_emptyColumn->setContentsMargins(0, int(0.15 * window()->height()), 0, 0);
    m_pages->setCurrentIndex(EmptyPage);
    m_grid->reload();
}

} // namespace orvella
