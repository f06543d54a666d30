/*
 * Holds the settings, page parts and PDF step that report screens share. The spec functions fill
 * in a frame description, with the ranking one building on the general one; the others create
 * widgets or keep a tab bar in step with the screen's state.
 */
#include "core/report/ui/held_report_screen.h"

#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/l10n/s.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella {

ReportScreenSpec reportSpec(const QString& objectName, const QString& title,
                            const std::optional<PeriodFilterPolicy>& period, ReportScreenSpec::ExportAction pdf)
{
    ReportScreenSpec spec;
    spec.objectName = objectName;
    spec.title = title;
    spec.period = period;
    spec.exports = {std::move(pdf)};
    return spec;
}

ReportScreenSpec rankingSpec(const QString& objectName, const QString& title, const QString& right,
                             const QString& pdfName)
{
    // The same right is given to the export and, below, to the body.
    ReportScreenSpec::ExportAction pdf = ReportScreenSpec::pdfReport(pdfName, right, S::current().listIsEmpty());
    ReportScreenSpec spec = reportSpec(objectName, title, std::nullopt, std::move(pdf));
    spec.right = right;
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::None;
    return spec;
}

ReportPage reportPage(const QString& objectName)
{
    ReportPage page;
    // The page has no parent yet, so the caller must place it in a layout or parent that takes
    // ownership.
    page.page = new QWidget;
    if (!objectName.isEmpty())
        page.page->setObjectName(objectName);
    page.column = ui::column(page.page, {0, 0, 0, 0}, 12);
    return page;
}

QWidget* deniedPanel(const QString& objectName, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto* column = ui::column(panel, {0, 40, 0, 40});
    column->addWidget(new PermitDenyWidget(panel), 0, Qt::AlignHCenter);
    return panel;
}

QTabBar* reportTabs(const QString& objectName, const QList<ReportTab>& tabs, QWidget* parent)
{
    auto* bar = new QTabBar(parent);
    bar->setObjectName(objectName);
    for (const ReportTab& tab : tabs)
        bar->addTab(tab.title);
    // Colours are set by index, so the tabs have to exist first.
    for (qsizetype i = 0; i < tabs.size(); ++i)
        bar->setTabTextColor(int(i), tabs.at(i).color);
    bar->setExpanding(false);
    return bar;
}

void setTabCount(QTabBar* tabs, int index, const QString& title, qsizetype count)
{
    // "Sales" with 12 rows gives "Sales  12"; title is the bare title, as passing the tab's
    // current text would add a second count.
    tabs->setTabText(index, QStringLiteral("%1  %2").arg(title).arg(count));
}

void followTab(QTabBar* tabs, int index)
{
    // Without the blocker, currentChanged would fire and its listeners would take this update for
    // a user's choice.
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(index);
}

void exportScreenPdf(const AppContext& context, const BusinessInformationModel* business, QObject* caller,
                     const std::function<ReportPdfSpec()>& spec)
{
    const std::optional<DocumentServices> services = context.documentServices();
    if (!services || !business)
        return;
    // spec runs here, only after both checks, and a throw from it passes on to the caller.
    exportReportPdf(*services, caller, spec(), reportBusiness(*business), QString::fromLatin1(kReportFileWord));
}

} // namespace orvella
