/*
 * Edits the stock row of one variant in a sheet at the bottom of the window. The sheet works on
 * its own copy of the row, so closing it without saving leaves the caller's row untouched. Most
 * values live in their text fields, while the warehouse id and the two dates are kept in members,
 * because their widgets show a name or a formatted date instead. Typing in one of four linked
 * price fields runs calculate(), which rewrites the group. save() gathers everything into the
 * copy, passes it to onSave and emits closeRequested, which showVariantEditSheet() connects to the
 * dialog.
 */
#include "products/ui/variant_edit_sheet.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/documents/format/number_format.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_dates.h"
#include "products/logic/add_product_prices.h"
#include "products/ui/add_product_date_field.h"
#include "products/ui/add_product_widgets.h"
#include "products/ui/add_product_setting_rows.h"

#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

// The sheet's look: white, top corners rounded by 16.
class SheetFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rectangle reaches 20 pixels below the widget, so its lower rounded corners are cut off
    // and only the top ones show. In a frame 500 high it is 520 high, and the lower curves begin
    // at 504, outside the visible area.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect().adjusted(0, 0, 0, 20), 16, 16);
    }
};

// A missing value is shown as empty text. After that the field cannot tell a missing value from an
// empty one.
QLineEdit* sheetEdit(const char* name, const std::optional<QString>& text, bool number)
{
    QLineEdit* edit = ap::lineEdit(QString::fromLatin1(name));
    if (number)
        ap::makeNumeric(edit);
    edit->setText(text.value_or(QString()));
    return edit;
}

} // namespace

// The initial values are read from m_row, because row has been moved from by then. Members are
// initialized in the order of their declaration, so m_row has to stay declared before the ids, the
// dates and the line edits.
VariantEditSheet::VariantEditSheet(state::ProviderContainer& container, StockDataModel row,
    const GetProductSettingModel* settings, double vatRate, QString vatType,
    std::function<void(const StockDataModel&)> onSave, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_row(std::move(row))
    , m_vatRate(vatRate)
    , m_vatType(std::move(vatType))
    , m_onSave(std::move(onSave))
    , m_warehouseId(m_row.warehouseId)
    , m_manufactureDate(m_row.mfgDate)
    , m_expireDate(m_row.expireDate)
    , m_batch(sheetEdit("variantBatchField", m_row.batchNo, false))
    , m_stock(sheetEdit("variantStockField", m_row.productStock, true))
    , m_exclusive(sheetEdit("variantExclusiveField", m_row.exclusivePrice, true))
    , m_inclusive(sheetEdit("variantInclusiveField", m_row.inclusivePrice, true))
    , m_margin(sheetEdit("variantMarginField", m_row.profitPercent, true))
    , m_sale(sheetEdit("variantSaleField", m_row.productSalePrice, true))
    , m_wholesale(sheetEdit("variantWholeSaleField", m_row.productWholeSalePrice, true))
    , m_dealer(sheetEdit("variantDealerField", m_row.productDealerPrice, true))
{
    setObjectName(QStringLiteral("variantEditSheet"));
    const S& s = S::of(this);
    auto* frame = new SheetFrame(this);
    auto* outer = ui::column(this, {0, 0, 0, 0});
    outer->addWidget(frame);
    auto* column = ui::column(frame, {24, 16, 24, 20}, 12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(frame);
    title->setObjectName(QStringLiteral("variantSheetTitle"));
    title->setFont(widget_colors::font(17, 600));
    const QString titleText = s.edit() + QLatin1Char(' ') + m_row.variantName.value_or(QString());
    // A title wider than 560 pixels is cut with an ellipsis, and the tooltip keeps the full text.
    title->setText(title->fontMetrics().elidedText(titleText, Qt::ElideRight, 560));
    title->setToolTip(titleText);
    auto* close = ap::iconButton(ap::Icon::Close, ui::role::kInk, QString(), frame);
    close->setObjectName(QStringLiteral("variantSheetClose"));
    connect(close, &QPushButton::clicked, this, &VariantEditSheet::closeRequested);
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(ui::divider(frame));

    auto* body = new QWidget;
    auto* fields = ui::column(body, {0, 4, 0, 4}, 16);

    m_warehouseCombo = new ap::AddProductComboBox;
    m_warehouseCombo->setObjectName(QStringLiteral("variantWarehouseCombo"));
    m_warehouseSlot
        = new ap::ListSlot(new ap::AddProductField(s.warehouse(), s.selectWarehouse(), m_warehouseCombo),
            QStringLiteral("Failed to load warehouse"), body);
    m_warehouseSlot->keepControlHeight();
    fields->addWidget(m_warehouseSlot);
    // activated comes only from the user, so refilling the box in showWarehouses() does not change
    // m_warehouseId. The index is looked up in m_warehouseIds, which runs parallel to the items.
    connect(m_warehouseCombo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_warehouseIds.size())
            m_warehouseId = m_warehouseIds.at(index);
    });

    const bool priceRight = PermissionService(m_container).hasPermission(QStringLiteral("products.price"));
    // Local because the flags and the right are applied once, while the sheet is built; a change
    // of either does not reach a sheet that is already open.
    ap::SettingFieldRows rows(12);
    rows.add(fields,
        { { new ap::AddProductField(s.batchNo(), QStringLiteral("Ex: B-001"), m_batch), "show_batch_no" },
            { new ap::AddProductField(s.stock(), QStringLiteral("Ex: 50"), m_stock), "show_product_stock" } },
        body);
    auto* exclusive = new ap::AddProductField(s.purchaseEx(), QStringLiteral("Ex: 100.00"), m_exclusive);
    auto* inclusive = new ap::AddProductField(s.purchaseIn(), QStringLiteral("Ex: 115.00"), m_inclusive);
    rows.add(fields,
        { { .widget = exclusive, .key = "show_exclusive_price", .priced = true },
            { .widget = inclusive, .key = "show_inclusive_price", .priced = true } },
        body);
    auto* margin = new ap::AddProductField(s.profitMargin(), QStringLiteral("Ex: 20%"), m_margin);
    rows.add(fields,
        { { .widget = margin, .key = "show_profit_percent", .priced = true },
            { new ap::AddProductField(s.mrp(), QStringLiteral("Ex: 150.00"), m_sale),
                "show_product_sale_price" } },
        body);
    rows.add(fields,
        { { new ap::AddProductField(s.wholeSalePrice(), QStringLiteral("Ex: 130.00"), m_wholesale),
              "show_product_wholesale_price" },
            { new ap::AddProductField(s.dealerPrice(), QStringLiteral("Ex: 120.00"), m_dealer),
                "show_product_dealer_price" } },
        body);
    const QLocale locale = messageLocale();
    // A date is kept twice: m_manufactureDate holds the picked text that save() stores, and the
    // line edit holds only its form for the locale. Reading the date back from the line edit would
    // store the display form instead.
    m_mfgDate = new AddProductDateField(QStringLiteral("variantMfgDateField"), s.manufactureDate(), s.selectDate(),
        [this, locale](const QString& text) {
            m_manufactureDate = text;
            m_mfgDate->lineEdit()->setText(shownDate(text, locale));
        });
    m_expDate = new AddProductDateField(QStringLiteral("variantExpireDateField"), s.expDate(), s.selectDate(),
        [this, locale](const QString& text) {
            m_expireDate = text;
            m_expDate->lineEdit()->setText(shownDate(text, locale));
        });
    m_mfgDate->lineEdit()->setText(shownDate(m_manufactureDate, locale));
    m_expDate->lineEdit()->setText(shownDate(m_expireDate, locale));
    rows.add(fields, { { m_mfgDate, "show_mfg_date" }, { m_expDate, "show_expire_date" } }, body);
    // Comes after the last add(), when all the rows are known. A field hidden by its flag still
    // holds the text from the row, and save() writes that text back.
    rows.apply(settings, priceRight);
    fields->addStretch(1);

    auto* scroll = ap::transparentScroll(body, frame);
    // Measured after the rows have been applied. Contents 300 high give a minimum of 300; contents
    // 700 high give 420, and the rest is reached by scrolling.
    scroll->setMinimumHeight(qMin(body->sizeHint().height(), 420));
    column->addWidget(scroll, 1);

    auto* saveButton = ap::primaryButton(s.saveVariant(), {}, frame);
    saveButton->setObjectName(QStringLiteral("variantSaveButton"));
    saveButton->setFixedHeight(50);
    connect(saveButton, &QPushButton::clicked, this, &VariantEditSheet::save);
    column->addWidget(saveButton);

    // These four fields form the linked group. The wholesale and dealer prices are neither read
    // nor rewritten by the calculation and are saved as typed.
    connect(m_exclusive, &QLineEdit::textEdited, this, [this] { calculate(""); });
    connect(m_inclusive, &QLineEdit::textEdited, this, [this] { calculate("purchase_inc"); });
    connect(m_margin, &QLineEdit::textEdited, this, [this] { calculate(""); });
    connect(m_sale, &QLineEdit::textEdited, this, [this] { calculate("mrp"); });

    m_warehouseWatch
        = m_container.watch(catalogue::fetchWarehouseListProvider, this, [this](const auto&) { showWarehouses(); });
    // Shows a list that is already loaded, or the loading or error state, without waiting for the
    // provider's next change.
    showWarehouses();
}

VariantEditSheet::~VariantEditSheet() = default;

// Runs again on each change of the provider and rebuilds the items and m_warehouseIds together,
// since an index into one must fit the other. If follow() finds no usable list, both stay as they
// were.
void VariantEditSheet::showWarehouses()
{
    const auto value = m_container.read(catalogue::fetchWarehouseListProvider);
    if (!m_warehouseSlot->follow(value))
        return;
    m_warehouseCombo->clear();
    m_warehouseIds.clear();
    int chosen = -1;
    for (const catalogue::WarehouseData& w : value.value()->data.value_or(QList<catalogue::WarehouseData>())) {
        // The id is turned into text to compare it with the text in the row. A warehouse without
        // an id gets an empty entry, which keeps the two lists the same length.
        const QString id = w.id ? w.id->toString() : QString();
        // Taken before the append, so the size is the index this warehouse is about to get: with
        // the ids 3 and 7 in the list and "7" in the row, the size is 1 at the match.
        if (m_warehouseId && *m_warehouseId == id)
            chosen = int(m_warehouseIds.size());
        m_warehouseIds.append(id);
        m_warehouseCombo->addItem(w.name.value_or(QString()));
    }
    // If the row's warehouse is not in the list, chosen is still -1 and the box shows no choice.
    // m_warehouseId keeps the old id, and save() writes it back unless the user picks another.
    m_warehouseCombo->setCurrentIndex(chosen);
}

// Collects the four texts, lets calculateVariantPrices() change them in place with the VAT rate
// and type, and writes them back. The word in from tells the calculator which field was typed in,
// so it knows which value to start from.
void VariantEditSheet::calculate(const char* from)
{
    PriceFields fields { m_exclusive->text(), m_inclusive->text(), m_margin->text(), m_sale->text() };
    calculateVariantPrices(fields, m_vatRate, m_vatType, priceSourceFromWord(QString::fromLatin1(from)));
    // Written without typing: the calculator does not run again.
    ap::setTextIfChanged(m_exclusive, fields.exclusivePrice);
    ap::setTextIfChanged(m_inclusive, fields.inclusivePrice);
    ap::setTextIfChanged(m_margin, fields.profitMargin);
    ap::setTextIfChanged(m_sale, fields.salePrice);
}

// The texts are stored as they stand in the fields, without a check here. A value that was missing
// in the row comes back as present but empty if its field is empty, while a missing warehouse id
// or date stays missing until one is picked.
void VariantEditSheet::save()
{
    m_row.warehouseId = m_warehouseId;
    m_row.batchNo = m_batch->text();
    m_row.productStock = m_stock->text();
    m_row.exclusivePrice = m_exclusive->text();
    m_row.inclusivePrice = m_inclusive->text();
    m_row.profitPercent = m_margin->text();
    m_row.productSalePrice = m_sale->text();
    m_row.productWholeSalePrice = m_wholesale->text();
    m_row.productDealerPrice = m_dealer->text();
    m_row.expireDate = m_expireDate;
    m_row.mfgDate = m_manufactureDate;
    // onSave is the caller's code and may delete the sheet, so the guard is tested before the
    // signal is emitted. Without an onSave the sheet still asks to be closed.
    QPointer<VariantEditSheet> self(this);
    if (m_onSave)
        m_onSave(m_row);
    if (self)
        emit closeRequested();
}

// The row is copied into the sheet, so the caller gets the edited values only through onSave and
// has to store them itself.
OverlayDialog* showVariantEditSheet(QWidget* context, state::ProviderContainer& container,
    std::function<void(const StockDataModel&)> onSave, const GetProductSettingModel* settings,
    const StockDataModel& row, double vatRate, const QString& vatType)
{
    auto* dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    auto* sheet = new VariantEditSheet(container, row, settings, vatRate, vatType, std::move(onSave));
    // The close button and a finished save both end in closeRequested, so this one connection
    // covers both. With the dialog as its context object, the connection ends when the dialog is
    // destroyed.
    QObject::connect(sheet, &VariantEditSheet::closeRequested, dialog, [dialog] { dialog->done(); });
    dialog->setContent(sheet);
    dialog->open();
    return dialog;
}

} // namespace orvella::products
