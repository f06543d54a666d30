#pragma once

#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces the income and expense reports share: the entry table, its empty and error states,
// the total bar with the add button, the add flow and the two exports.
namespace orvella::entry_report {

// The frame's description of an entry report: named prefix + "Report", gated by right on the
// body only, searched trimmed and in lower case, with the "PDF Report" and "Excel Report"
// actions prefix + "ReportPdf" and prefix + "ReportExcel", both otherwise as pdf has it.
ReportScreenSpec screenSpec(const QString& prefix, const QString& title, const QString& right,
                            const QString& searchHint, PeriodFilterPolicy period,
                            ReportScreenSpec::ExportAction pdf = {});

// The widgets below the period: the table (what for, category, date, amount), "no data", the
// failure with Retry, and the total bar. Names are prefix + "Table", "Empty", "Error",
// "ErrorText", "Retry", "TotalBar", "Total" and "Add".
struct Body
{
    ReportTable* table = nullptr;
    QLabel* empty = nullptr;
    QWidget* errorBox = nullptr;
    QLabel* errorText = nullptr;
    QPushButton* retry = nullptr;
    QWidget* totalBar = nullptr;
    QLabel* total = nullptr;
    QPushButton* add = nullptr;
};
Body buildBody(QVBoxLayout* column, const QString& prefix, const QStringList& headers, const QColor& totalColour,
               const QString& addText, QWidget* page);

// Shows the failure in place of the table, the empty line and the total bar.
void showFailure(const Body& body, const QString& text);
// Hides the failure and shows the total bar again.
void showList(const Body& body);

struct Row
{
    QString purpose;
    QString category;
    QString date;
    QString amount;
};
// Shows count rows in the table (the amount in amountColour), or the empty line; row gives
// the texts of one row, asked for as the row comes into view.
void fillTable(const Body& body, int count, std::function<Row(int)> row, const QColor& amountColour);

// The records at indexes, in that order: the entries a search keeps.
template<typename T>
QList<T> picked(const QList<T>& records, const QList<qsizetype>& indexes)
{
    QList<T> kept;
    for (qsizetype i : indexes)
        kept.append(records.at(i));
    return kept;
}

// "dd MMM yyyy" in the current language; empty when absent or not a date.
QString listDate(const std::optional<QString>& text);

// Runs the branch prompt, then pushes the form (a placeholder titled title when there is
// none) on from's navigator; true when it closed with a save. False when from went away.
QCoro::Task<bool> openForm(QWidget* from, state::ProviderContainer& container, std::function<QWidget*()> form,
                           std::function<QWidget*()> placeholder);

// "Error: <text>" for the exception in flight, and its log line "Error during <what> generation: ".
void reportExportFailure(const DocumentServices& services, const QString& what);

// Hands the PDF that make gives to the PDF flow (file number "report") on behalf of from; a
// throw from make shows as the "PDF" failure and nothing is saved.
void exportPdf(QObject* from, const DocumentServices& services, const ReportBusiness& business,
               const std::function<ReportPdfSpec()>& make);
// Saves the sheet that make gives as fileTitle with "Report Generated"; a throw from make or
// the save shows as the "Excel" failure.
void exportExcel(const DocumentServices& services, const ReportBusiness& business, const QString& fileTitle,
                 const std::function<ReportSheetSpec()>& make);

} // namespace orvella::entry_report
