/*
 * Lists product batches by expiry date and narrows them by a status, a date range and a search.
 * The filter sheet edits its own copy of the filter, and the screen takes that copy over when the
 * sheet finishes. A change of the product list, the filter or the search text ends in showState,
 * which filters the index into m_rows and passes them on to showRows. A row holds only positions
 * and an expiry date, so cell() looks its product and batch up in m_products when the table asks.
 * The PDF is made from the same products and rows.
 */
#include "reports/ui/expiry_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_table.h"
#include "core/ui/layout_kit.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "products/logic/product_providers.h"
#include "products/logic/stock.h"
#include "reports/logic/loss_profit_export.h"

#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

// 7 x 24 x 3600 seconds. Because it is added as elapsed seconds, a clock change within the week
// moves the time of day of the resulting date.
constexpr qint64 kWeekSeconds = 604800;

// The position in this list is also the index in the combo box. All has to stay first, since
// clearFilters selects index 0.
const QList<ExpiryStatus> kStatuses{ExpiryStatus::All,         ExpiryStatus::Expired,    ExpiryStatus::SevenDays,
                                    ExpiryStatus::FifteenDays, ExpiryStatus::ThirtyDays, ExpiryStatus::Custom};

QString statusLabel(const S& s, ExpiryStatus status)
{
    switch (status) {
    case ExpiryStatus::All:
        return s.all();
    case ExpiryStatus::Expired:
        return s.expired();
    case ExpiryStatus::SevenDays:
        return s.sevenDays();
    case ExpiryStatus::FifteenDays:
        return s.fifteenthDays();
    case ExpiryStatus::ThirtyDays:
        return s.thirtyDays();
    case ExpiryStatus::Custom:
        return s.custom();
    }
    return QString();
}

// QLabel guesses the format by default, so plain text is set to show characters such as "<" as
// they are.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

ReportScreenSpec expirySpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("expiryReport");
    spec.title = s.expiredList();
    spec.right = QStringLiteral("expired-product-reports.read");
    spec.searchHint = s.searchWith();
    spec.exports = {ReportScreenSpec::exportButton(QStringLiteral("expiryPdf"), QStringLiteral("PDF Report"), s.genPdfWarn(),
                                                   ReportScreenSpec::Toast::Info)};
    spec.exportsWhenDenied = true;
    return spec;
}

} // namespace

// The time is handed in once and kept, so the default range is the same however long the sheet
// stays open.
ExpiryFilterSheet::ExpiryFilterSheet(ExpiryFilter filter, QDateTime now, QWidget* parent)
    : QDialog(parent)
    , m_filter(std::move(filter))
    , m_now(std::move(now))
{
    const S& s = S::current();
    setObjectName(QStringLiteral("expiryFilterSheet"));
    setWindowTitle(s.filter());
    setMinimumWidth(420);
    // A Custom filter may arrive without dates. Only the missing ones are filled, so a range
    // picked earlier is kept when the sheet is opened again.
    if (m_filter.status == ExpiryStatus::Custom) {
        if (!m_filter.to)
            m_filter.to = m_now;
        if (!m_filter.from)
            m_filter.from = m_now.addSecs(-kWeekSeconds);
    }
    auto* column = ui::column(this, {20, 16, 20, 16}, 12);
    auto* top = new QHBoxLayout;
    auto* title = plainLabel(s.filter(), this);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: #0F172A;"));
    top->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(close);
    column->addLayout(top);

    column->addWidget(plainLabel(s.expirationStatus(), this));
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("expiryStatus"));
    m_status->setPlaceholderText(s.selectOne());
    for (ExpiryStatus status : kStatuses)
        m_status->addItem(statusLabel(s, status), expiryStatusValue(status));
    // A status that is not in kStatuses gives -1, and the combo box then shows its placeholder.
    m_status->setCurrentIndex(int(kStatuses.indexOf(m_filter.status)));
    // activated fires for the user's choice only, so the setCurrentIndex call in chooseStatus does
    // not come back here.
    connect(m_status, &QComboBox::activated, this, [this](int index) { chooseStatus(kStatuses.at(index)); });
    column->addWidget(m_status);

    m_warning = plainLabel(QString(), this);
    m_warning->setObjectName(QStringLiteral("expiryWarning"));
    m_warning->setStyleSheet(QStringLiteral("color: #E53935;"));
    m_warning->hide();
    column->addWidget(m_warning);

    m_dates = new QWidget(this);
    auto* dates = ui::row(m_dates, {0, 0, 0, 0});
    auto dateField = [&](const QString& label, const char* name) {
        auto* box = new QVBoxLayout;
        box->addWidget(plainLabel(label, m_dates));
        auto* edit = new QDateEdit(m_dates);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        box->addWidget(edit);
        dates->addLayout(box, 1);
        return edit;
    };
    m_from = dateField(s.fromDate(), "expiryFrom");
    m_to = dateField(s.toDate(), "expiryTo");
    // dateChanged also fires when code sets the date. The flag keeps the writes of showDates from
    // being taken for a pick by the user.
    connect(m_from, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (!m_filling)
            pickFrom(day);
    });
    connect(m_to, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (!m_filling)
            pickTo(day);
    });
    column->addWidget(m_dates);

    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(s.clear(), this);
    clear->setObjectName(QStringLiteral("expiryClear"));
    auto* applyButton = new QPushButton(s.apply(), this);
    applyButton->setObjectName(QStringLiteral("expiryApply"));
    applyButton->setDefault(true);
    applyButton->setStyleSheet(QStringLiteral("background: #C52127; color: white; padding: 8px 18px; border-radius: 6px;"));
    connect(clear, &QPushButton::clicked, this, &ExpiryFilterSheet::clearFilters);
    connect(applyButton, &QPushButton::clicked, this, &ExpiryFilterSheet::apply);
    buttons->addWidget(clear, 1);
    buttons->addWidget(applyButton, 1);
    column->addLayout(buttons);
    // Has to wait until the date fields exist, because it writes to them.
    showDates();
}

ExpiryFilterSheet::~ExpiryFilterSheet() = default;

// isVisibleTo asks whether the label would show if the sheet did, so the warning can be read
// before the sheet itself is on screen.
QString ExpiryFilterSheet::warning() const
{
    return m_warning->isVisibleTo(this) ? m_warning->text() : QString();
}

// Copies the filter's dates into the fields, with m_filling set so that the change signals are
// ignored. A date that is not set leaves its field as it was.
void ExpiryFilterSheet::showDates()
{
    m_filling = true;
    m_dates->setVisible(m_filter.status == ExpiryStatus::Custom);
    if (m_filter.from)
        m_from->setDate(m_filter.from->date());
    if (m_filter.to)
        m_to->setDate(m_filter.to->date());
    m_filling = false;
}

// Choosing Custom, even a second time, starts again from the last week. The other choices drop
// both dates, since apply() compares them whatever the status is.
void ExpiryFilterSheet::chooseStatus(ExpiryStatus status)
{
    m_filter.status = status;
    if (status == ExpiryStatus::Custom) {
        m_filter.to = m_now;
        m_filter.from = m_now.addSecs(-kWeekSeconds);
    } else {
        m_filter.from.reset();
        m_filter.to.reset();
    }
    // Does nothing after a choice in the combo box, but keeps the box in step when code calls this
    // method directly.
    m_status->setCurrentIndex(int(kStatuses.indexOf(status)));
    showDates();
}

// From may be moved past To here, for example to the 25th while To is the 20th; apply() is what
// refuses such a range.
void ExpiryFilterSheet::pickFrom(const QDate& day)
{
    m_filter.from = day.startOfDay();
    m_warning->hide();
    showDates();
}

// A refused day does not reach m_filter, so filter() still gives the previous To date.
void ExpiryFilterSheet::pickTo(const QDate& day)
{
    const QDateTime to = day.startOfDay();
    if (m_filter.from && to < *m_filter.from) {
        m_warning->setText(S::current().dateFilterWarn());
        m_warning->show();
        showDates(); // the field goes back to the kept To date
        return;
    }
    m_filter.to = to;
    m_warning->hide();
    showDates();
}

// The order is tested again because pickFrom does not test it. If either date is missing there is
// nothing to compare and the sheet is accepted.
void ExpiryFilterSheet::apply()
{
    if (m_filter.from && m_filter.to && *m_filter.to < *m_filter.from) {
        m_warning->setText(S::current().dateFilterWarn());
        m_warning->show();
        return;
    }
    m_warning->hide();
    accept();
}

// Closes the sheet straight away without going through apply(); with both dates gone there is no
// order left to check.
void ExpiryFilterSheet::clearFilters()
{
    m_filter.status = ExpiryStatus::All;
    m_filter.from.reset();
    m_filter.to.reset();
    m_warning->hide();
    m_status->setCurrentIndex(0);
    accept();
}

ExpiryReportScreen::ExpiryReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, expirySpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 10);
    auto* tools = new QHBoxLayout;
    tools->addStretch(1);
    auto* filterButton = new QPushButton(s.filter(), page);
    filterButton->setObjectName(QStringLiteral("expiryFilter"));
    connect(filterButton, &QPushButton::clicked, this, [this] {
        ExpiryFilterSheet* sheet = openFilterSheet();
        // open() returns at once, so the result arrives through the finished signal connected in
        // openFilterSheet.
        sheet->open();
    });
    tools->addWidget(filterButton);
    column->addLayout(tools);

    // The columns are in the order cell() switches on, 0 to 4, so a column added or moved here has
    // to change there too.
    m_table = stripedReportTable({s.product(), s.batchNo(), s.qty(), s.cost(), QStringLiteral("Expiry Status")},
                                 ReportTable::RowHeight::FirstRow, QStringLiteral("expiryTable"), page);
    column->addWidget(m_table, 1);
    m_empty = new EmptyWidget(s.listIsEmpty(), page);
    m_empty->setObjectName(QStringLiteral("expiryEmpty"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);

    auto* stockBar = new QWidget(page);
    stockBar->setObjectName(QStringLiteral("expiryStockBar"));
    stockBar->setStyleSheet(QStringLiteral("#expiryStockBar { background: #FEF2F2; border-radius: 8px; }"));
    auto* bar = ui::row(stockBar, {16, 10, 16, 10});
    auto* caption = plainLabel(s.stockValue(), stockBar);
    caption->setStyleSheet(QStringLiteral("font-weight: 600;"));
    bar->addWidget(caption, 1);
    m_stockValue = plainLabel(QString(), stockBar);
    m_stockValue->setObjectName(QStringLiteral("expiryStockValue"));
    m_stockValue->setStyleSheet(QStringLiteral("font-weight: 700; color: #C52127;"));
    bar->addWidget(m_stockValue);
    column->addWidget(stockBar);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    // Set up after the page is built, because showState writes to the table, the empty notice and
    // the stock value.
    m_watch = container().watch(products::productProvider, this, [this](const auto&) { showState(); });
    start();
}

ExpiryReportScreen::~ExpiryReportScreen() = default;

QDateTime ExpiryReportScreen::now() const
{
    return clock() ? clock()->now() : QDateTime::currentDateTime();
}

// The search text belongs to the screen's search field, so the one in the given filter is replaced
// by the current one.
void ExpiryReportScreen::setFilter(const ExpiryFilter& filter)
{
    const QString search = m_filter.search;
    m_filter = filter;
    m_filter.search = search;
    showState();
}

ExpiryFilterSheet* ExpiryReportScreen::openFilterSheet()
{
    auto* sheet = new ExpiryFilterSheet(m_filter, now(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // WA_DeleteOnClose deletes the sheet later, through the event loop, so it can still be read
    // when finished is emitted.
    connect(sheet, &QDialog::finished, this, [this, sheet](int) { setFilter(sheet->filter()); });
    return sheet;
}

void ExpiryReportScreen::showState()
{
    const auto value = container().read(products::productProvider);
    // The code below dereferences valueOrNull() and so depends on this returning true only when
    // there is a value.
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    // The list is read and lower-cased once when it arrives; each build filters it anew.
    if (!m_index.isOf(*value.valueOrNull()))
        m_index = ExpiryIndex(*value.valueOrNull());
    // The rows refer to products by position, so the products and the rows have to come from the
    // same index.
    m_products = m_index.products();
    if (!m_earliest)
        m_earliest = m_index.earliest();
    m_filter.search = searchText();
    m_rows = m_index.filter(m_filter, now());
    showRows();
    // The PDF holds the filtered rows, so a filter or search without a match counts as empty here
    // even when the product list is not.
    setExportsAvailable(business() != nullptr && permitted(), m_rows.empty());
}

void ExpiryReportScreen::showRows()
{
    // The table asks for cells later, as rows come into view. Holding the time, the currency and
    // the label fixed makes rows painted at different moments agree.
    m_shownAt = now();
    m_money = orvella::currency();
    m_codeLabel = S::of(this).code() + QStringLiteral(": ");
    m_table->setRows(int(m_rows.size()), [this](int r, int column, int role) { return cell(r, column, role); });
    m_table->setVisible(!m_rows.empty());
    m_empty->setVisible(m_rows.empty());
    m_stockValue->setText(m_money + formatPointNumber(expiryStockValue(m_products, m_rows)));
}

// Answers for the display text of the five columns and the text colour of column 4. Other roles,
// and rows outside m_rows, get an invalid QVariant, which leaves the table to its defaults.
QVariant ExpiryReportScreen::cell(int r, int column, int role) const
{
    const bool colour = role == Qt::ForegroundRole && column == 4;
    if ((role != Qt::DisplayRole && !colour) || r < 0 || r >= int(m_rows.size()))
        return {};
    const ExpiryRow& row = m_rows.at(std::size_t(r));
    if (colour)
        return QBrush(expiryStatusColor(row.expiry, m_shownAt));
    const products::Product& product = m_products.at(row.product);
    // The row was made from a batch of this product, which is why stocks is dereferenced without a
    // test.
    const products::Stock& batch = product.stocks->at(row.batch);
    switch (column) {
    case 0:
        return product.productName.value_or(QStringLiteral("N/A")) + QStringLiteral("\n") + m_codeLabel
               + product.productCode.value_or(QStringLiteral("N/A"));
    case 1:
        return batch.batchNo.value_or(QStringLiteral("N/A"));
    case 2:
        return batch.productStock ? batch.productStock->toString() : QStringLiteral("0");
    case 3:
        return QStringLiteral("P: ") + m_money + formatPointNumber(expiryPurchasePrice(product, batch))
               + QStringLiteral("\nS: ") + m_money + formatPointNumber(expirySalePrice(product, batch));
    case 4:
        // The status text uses the same m_shownAt as the colour above, so the two cannot disagree
        // around a change of day.
        return row.expiry.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("\n")
               + expiryStatusText(row.expiry, m_shownAt);
    default:
        return {};
    }
}

void ExpiryReportScreen::exportPdf()
{
    // The spec is built only when the export is let through, from the rows of the last build but
    // with the time read anew.
    runPermittedExport(S::of(this).createPdfWarn(),
                       [this](const DocumentServices& services, const ReportBusiness& shop) {
                           exportReportPdf(services, this, expiryPdfSpec(m_products, m_rows, m_earliest, now()),
                                           shop, QString::fromLatin1(kReportFileWord));
                       });
}

} // namespace orvella::reports
