#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_summary_cards.h"

#include <QList>
#include <QString>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace orvella {

// How a list report's data page stands: its summary cards, its card grid and its empty page.
struct ReportListPageLayout
{
    ReportSummaryLayout summary;
    ReportCardLayout cards;
    // The empty page's object name and the caption under its picture.
    QString emptyName;
    QString emptyCaption;
    // Whether the picture keeps its own height at the top of the empty page (else it takes
    // the page's height).
    bool emptyAtTop = true;
};

// The data page of a list report: the summary cards 14 above the card grid, or, while nothing
// is left to show, the empty picture standing 15 % of the window's height down.
class ReportListPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportListPage)
public:
    ReportListPage(const ReportCardPainter& painter, const ReportListPageLayout& layout, QWidget* parent = nullptr);

    ReportSummaryCards* summary() const { return m_summary; }
    ReportCardGrid* grid() const { return m_grid; }
    // Shows figures over the cards (the grid reloaded).
    void showCards(const QList<ReportSummaryCard>& figures);
    // Shows the empty page (the grid reloaded: it holds no cards now).
    void showEmpty();

private:
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    ReportSummaryCards* m_summary = nullptr;
    ReportCardGrid* m_grid = nullptr;
};

} // namespace orvella
