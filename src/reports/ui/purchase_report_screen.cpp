#include "reports/ui/purchase_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/session/session.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/widgets/empty_widget_updated.h"
#include "l10n/s.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/card_paint.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

enum Page { CardsPage = 0, EmptyPage = 1 };

ReportScreenSpec purchaseReportSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("purchaseReportScreen");
    spec.title = s.purchaseReport();
    spec.right = QStringLiteral("purchase-reports.read");
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.searchHint = s.searchH();
    spec.period = PeriodFilterPolicy::salesReport();
    spec.customLabel = CustomDateLabel::CustomDate;
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("purchaseReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.icon = Glyph::Pdf;
    pdf.emptyText = s.listIsEmpty();
    pdf.emptyKind = ReportScreenSpec::Toast::Error;
    ReportScreenSpec::ExportAction excel;
    excel.objectName = QStringLiteral("purchaseReportExcel");
    excel.tooltip = QStringLiteral("Excel Report");
    excel.icon = Glyph::Sheet;
    excel.emptyText = s.noDataAvailableForGeneratePdf();
    excel.emptyKind = ReportScreenSpec::Toast::Info;
    spec.exports = {pdf, excel};
    return spec;
}

QColor tint(QColor color, int alpha = 31)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

PurchaseReportScreen::PurchaseReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, purchaseReportSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    m_painter.countFn = [this] { return int(m_shown.size()); };
    m_painter.paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int a) { paintCard(p, r, i, h, a); };
    m_painter.actionCountFn = [this](int) { return business() ? 4 : 0; };
    m_painter.actionRectFn = [](const QRect& rect, int, int action) { return invoiceActionRect(rect, action); };
    m_painter.tooltipFn = [this](int, int action) {
        const S& s = S::of(this);
        const QString tips[] = {s.print(), QStringLiteral("PDF"), s.download(), s.share()};
        return tips[action];
    };

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    m_page = new QStackedWidget(page);
    auto* cardsPage = new QWidget(m_page);
    auto* cardsColumn = new QVBoxLayout(cardsPage);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(14);
    ReportSummaryLayout summary;
    summary.columns = [](int) { return 2; };
    summary.gap = [](int) { return 16; };
    m_summary = new ReportSummaryCards(summary, cardsPage);
    cardsColumn->addWidget(m_summary);
    ReportCardLayout layout;
    layout.columns = [](int width) { return width < 650 ? 1 : width < 1000 ? 2 : 3; };
    layout.gap = 12;
    layout.cardHeight = 168;
    m_grid = new ReportCardGrid(m_painter, layout, cardsPage);
    cardsColumn->addWidget(m_grid);
    m_page->addWidget(cardsPage);
    auto* emptyPage = new QWidget(m_page);
    emptyPage->setObjectName(QStringLiteral("purchaseReportEmpty"));
    m_emptyColumn = new QVBoxLayout(emptyPage);
    m_emptyColumn->setContentsMargins(0, 0, 0, 0);
    m_emptyColumn->addWidget(new EmptyWidgetUpdated(S::current().addPurchase(), emptyPage), 0, Qt::AlignHCenter);
    m_emptyColumn->addStretch();
    m_page->addWidget(emptyPage);
    column->addWidget(m_page);
    setDataPage(page);

    connect(m_grid, &ReportCardGrid::actionClicked, this, &PurchaseReportScreen::runAction);
    setExportRun(0, [this] {
        const std::optional<DocumentServices> services = this->context().documentServices();
        if (services && business())
            generatePurchaseReport(*services, this, m_purchases, reportBusiness(*business()),
                                   periodFilter().periodStart(), periodFilter().periodEnd());
    });
    setExportRun(1, [this] {
        const std::optional<DocumentServices> services = this->context().documentServices();
        if (services && business())
            generatePurchaseReportExcel(*services, m_purchases, reportBusiness(*business()),
                                        periodFilter().periodStart(), periodFilter().periodEnd());
    });
    bindPeriod(filterPurchaseProvider);
    start();
}

PurchaseReportScreen::~PurchaseReportScreen() = default;

QList<purchases::PurchaseTransaction> PurchaseReportScreen::shownPurchases() const
{
    QList<purchases::PurchaseTransaction> shown;
    for (int i : m_shown)
        shown.append(m_purchases.at(i));
    return shown;
}

void PurchaseReportScreen::showState()
{
    if (!permitted()) {
        setExportsAvailable(false, true);
        return;
    }
    const auto value = container().read(filterPurchaseProvider(periodKey()));
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    const QList<purchases::PurchaseTransaction>& list = *value.valueOrNull();
    if (m_purchases.constData() != list.constData() || m_purchases.size() != list.size() || m_index.size() != list.size()) {
        m_purchases = list;
        m_index = UserInvoiceIndex(m_purchases);
    }
    m_shown = m_index.matching(searchText());
    setExportsAvailable(business() != nullptr, m_purchases.isEmpty());
    if (m_shown.empty()) {
        m_emptyColumn->setContentsMargins(0, int(0.15 * window()->height()), 0, 0);
        m_page->setCurrentIndex(EmptyPage);
        m_grid->reload();
        return;
    }
    const UserInvoiceIndex::Sums sums = m_index.sums(m_shown);
    const S& s = S::of(this);
    m_summary->setCards({{s.totalPurchase(), reportMoney(sums.total), QColor(16, 185, 129), Glyph::Money},
                         {s.balanceDue(), reportMoney(sums.due), kReportOrange, Glyph::Receipt}});
    m_page->setCurrentIndex(CardsPage);
    m_grid->reload();
}

void PurchaseReportScreen::paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const
{
    const purchases::PurchaseTransaction& p = m_purchases.at(m_shown.at(std::size_t(index)));
    const PurchaseCardFigures figures = purchaseCardFigures(p);
    const S& s = S::of(this);
    cp::cardBox(painter, rect, cardHovered);
    const QRect inner = rect.adjusted(14, 12, -14, -12);
    const QRect top(inner.left(), inner.top(), inner.width(), 24);
    cp::chip(painter, top, QStringLiteral("#") + p.invoiceNumber.value_or(QString()), cp::kInk, cp::kSurface, false);
    const QColor status = figures.settled ? kReportGreen : kReportRed;
    cp::chip(painter, top, figures.settled ? s.paid() : s.unPaid(), status, tint(status), true);
    cp::text(painter, QRect(inner.left(), inner.top() + 30, inner.width(), 18),
             screenDate(p.purchaseDate, QStringLiteral("MMM d, yyyy")), cp::font(12), cp::kMuted);
    auto amountRow = [&](int row, const QString& label, const QString& value, const QColor& color) {
        const QRect line(inner.left(), inner.top() + 54 + row * 22, inner.width() / 2 + 60, 20);
        const int used = cp::text(painter, line, label + QStringLiteral(": "), cp::font(13), cp::kMuted);
        cp::text(painter, line.adjusted(used, 0, 0, 0), value, cp::font(13, QFont::Bold), color);
    };
    const QString symbol = orvella::currency() + QLatin1Char(' ');
    amountRow(0, s.total(), symbol + formatPointNumber(figures.total), cp::kInk);
    amountRow(1, s.paid(), symbol + formatPointNumber(figures.shownPaid), kReportGreen);
    if (figures.due > 0)
        amountRow(2, s.due(), symbol + formatPointNumber(figures.due), kReportOrange);
    if (!business()) {
        cp::text(painter, invoiceActionRect(rect, 0).united(invoiceActionRect(rect, 3)), s.loading(), cp::font(12),
                 cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
        return;
    }
    static const Glyph glyphs[] = {Glyph::Print, Glyph::Pdf, Glyph::Download, Glyph::Share};
    for (int a = 0; a < 4; ++a)
        cp::iconButton(painter, invoiceActionRect(rect, a), glyphs[a], hovered == a);
}

void PurchaseReportScreen::runAction(int index, int action)
{
    const BusinessInformationModel* record = business();
    if (!record || index < 0 || index >= int(m_shown.size()))
        return;
    const purchases::PurchaseTransaction purchase = m_purchases.at(m_shown.at(std::size_t(index)));
    if (action == Print) {
        // The receipt printer is reached from here only on the mobile target.
        return;
    }
    if (!m_hooks.purchaseInvoicePdf)
        return;
    const ReportPdfAction pdf = action == Download ? ReportPdfAction::Download
                                : action == Share  ? ReportPdfAction::Share
                                                   : ReportPdfAction::Open;
    m_hooks.purchaseInvoicePdf(this, purchase, *record, pdf);
}

} // namespace orvella::reports
