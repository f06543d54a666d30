/*
 * Runs the screen on which labels are chosen, previewed and printed. Picks and edits change
 * m_selection, and the table shares its row positions. Product and business data arrive through
 * watches, which update the pages of the two stacks. Preview and print both go through
 * generateThen and validateAndGeneratePdf, which check the request, may ask the user, build the
 * PDF and pass it on. These steps wait in coroutines, so the screen can be destroyed in between,
 * and m_generating keeps a second run out.
 */
#include "products/labels/ui/barcode_generator_screen.h"

#include "core/documents/pdf/font_set.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/read_pages.h"
#include "core/ui/style_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "products/labels/logic/label_checks.h"
#include "products/labels/ui/label_count_dialog.h"
#include "products/labels/ui/label_options_panel.h"
#include "products/labels/ui/label_rows_table.h"
#include "products/labels/ui/label_style.h"
#include "products/labels/ui/pdf_preview_screen.h"
#include "products/labels/ui/product_search_box.h"
#include "products/logic/product_providers.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace orvella::products::labels {

namespace ls = label_style;

namespace {

QLabel* errorText(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kDanger.name()));
    return label;
}

QString problemText(const S& s, LabelProblem problem)
{
    switch (problem) {
    case LabelProblem::NoPermission: return s.youDoNotHaveAnyPermissionToGenerateBarCode();
    case LabelProblem::NoRows: return s.pleaseSelectAProductFirst();
    case LabelProblem::BadQuantity: return s.pleaseEnterAValidQuantity();
    }
    return {};
}

} // namespace

BarcodeGeneratorScreen::BarcodeGeneratorScreen(AppContext& context, LabelScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("barcodeGeneratorScreen"));
    const S& s = S::of(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("labelGeneratorBody"));
    auto* column = ui::column(body, {24, 12, 24, 12}, 12);
    auto* title = ui::pageTitle(s.barcodeGenerator(), QStringLiteral("labelGeneratorTitle"), body);
    column->addWidget(title);

    // The pages go in as loading, error, content, the same order as in buildActions, since
    // showReadPage handles both stacks. m_body has to exist before buildContent, which uses it as
    // a parent.
    m_body = new QStackedWidget(body);
    m_body->setObjectName(QStringLiteral("labelGeneratorArea"));
    m_body->addWidget(ui::loadingPage(QStringLiteral("labelProductsLoading"), m_body));
    m_productsError = errorText(m_body, "labelProductsError");
    m_body->addWidget(m_productsError);
    m_body->addWidget(buildContent());
    column->addWidget(m_body, 1);
    column->addWidget(buildActions());

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    // The watches come after the widgets their callbacks write to. The two direct calls below show
    // the state the providers have at this moment, without waiting for a change.
    m_productsWatch = m_container.watch(productProvider, this, [this](const auto&) { showProducts(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    showProducts();
    showBusiness();
}

BarcodeGeneratorScreen::~BarcodeGeneratorScreen() = default;

QWidget* BarcodeGeneratorScreen::buildContent()
{
    const S& s = S::of(this);
    auto* content = new QWidget(m_body);
    content->setObjectName(QStringLiteral("labelGeneratorContent"));
    auto* column = ui::column(content, {0, 0, 0, 0}, 12);
    SuggestionTexts texts { s.code(), s.batch(), s.inStock(), s.outOfStock() };
    m_search = new ProductSearchBox(std::move(texts), s.searchProduct(), this, content);
    connect(m_search, &ProductSearchBox::picked, this, [this](const Product& product) { pick(product); });
    column->addWidget(m_search);
    m_options = new LabelOptionsPanel(s, content);
    column->addWidget(m_options);
    m_rows = new LabelRowsTable(s, content);
    connect(m_rows, &LabelRowsTable::quantityEdited, this,
            [this](int row, const QString& text) { m_selection.setQuantityText(row, text); });
    // Removal moves later rows up by one, so the table is filled again to keep its positions equal
    // to those of m_selection.
    connect(m_rows, &LabelRowsTable::removeRequested, this, [this](int row) {
        m_selection.remove(row);
        showRows();
    });
    column->addWidget(m_rows, 1);
    return content;
}

QWidget* BarcodeGeneratorScreen::buildActions()
{
    m_actions = new QStackedWidget(this);
    m_actions->setObjectName(QStringLiteral("labelActionsBar"));
    m_actions->setFixedHeight(56);
    m_actions->addWidget(ui::loadingPage(QStringLiteral("labelBusinessLoading"), m_actions));
    m_actionsError = errorText(m_actions, "labelBusinessError");
    m_actions->addWidget(m_actionsError);
    auto* buttons = new QWidget(m_actions);
    auto* row = ui::row(buttons, {0, 0, 0, 0});
    row->addStretch(1);
    auto* preview = ls::actionButton(QStringLiteral("Preview / Download"), ls::Icon::Eye, buttons);
    preview->setObjectName(QStringLiteral("labelPreviewButton"));
    connect(preview, &QPushButton::clicked, this, [this] { previewLabels(); });
    row->addWidget(preview);
    auto* print = ls::actionButton(S::of(this).print(), ls::Icon::Print, buttons);
    print->setObjectName(QStringLiteral("labelPrintButton"));
    print->setVisible(bool(m_hooks.printLabels));
    connect(print, &QPushButton::clicked, this, [this] { printLabels(); });
    row->addWidget(print);
    m_actions->addWidget(buttons);
    return m_actions;
}

void BarcodeGeneratorScreen::showProducts()
{
    const auto products = m_container.read(productProvider);
    // Without a value the search box keeps the list it had; which page is shown is settled
    // separately below.
    if (const QList<Product>* list = products.valueOrNull())
        m_search->setProducts(*list);
    ui::showReadPage(products, m_body, m_productsError);
}

void BarcodeGeneratorScreen::showBusiness()
{
    ui::showReadPage(m_container.read(businessInfoProvider), m_actions, m_actionsError);
}

void BarcodeGeneratorScreen::pick(const Product& product)
{
    const LabelSelection::Picked picked = m_selection.pick(product);
    // Filling the whole table also shows raised quantities, so a pick that both added and raised
    // needs nothing more. When it only raised, just those rows are updated. A product without
    // batches leaves both lists empty and changes nothing.
    if (!picked.added.isEmpty()) {
        showRows();
        return;
    }
    for (int row : picked.raised)
        m_rows->showQuantity(row, m_selection.rows().at(row).quantity);
}

void BarcodeGeneratorScreen::showRows()
{
    m_rows->setRows(m_selection.rows());
}

QString BarcodeGeneratorScreen::businessName() const
{
    const auto business = m_container.read(businessInfoProvider);
    const BusinessInformationModel* record = business.valueOrNull();
    // The provider may have no value yet, and a record may come without data; labelBusinessName
    // gets nullopt in both cases.
    return labelBusinessName(record && record->data ? record->data->companyName : std::nullopt);
}

LabelDocumentRequest BarcodeGeneratorScreen::documentRequest() const
{
    const S& s = S::of(this);
    LabelDocumentRequest request;
    request.rows = m_selection.rows();
    request.options = m_options->options();
    request.businessName = businessName();
    request.texts = LabelTexts { s.price(), s.packingDate() };
    return request;
}

QCoro::Task<std::optional<QByteArray>> BarcodeGeneratorScreen::validateAndGeneratePdf()
{
    // Each wait below returns to the event loop, where another click could start a second run;
    // that run ends here with nothing.
    if (m_generating)
        co_return std::nullopt;
    const S& s = S::of(this);
    const bool permitted = PermissionService(m_container).hasPermission(QStringLiteral("barcodes.create"));
    // Comes before m_generating is set, so a failed check can return without having to clear it.
    if (const auto problem = checkLabelRequest(permitted, m_selection.rows())) {
        ui::TolvaneCustomSnackBar::show(this, false, problemText(s, *problem));
        co_return std::nullopt;
    }
    m_generating = true;
    QPointer<BarcodeGeneratorScreen> self(this);
    // Request and total are taken together before the first wait, so the count the user confirms
    // belongs to the rows that get built.
    const LabelDocumentRequest request = documentRequest();
    const qint64 labels = m_selection.labelTotal();
    if (asksBeforeBuilding(labels)) {
        auto asking = LabelCountDialog::confirm(this, labels, labelPageCount(request.options.labelSize, labels));
        const bool confirmed = co_await asking;
        // The screen may be gone after the wait; its members, m_generating included, may be
        // touched only once self is known to be set.
        if (!self)
            co_return std::nullopt;
        if (!confirmed) {
            m_generating = false;
            co_return std::nullopt;
        }
    }
    // The overlay is tracked apart from the screen: either can be destroyed first, and an overlay
    // still standing has to be dismissed even when the screen is gone.
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    if (overlay)
        overlay->show(QStringLiteral("Generating Barcodes..."));
    // Let the overlay paint before the document is built on this thread.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self) {
        if (overlay)
            overlay->dismiss();
        co_return std::nullopt;
    }
    std::optional<QByteArray> pdf;
    QString failure;
    // A std::exception is turned into a text here so that the overlay is dismissed and
    // m_generating cleared on failure too; otherwise the screen would refuse later runs. pdf stays
    // empty when the build or the save throws.
    try {
        pdf::Document document = buildLabelDocument(request, pdf::FontSet::load());
        pdf = document.save();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (overlay)
        overlay->dismiss();
    m_generating = false;
    if (!failure.isEmpty())
        ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("Error generating barcodes: ") + failure);
    co_return pdf;
}

// Takes next by value, so the coroutine keeps its own copy for as long as it waits; the callers'
// lambdas are temporaries.
QCoro::Task<void> BarcodeGeneratorScreen::generateThen(std::function<void(const QString&, const QByteArray&)> next)
{
    QPointer<BarcodeGeneratorScreen> self(this);
    // Read before the build starts, so a size changed during the waits is not paired with a
    // document made for the old one.
    const QString labelSize = m_options->options().labelSize;
    auto generating = validateAndGeneratePdf();
    const std::optional<QByteArray> pdf = co_await generating;
    // The callbacks passed in capture the screen's this, so next may run only while self is set.
    if (self && pdf)
        next(labelSize, *pdf);
}

QCoro::Task<void> BarcodeGeneratorScreen::previewLabels()
{
    return generateThen([this](const QString& labelSize, const QByteArray& pdf) {
        if (auto* navigator = navigation::Navigator::of(this))
            [[maybe_unused]] auto pushed = navigator->push(new PdfPreviewScreen(m_context, pdf, labelSize, m_hooks));
    });
}

QCoro::Task<void> BarcodeGeneratorScreen::printLabels()
{
    return generateThen([this](const QString& labelSize, const QByteArray& pdf) {
        // printLabels is public and can be called while its button is hidden, so the hook is
        // tested again.
        if (m_hooks.printLabels)
            m_hooks.printLabels(this, labelSize, pdf);
    });
}

} // namespace orvella::products::labels
