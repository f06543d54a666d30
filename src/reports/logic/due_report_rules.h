#pragma once

#include "core/report/report_document.h"
#include "core/documents/document_services.h"
#include "core/report/report_export.h"
#include "core/report/report_sheet.h"
#include "core/records/due_collection.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What the due report makes of the period's due collections, without widgets.
namespace orvella::reports {

// A collection of a party whose type is exactly "Supplier".
bool isSupplierCollection(const dues::DueCollection& collection);

// The screen's badge: fully paid when the due left after the payment is at most 0 (missing:
// 0).
bool dueFullyPaid(const dues::DueCollection& collection);

// A row's figures (missing amounts 0): Total totalDue, Paid max(0, totalDue - due left), Due
// the due left.
struct DueRowFigures
{
    double total = 0;
    double paid = 0;
    double due = 0;
};
DueRowFigures dueRowFigures(const dues::DueCollection& collection);

// The status the documents print. The remaining due is dueAmountAfterPay, else totalDue, else
// 0: at most 0 gives "Paid" (an overpaid collection is paid), a payment above 0 with a due
// left "Partial Paid", anything else "Unpaid".
QString getDueStatus(const dues::DueCollection& collection);

// The two summary sums over the given rows: suppliers' payments and everyone else's.
struct DueSums
{
    double customer = 0;
    double supplier = 0;
};
DueSums dueSums(const QList<dues::DueCollection>& list, const std::vector<int>& indexes);

// The rows whose user's name or invoice number holds the search (trimmed, lower-cased).
std::vector<int> matchingDues(const QList<dues::DueCollection>& list, const QString& search);

// The search index of a period's collections as a list report holds it: the rows matchingDues
// keeps and their dueSums.
class DueSearchIndex final
{
public:
    DueSearchIndex() = default;
    explicit DueSearchIndex(const QList<dues::DueCollection>& list)
        : m_list(list)
    {
    }

    qsizetype size() const { return m_list.size(); }
    std::vector<int> matching(const QString& search) const { return matchingDues(m_list, search); }
    DueSums sums(const std::vector<int>& indexes) const { return dueSums(m_list, indexes); }

private:
    QList<dues::DueCollection> m_list;
};

// "Due Report": Reference, Date, Name, Status, Total, Paid, Due; amounts as sent, totals with
// formatPointNumber; the period line always there (empty without a from date).
ReportPdfSpec dueReportPdfSpec(const QList<dues::DueCollection>& list, const std::optional<QDateTime>& from,
                               const std::optional<QDateTime>& to);
// The sheet "Due Report". Throws std::runtime_error for a payment date that is absent or no
// date.
ReportSheetSpec dueReportSheetSpec(const QList<dues::DueCollection>& list, const std::optional<QDateTime>& from,
                                   const std::optional<QDateTime>& to);

// The exports, saved as "Orvella-<business>-report.pdf" and "<business or
// Company>_Due_Report_<ms>.xlsx" and opened. A failure while making a document shows
// "Error: <error>" and logs it; nothing is written. Never throw.
QCoro::Task<void> generateDueReportPdf(DocumentServices services, QPointer<QObject> caller,
                                       QList<dues::DueCollection> list, ReportBusiness business,
                                       std::optional<QDateTime> from, std::optional<QDateTime> to);
std::optional<QString> generateDueReportExcel(const DocumentServices& services, const QList<dues::DueCollection>& list,
                                              const ReportBusiness& business, const std::optional<QDateTime>& from,
                                              const std::optional<QDateTime>& to);

} // namespace orvella::reports
