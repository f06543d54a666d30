/*
 * Builds and drives the shared body of entry reports: a table, an empty line, an error box and a
 * total bar, plus the add flow and the exports. buildBody creates the widgets and returns their
 * pointers in a Body, which the later calls use to switch what is visible. After a failure,
 * showList brings back the total bar and fillTable then chooses between table and empty line, so a
 * reload needs both. The exports build their document first and report a throw through one shared
 * failure step.
 */
#include "core/report/ui/entry_report_parts.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/document_services.h"
#include "core/documents/format/server_date.h"
#include "core/navigation/navigator.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_table.h"
#include "core/session/ui/branch_prompt.h"
#include "core/l10n/s.h"
#include "core/ui/message_label.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QBrush>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>

namespace orvella::entry_report {

ReportScreenSpec screenSpec(const QString& prefix, const QString& title, const QString& right,
                            const QString& searchHint, PeriodFilterPolicy period, ReportScreenSpec::ExportAction pdf)
{
    ReportScreenSpec spec;
    spec.objectName = prefix + QStringLiteral("Report");
    spec.title = title;
    spec.right = right;
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.searchHint = searchHint;
    spec.period = period;
    pdf.objectName = prefix + QStringLiteral("ReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.icon = report_glyphs::Glyph::Pdf;
    // The copy is taken after pdf is filled in, so the Excel action inherits whatever else the
    // caller set on pdf; only name, tooltip and icon are replaced.
    ReportScreenSpec::ExportAction excel = pdf;
    excel.objectName = prefix + QStringLiteral("ReportExcel");
    excel.tooltip = QStringLiteral("Excel Report");
    excel.icon = report_glyphs::Glyph::Sheet;
    spec.exports = {pdf, excel};
    return spec;
}

// The widgets are children of page, so Body's pointers hold only while page lives. Nothing is
// hidden here; the first showFailure, or showList with fillTable, sets what is seen.
Body buildBody(QVBoxLayout* column, const QString& prefix, const QStringList& headers, const QColor& totalColour,
               const QString& addText, QWidget* page)
{
    const S& s = S::current();
    Body body;
    body.table = stripedReportTable(headers, ReportTable::RowHeight::Default, prefix + QStringLiteral("Table"), page);
    body.table->verticalHeader()->setDefaultSectionSize(48);
    // The first header is aligned left to match the cells fillTable lays out in column 0; without
    // headers there is no such section to align.
    if (!headers.isEmpty())
        body.table->rows()->setHeaderAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch of 1 gives the table the spare height, while the parts added below it have none.
    column->addWidget(body.table, 1);

    body.empty = new QLabel(s.noData(), page);
    body.empty->setObjectName(prefix + QStringLiteral("Empty"));
    body.empty->setTextFormat(Qt::PlainText);
    body.empty->setAlignment(Qt::AlignCenter);
    body.empty->setStyleSheet(QStringLiteral("font-size: 16px; color: #6B7280; padding: 60px 0;"));
    column->addWidget(body.empty);

    body.errorBox = new QWidget(page);
    body.errorBox->setObjectName(prefix + QStringLiteral("Error"));
    auto* errorColumn = new QVBoxLayout(body.errorBox);
    body.errorText = ui::messageLabel(prefix + QStringLiteral("ErrorText"), body.errorBox);
    errorColumn->addWidget(body.errorText);
    body.retry = new QPushButton(s.retry(), body.errorBox);
    body.retry->setObjectName(prefix + QStringLiteral("Retry"));
    errorColumn->addWidget(body.retry, 0, Qt::AlignHCenter);
    column->addWidget(body.errorBox);

    body.totalBar = new QWidget(page);
    body.totalBar->setObjectName(prefix + QStringLiteral("TotalBar"));
    auto* bar = new QHBoxLayout(body.totalBar);
    auto* label = new QLabel(s.total() + QLatin1Char(':'), body.totalBar);
    label->setTextFormat(Qt::PlainText);
    bar->addWidget(label);
    body.total = new QLabel(body.totalBar);
    body.total->setObjectName(prefix + QStringLiteral("Total"));
    body.total->setTextFormat(Qt::PlainText);
    body.total->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: %1;").arg(totalColour.name()));
    bar->addWidget(body.total);
    bar->addStretch();
    body.add = new QPushButton(QStringLiteral("+ ") + addText, body.totalBar);
    body.add->setCursor(Qt::PointingHandCursor);
    body.add->setStyleSheet(QStringLiteral("QPushButton { background: #C52127; color: white; border: none; border-radius: 8px;"
                                           " padding: 10px 18px; font-weight: 600; }"
                                           "QPushButton:hover, QPushButton:focus { background: #A81B20; }"
                                           "QPushButton:disabled { background: #E5A3A6; }"));
    body.add->setObjectName(prefix + QStringLiteral("Add"));
    bar->addWidget(body.add);
    column->addWidget(body.totalBar);
    return body;
}

void showFailure(const Body& body, const QString& text)
{
    body.errorText->setText(text);
    body.errorBox->setVisible(true);
    body.table->setVisible(false);
    body.empty->setVisible(false);
    body.totalBar->setVisible(false);
}

// The table and the empty line are left as they are, because only fillTable knows the row count
// that decides between them.
void showList(const Body& body)
{
    body.errorBox->setVisible(false);
    body.totalBar->setVisible(true);
}

void fillTable(const Body& body, int count, std::function<Row(int)> row, const QColor& amountColour)
{
    // The table keeps this function and calls it whenever it needs a cell, so everything row
    // captures must stay valid until the rows are set again.
    body.table->setRows(count, [row = std::move(row), amountColour](int r, int column, int role) -> QVariant {
        switch (role) {
        case Qt::DisplayRole: {
            // One call builds the whole row for a single cell's text, so four visible cells call
            // row four times; row should stay cheap and free of side effects.
            const Row entry = row(r);
            const QString* texts[] = {&entry.purpose, &entry.category, &entry.date, &entry.amount};
            // The order of texts fixes the columns: 0 purpose, 1 category, 2 date, 3 amount. The
            // alignment and colour cases below rely on 3 being the amount.
            return column >= 0 && column < 4 ? QVariant(*texts[column]) : QVariant();
        }
        case Qt::TextAlignmentRole:
            if (column == 0)
                return QVariant(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            if (column == 3)
                return QVariant(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            return QVariant(Qt::Alignment(Qt::AlignCenter));
        case Qt::ForegroundRole:
            return column == 3 ? QVariant(QBrush(amountColour)) : QVariant();
        default:
            return {};
        }
    });
    body.table->setVisible(count > 0);
    body.empty->setVisible(count == 0);
}

QString listDate(const std::optional<QString>& text)
{
    const std::optional<QDateTime> date = parseServerDate(text);
    // With an English default locale, 5 March 2024 gives "05 Mar 2024"; the month name follows
    // QLocale's default.
    return date ? QLocale().toString(date->date(), QStringLiteral("dd MMM yyyy")) : QString();
}

QCoro::Task<bool> openForm(QWidget* from, state::ProviderContainer& container, std::function<QWidget*()> form,
                           std::function<QWidget*()> placeholder)
{
    // The widget can be deleted while the coroutine is suspended; the QPointer then turns null, so
    // it is checked after each co_await before going on.
    QPointer<QWidget> self(from);
    bool allowed = false;
    try {
        allowed = co_await checkActionWhenNoBranch(from, container);
    } catch (...) {
        // A branch check that throws counts as a refusal, so no form opens.
        allowed = false;
    }
    if (!self || !allowed)
        co_return false;
    navigation::Navigator* navigator = navigation::Navigator::of(from);
    if (!navigator)
        co_return false;
    // Both an empty form function and one that returns null lead to the placeholder.
    QWidget* page = form ? form() : nullptr;
    if (!page)
        page = placeholder();
    const std::any result = co_await navigator->push(page);
    if (!self)
        co_return false;
    // The pointer form of any_cast gives null instead of throwing when the page closed without a
    // bool, so closing with no result counts as not saved.
    const bool* saved = std::any_cast<bool>(&result);
    co_return saved && *saved;
}

// Call this only from within a catch block, since it reads the exception in flight.
void reportExportFailure(const DocumentServices& services, const QString& what)
{
    const QString text = crud::errorText(std::current_exception());
    services.feedback.showError(QStringLiteral("Error: ") + text);
    qWarning().noquote() << QStringLiteral("Error during %1 generation: ").arg(what) + text;
}

void exportPdf(QObject* from, const DocumentServices& services, const ReportBusiness& business,
               const std::function<ReportPdfSpec()>& make)
{
    // Declared outside the try so that the guard covers make alone; the handover to the PDF flow
    // comes after it.
    ReportPdfSpec spec;
    try {
        spec = make();
    } catch (...) {
        reportExportFailure(services, QStringLiteral("PDF"));
        return;
    }
    exportReportPdf(services, from, std::move(spec), business, QStringLiteral("report"));
}

void exportExcel(const DocumentServices& services, const ReportBusiness& business, const QString& fileTitle,
                 const std::function<ReportSheetSpec()>& make)
{
    // Unlike in exportPdf, the save is inside the try too, so a throw from either step ends in the
    // same message.
    try {
        const ReportSheetSpec sheet = make();
        exportReportExcel(services, sheet, business, fileTitle, QStringLiteral("Report Generated"));
    } catch (...) {
        reportExportFailure(services, QStringLiteral("Excel"));
    }
}

} // namespace orvella::entry_report
