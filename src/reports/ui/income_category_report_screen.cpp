/*
 * Builds one page holding a count, a table, an empty notice and an error box, then switches their
 * visibility as the category list loads, fails or arrives. showState is the hub: it runs again on
 * changes of the watched provider, copies the list into m_categories and keeps in m_shown the
 * positions that match the search. The table's cells and shownRows read through those positions,
 * while exportPdf takes m_categories whole, so a search does not narrow the PDF. The constructor
 * creates the widgets before start(), because showState uses them without null checks.
 */
#include "reports/ui/income_category_report_screen.h"

#include "cash_bank/logic/entries/entry_repos.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_table.h"
#include "core/runtime/app_context.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/message_label.h"
#include "reports/logic/income_category_report.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

constexpr char kRight[] = "income-categories.read";

ReportScreenSpec categorySpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("incomeCategoryReport");
    spec.title = s.incomeCategoriesReport();
    spec.right = QString::fromLatin1(kRight);
    spec.searchHint = s.search();
    ReportScreenSpec::ExportAction pdf
        = ReportScreenSpec::pdfReport(QStringLiteral("incomeCategoryReportPdf"), QString::fromLatin1(kRight), s.genPdfWarn());
    pdf.emptyKind = ReportScreenSpec::Toast::Info;
    spec.exports = {pdf};
    return spec;
}

} // namespace

IncomeCategoryReport::IncomeCategoryReport(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, categorySpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 18);
    m_count = new QLabel(page);
    m_count->setObjectName(QStringLiteral("incomeCategoryCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    auto* caption = new QLabel(s.incomeCategories(), page);
    caption->setTextFormat(Qt::PlainText);
    column->addWidget(caption);
    column->addWidget(m_count);
    m_table = new ReportTable({QStringLiteral("#"), s.categoryName()}, ReportTable::RowHeight::Default, page);
    m_table->setObjectName(QStringLiteral("incomeCategoryTable"));
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setMinimumHeight(360);
    column->addWidget(m_table, 1);
    m_empty = new QLabel(s.noData(), page);
    m_empty->setObjectName(QStringLiteral("incomeCategoryEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font-size: 16px; color: #6B7280; padding: 60px 0;"));
    column->addWidget(m_empty);
    m_errorBox = new QWidget(page);
    m_errorBox->setObjectName(QStringLiteral("incomeCategoryError"));
    auto* errorColumn = new QVBoxLayout(m_errorBox);
    m_errorText = ui::messageLabel(QStringLiteral("incomeCategoryErrorText"), m_errorBox);
    errorColumn->addWidget(m_errorText);
    auto* retry = new QPushButton(s.retry(), m_errorBox);
    retry->setObjectName(QStringLiteral("incomeCategoryRetry"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    column->addWidget(m_errorBox);
    setDataPage(page);

    // Only the provider is refreshed here. The new result reaches the page through the watch set
    // up in showState, which exists by the time the error box can be seen.
    connect(retry, &QPushButton::clicked, this, [this] { container().refresh(cash_bank::incomeCategoryProvider); });
    // The index is the place of the action in spec.exports, where the PDF is the sole entry.
    setExportRun(0, [this] { exportPdf(); });
    start();
}

IncomeCategoryReport::~IncomeCategoryReport() = default;

QStringList IncomeCategoryReport::shownRows() const
{
    QStringList rows;
    // Numbers count the listed rows, not the stored ones: with m_shown = {2, 5} the rows start
    // with "#1" and "#2". The name is filled in last, so a "%1" inside it is not taken for a
    // placeholder.
    for (qsizetype n = 0; n < m_shown.size(); ++n)
        rows << QStringLiteral("#%1 %2").arg(n + 1).arg(m_categories.at(m_shown.at(n)).categoryName.value_or(QString()));
    return rows;
}

void IncomeCategoryReport::showState()
{
    if (!permitted()) {
        setExportsAvailable(false, true);
        return;
    }
    // Watched once the right is known to be held: nothing is asked for without it.
    if (!m_watch)
        m_watch = container().watch(cash_bank::incomeCategoryProvider, this, [this](const auto&) { showState(); });
    const auto value = container().read(cash_bank::incomeCategoryProvider);
    const bool failed = value.hasError();
    // Set on every permitted pass, so a good result after a failed one hides the error box and
    // brings the count back.
    m_errorBox->setVisible(failed);
    m_count->setVisible(!failed);
    if (failed) {
        // The error box sits inside the data page, so that page has to be shown for the message
        // and the retry button to appear.
        showData();
        m_errorText->setText(value.errorMessage());
        m_table->setVisible(false);
        m_empty->setVisible(false);
        setExportsAvailable(false, true);
        return;
    }
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    // m_shown holds positions in m_categories, so the two are replaced together. A stale m_shown
    // over a shorter list would send at() out of range.
    m_categories = *value.valueOrNull();
    m_shown = searchIncomeCategories(m_categories, searchText());
    m_count->setText(QString::number(m_shown.size()) + QStringLiteral(" Categories"));
    // The callback reads the members whenever the table asks for a cell, not just during this
    // call. Roles other than alignment and display get an empty QVariant, which leaves them at
    // their defaults.
    m_table->setRows(int(m_shown.size()), [this](int row, int column, int role) -> QVariant {
        if (role == Qt::TextAlignmentRole)
            return column == 0 ? QVariant(Qt::Alignment(Qt::AlignCenter)) : QVariant();
        if (role != Qt::DisplayRole)
            return {};
        if (column == 0)
            return QStringLiteral("#") + QString::number(row + 1);
        return m_categories.at(m_shown.at(row)).categoryName.value_or(QString());
    });
    m_table->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    // Emptiness is judged on the full list: with ten categories and a search that matches none,
    // the notice shows but the PDF still has ten to print.
    setExportsAvailable(business() != nullptr, m_categories.isEmpty());
}

void IncomeCategoryReport::exportPdf()
{
    // The conditions are tested again at the moment of export, since services, business record and
    // right may have changed since showState ran. If one is missing, nothing happens and no
    // message is given.
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record || !permitted())
        return;
    exportReportPdf(*services, this, incomeCategoryPdfSpec(m_categories), reportBusiness(*record),
                    QStringLiteral("report"));
}

} // namespace orvella::reports
