#include "reports/ui/combo_report_screen.h"

#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "l10n/s.h"
#include "products/models/product_providers.h"
#include "reports/logic/combo_report.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

ReportScreenSpec comboSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("comboReport");
    spec.title = s.comboReport();
    spec.right = QStringLiteral("products.read");
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::AsTyped;
    spec.searchHint = s.searchH();
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("comboReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.right = QStringLiteral("products.read");
    pdf.emptyText = s.listIsEmpty();
    spec.exports = {pdf};
    return spec;
}

} // namespace

ComboReportScreen::ComboReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, comboSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 4, page);
    m_table->setObjectName(QStringLiteral("comboTable"));
    m_table->setHorizontalHeaderLabels({s.product(), s.type(), s.stock(), s.salePrice()});
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(400);
    column->addWidget(m_table, 1);
    m_empty = new QLabel(page);
    m_empty->setObjectName(QStringLiteral("comboEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: black; padding: 60px 0;"));
    column->addWidget(m_empty);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    m_watch = container().watch(products::productProvider, this, [this](const auto&) { showState(); });
    start();
}

ComboReportScreen::~ComboReportScreen() = default;

QStringList ComboReportScreen::shownNames() const
{
    QStringList names;
    for (qsizetype i : m_shown)
        names << m_products.at(i).productName.value_or(QStringLiteral("N/A"));
    return names;
}

void ComboReportScreen::showState()
{
    const auto value = container().read(products::productProvider);
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    m_products = *value.valueOrNull();
    m_shown = filterCombos(m_products, searchText());
    const S& s = S::of(this);
    const QString money = orvella::currency();
    m_table->setRowCount(int(m_shown.size()));
    for (int row = 0; row < int(m_shown.size()); ++row) {
        const products::Product& product = m_products.at(m_shown.at(std::size_t(row)));
        const auto set = [&](int col, const QString& text, const QColor& colour = QColor()) {
            auto* cell = new QTableWidgetItem(text);
            cell->setFlags(Qt::ItemIsEnabled);
            if (col > 0)
                cell->setTextAlignment(Qt::AlignCenter);
            if (colour.isValid())
                cell->setForeground(colour);
            m_table->setItem(row, col, cell);
        };
        set(0, product.productName.value_or(QStringLiteral("N/A")));
        set(1, s.combo(), QColor(0x4B, 0x55, 0x63));
        set(2, s.combo(), QColor(0x00, 0xB2, 0x43));
        set(3, money + (product.productSalePrice ? product.productSalePrice->toString() : QStringLiteral("0")));
    }
    m_table->setVisible(!m_shown.empty());
    m_empty->setVisible(m_shown.empty());
    m_empty->setText(searchText().isEmpty() ? s.addProduct() : s.noProductMatchYourSearch());
    bool anyCombo = false;
    for (const products::Product& product : m_products)
        anyCombo = anyCombo || isComboProduct(product);
    setExportsAvailable(business() != nullptr && permitted(), !anyCombo);
}

void ComboReportScreen::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    QList<products::Product> combos;
    for (const products::Product& product : m_products) {
        if (isComboProduct(product))
            combos.append(product);
    }
    exportReportPdf(*services, this, comboPdfSpec(combos), reportBusiness(*record), QString::fromLatin1(kComboFileWord));
}

} // namespace orvella::reports
