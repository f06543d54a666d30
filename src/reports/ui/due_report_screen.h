#pragma once

#include "core/report/ui/period_card_list_screen.h"
#include "core/records/due_collection.h"
#include "reports/logic/due_report_rules.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace orvella::reports {

// The due collections of a period: what customers paid and what was paid to suppliers, a
// search over the recording user's name and the invoice number, one row per collection that
// opens its money receipt (its buttons: the receipt's PDF), and the PDF and spreadsheet
// exports of the period's whole list.
//
// Object names: "dueReportScreen", "dueReportPdf", "dueReportExcel", "dueReportEmpty", the
// frame's and the summary's names, the rows "reportCards". Row buttons, in order: Print
// (nothing on the desktop), PDF preview, Download, Share.
class DueReportScreen final : public PeriodCardListScreen<dues::DueCollection, DueSearchIndex>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueReportScreen)
public:
    enum RowAction { Print = 0, Preview, Download, Share };

    DueReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~DueReportScreen() override;

    int shownCount() const { return records().shownCount(); }
    // A shown row's texts as drawn: name (with " [S]"), "#invoice", badge, date, total, paid,
    // due.
    QStringList rowTexts(int index) const;
    ReportCardGrid* rows() const { return cards(); }

protected:
    void showState() override;

private:
    void paintRow(QPainter& painter, const QRect& rect, int index, bool hovered, int action) const;
    void runAction(const dues::DueCollection& due, const BusinessInformationModel& shop, int action);

    ReportHooks m_hooks;
};

} // namespace orvella::reports
