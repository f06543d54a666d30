#include "reports/ui/day_book_report.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/widgets/empty_widget_updated.h"
#include "l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/logic/transaction_report.h"
#include "core/report/ui/card_paint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

enum Page { RowsPage = 0, EmptyPage };

const QColor kGreen(16, 185, 129);
const QColor kRed(0xF2, 0x3B, 0x3D);

ReportScreenSpec dayBookSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("dayBookReport");
    spec.title = s.dayBook();
    spec.search = ReportScreenSpec::Search::None;
    spec.period = PeriodFilterPolicy::dayBook();
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("dayBookReportPdf");
    pdf.tooltip = QStringLiteral("PDF");
    pdf.icon = Glyph::Pdf;
    pdf.emptyText = s.listIsEmpty();
    pdf.emptyKind = ReportScreenSpec::Toast::Error;
    spec.exports = {pdf};
    return spec;
}

QList<QRect> columns(const QRect& rect)
{
    const int unit = rect.width() / 9;
    return {QRect(rect.left(), rect.top(), unit * 4, rect.height()),
            QRect(rect.left() + unit * 4, rect.top(), unit * 3, rect.height()),
            QRect(rect.left() + unit * 7, rect.top(), rect.width() - unit * 7, rect.height())};
}

} // namespace

DayBookReport::DayBookReport(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, dayBookSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    m_painter.countFn = [this] { return shownCount(); };
    m_painter.paintFn = [this](QPainter& p, const QRect& r, int i, bool, int) { paintRow(p, r, i); };

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    ReportSummaryLayout summary;
    summary.columns = [](int) { return 2; };
    summary.gap = [](int) { return 14; };
    summary.cardHeight = 96;
    summary.valueFirst = true;
    m_summary = new ReportSummaryCards(summary, page);
    column->addWidget(m_summary);
    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("dayBookTabs"));
    m_tabs->addTab(s.moneyIn());
    m_tabs->addTab(s.moneyOut());
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 10px 24px; font-size: 14px; color: #64748B; border: none;"
                                         " border-bottom: 1px solid #E2E8F0; background: transparent; }"
                                         "QTabBar::tab:selected { color: #C52127; border-bottom: 2px solid #C52127;"
                                         " font-weight: 600; }"));
    column->addWidget(m_tabs);
    // The list follows the current tab, however it became current (click, keys, wheel).
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_type = index == 0 ? QStringLiteral("credit") : QStringLiteral("debit");
        showState();
    });
    m_page = new QStackedWidget(page);
    auto* rowsPage = new QWidget(m_page);
    auto* rowsColumn = new QVBoxLayout(rowsPage);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    auto* header = new QFrame(rowsPage);
    header->setObjectName(QStringLiteral("dayBookHeader"));
    header->setStyleSheet(QStringLiteral("#dayBookHeader { background: #F1F5F9; border-radius: 10px; }"
                                         " QLabel { color: #475569; font-size: 13px; font-weight: 600; }"));
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 10, 12, 10);
    auto* details = new QLabel(s.details(), header);
    auto* type = new QLabel(s.type(), header);
    type->setAlignment(Qt::AlignCenter);
    m_amountHead = new QLabel(s.moneyIn(), header);
    m_amountHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerRow->addWidget(details, 4);
    headerRow->addWidget(type, 3);
    headerRow->addWidget(m_amountHead, 2);
    rowsColumn->addWidget(header);
    ReportCardLayout layout;
    layout.columns = [](int) { return 1; };
    layout.gap = 0;
    layout.cardHeight = 58;
    m_grid = new ReportCardGrid(m_painter, layout, rowsPage);
    rowsColumn->addWidget(m_grid);
    rowsColumn->addStretch();
    m_page->addWidget(rowsPage);
    auto* emptyPage = new QWidget(m_page);
    emptyPage->setObjectName(QStringLiteral("dayBookEmpty"));
    m_emptyColumn = new QVBoxLayout(emptyPage);
    m_emptyColumn->addWidget(new EmptyWidgetUpdated(s.noTransactionFound(), emptyPage), 0, Qt::AlignHCenter);
    m_emptyColumn->addStretch();
    m_page->addWidget(emptyPage);
    column->addWidget(m_page);
    setDataPage(page);

    setExportRun(0, [this] {
        const std::optional<DocumentServices> services = this->context().documentServices();
        if (services && business())
            exportReportPdf(*services, this, dayBookPdfSpec(m_model), reportBusiness(*business()), QStringLiteral("report"));
    });
    bindPeriod(filteredTransactionProvider, [this] { return periodFilter().transactionKey(); });
    start();
}

DayBookReport::~DayBookReport() = default;

void DayBookReport::showState()
{
    const auto value = container().read(filteredTransactionProvider(periodFilter().transactionKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    m_model = *value.valueOrNull();
    m_shown = dayBookRows(m_model, m_type);
    setExportsAvailable(business() != nullptr, m_model.rows().isEmpty());
    const S& s = S::of(this);
    m_summary->setCards({{s.moneyIn(), reportMoney(amountOf(m_model.moneyIn), true), kGreen, Glyph::Wallet},
                         {s.moneyOut(), reportMoney(amountOf(m_model.moneyOut), true), kRed, Glyph::Money}});
    // The tab bar follows the held type, after every reload as after a tap.
    const bool moneyIn = m_type == QLatin1StringView("credit");
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(moneyIn ? 0 : 1);
    }
    m_amountHead->setText(moneyIn ? s.moneyIn() : s.moneyOut());
    if (m_shown.empty()) {
        m_emptyColumn->setContentsMargins(0, int(0.15 * window()->height()), 0, 0);
        m_page->setCurrentIndex(EmptyPage);
    } else {
        m_page->setCurrentIndex(RowsPage);
    }
    m_grid->reload();
}

QStringList DayBookReport::rowTexts(int index) const
{
    const TransactionModelData& row = m_model.rows().at(m_shown.at(std::size_t(index)));
    QString source = row.platform ? *row.platform : QStringLiteral("Unknown");
    if (row.paymentType && row.paymentType->paymentType && row.paymentType->paymentType->name)
        source = *row.paymentType->paymentType->name;
    QString date = QStringLiteral("N/A");
    if (row.date) {
        const std::optional<QDateTime> moment = parseServerDate(*row.date);
        date = moment ? QLocale::c().toString(*moment, QStringLiteral("dd MMM yyyy, hh:mm AP")) : *row.date;
    }
    return {source, date, row.platform ? capitalizeFirstLetter(*row.platform) : QStringLiteral("N/A"),
            reportMoney(amountOf(row.amount), true)};
}

void DayBookReport::paintRow(QPainter& painter, const QRect& rect, int index) const
{
    const QStringList texts = rowTexts(index);
    const QList<QRect> boxes = columns(rect.adjusted(12, 6, -12, -6));
    cp::text(painter, boxes.at(0).adjusted(0, 0, 0, -22), texts.at(0), cp::font(14, QFont::DemiBold), cp::kInk);
    cp::text(painter, boxes.at(0).adjusted(0, 22, 0, 0), texts.at(1), cp::font(12), cp::kMuted);
    cp::text(painter, boxes.at(1), texts.at(2), cp::font(13), cp::kInk, Qt::AlignCenter);
    const QColor color = m_type == QLatin1StringView("credit") ? kGreen : kRed;
    cp::text(painter, boxes.at(2), texts.at(3), cp::font(14, QFont::Bold), color, Qt::AlignRight | Qt::AlignVCenter);
    painter.save();
    painter.setPen(QPen(cp::kBorder, 1));
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.restore();
}

} // namespace orvella::reports
