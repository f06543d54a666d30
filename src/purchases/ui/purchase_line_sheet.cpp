/*
 * Shows the form for one purchase line and hands the result either to the purchase cart or, as a
 * changed stock batch, to the server. The values live in m_form and the widgets mirror it: typing
 * goes through edited() into the form, which recalculates prices, and showTexts() writes the
 * results back. The state of the warehouse list decides whether the loading, failure or form page
 * is up, and save() does nothing unless it is the form page. The sheet reports its end through
 * finished(bool); the coroutine at the bottom puts it in a dialog and turns that signal into a
 * result.
 */
#include "purchases/ui/purchase_line_sheet.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/crud/client_session_provider.h"
#include "core/documents/format/number_format.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/icon_button.h"
#include "core/ui/panel_parts.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/saving_mark.h"
#include "core/l10n/s.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_repo.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/ui/purchase_style.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

// Indexes into m_stack, so the order here must match the order in which the constructor adds the
// pages.
enum Page { Loading, Failed, Form };

constexpr int kMaxWidth = 940;

// Puts a small caption above a control that has none of its own, which here means the combo boxes.
// The control may come without a parent; it is moved into the returned box.
QWidget* captioned(const QString& caption, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {0, 5, 0, 5}, 4);
    auto* label = new QLabel(caption, box);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 600; padding-left: 4px;")
                             .arg(ui::role::kMuted.name()));
    column->addWidget(label);
    control->setParent(box);
    column->addWidget(control);
    return box;
}

// Prefers the app's Clock service, so a replaced clock also governs the date picker, and falls
// back to the system date when no such service is registered.
QDate today(AppContext& context)
{
    if (auto* clock = context.service<Clock>(QString::fromLatin1(channels::clock)))
        return clock->now().date();
    return QDate::currentDate();
}

} // namespace

PurchaseLineSheet::PurchaseLineSheet(AppContext& context, LineSheetRequest request, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_container(*context.container)
    , m_request(std::move(request))
    , m_form(m_request.cartItem, m_request.stocks, messageLocale())
    , m_pricesShown(PermissionService(*context.container).hasPermission(QStringLiteral("purchases.price")))
{
    setObjectName(QStringLiteral("purchaseLineSheet"));
    const S& s = S::of(this);
    auto* outer = ui::row(this, {24, 16, 24, 20});
    auto* body = new QWidget(this);
    body->setMaximumWidth(kMaxWidth);
    // The stretches of 1, 100 and 1 give the body nearly the full width until it reaches
    // kMaxWidth; beyond that the two outer stretches share the rest and keep it centred.
    outer->addStretch(1);
    outer->addWidget(body, 100);
    outer->addStretch(1);
    auto* column = ui::column(body, {0, 0, 0, 0}, 8);

    QToolButton* close
        = ui::iconButton(QStringLiteral("lineSheetClose"), st::icon(st::Icon::Close, ui::role::kMuted), 20, body);
    connect(close, &QToolButton::clicked, this, [this] { emit finished(false); });
    ui::addSheetHead(column, s.addVariantDetails(), close, body)->setObjectName(QStringLiteral("lineSheetTitle"));

    m_stack = new QStackedWidget(body);
    m_stack->addWidget(ui::loadingPage(QStringLiteral("lineSheetLoading"), m_stack));
    m_error = ui::centredMessage(QStringLiteral("lineSheetError"), m_stack);
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kDanger.name()));
    m_stack->addWidget(m_error);
    m_stack->addWidget(buildForm());
    column->addWidget(m_stack);

    // The callback ignores the value it is passed, because showWarehouses() reads the provider
    // itself. That lets the direct call below use the same path for the state that exists already,
    // without waiting for a change.
    m_warehousesWatch = m_container.watch(
        catalogue::fetchWarehouseListProvider, this, [this](const auto&) { showWarehouses(); });
    showWarehouses();
}

PurchaseLineSheet::~PurchaseLineSheet() = default;

// Asks for the full 940 width however narrow the contents are; the height still comes from the
// layout.
QSize PurchaseLineSheet::sizeHint() const
{
    return QSize(kMaxWidth, QWidget::sizeHint().height());
}

// Paints the white background with rounded top corners and a square bottom, since the sheet sits
// on the lower edge of the window. At 940 wide the left side runs up to (0, 16), curves to (16,
// 0), goes on to (924, 0) and curves down to (940, 16).
void PurchaseLineSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = rect();
    const qreal r = 16;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top() + r);
    path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
    path.lineTo(box.right() - r, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

// Creates a text field tied to one form field and registers it in m_fields, the map through which
// showTexts() and save() reach it. The validator ignores the text it is given and looks up this
// field's entry in the form's own validation, so the form must already hold what was typed.
PosModernTextField* PurchaseLineSheet::addField(
    Field field, const char* name, const QString& label, const QString& hint, bool numeric, QWidget* parent)
{
    TextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.validator = [this, field](const QString&) { return m_form.validate(m_pricesShown).value(field); };
    if (numeric)
        options.inputFormatter = new DecimalInputFilter(this);
    auto* edit = new PosModernTextField(options, parent);
    edit->setObjectName(QString::fromLatin1(name));
    m_fields.insert(field, edit);
    // textEdited fires for typing but not for setText(), so the values showTexts() writes do not
    // come back here and start another recalculation.
    connect(edit->lineEdit(), &QLineEdit::textEdited, this,
        [this, field](const QString& text) { edited(field, text); });
    return edit;
}

// Like addField(), but read-only: the text can change only through pickDate(), which both the
// calendar button and a tap on the field start. No validator is set, so the form's checks are not
// consulted for dates here.
QWidget* PurchaseLineSheet::dateField(Field field, const char* name, const QString& label, QWidget* parent)
{
    const S& s = S::of(this);
    auto* pick = new QToolButton;
    pick->setObjectName(QString::fromLatin1(name) + QStringLiteral("Pick"));
    pick->setIcon(st::icon(st::Icon::Calendar, ui::role::kAccent));
    pick->setIconSize(QSize(18, 18));
    pick->setAutoRaise(true);
    pick->setCursor(Qt::PointingHandCursor);
    TextFieldOptions options;
    options.label = label;
    options.hint = s.selectDate();
    options.readOnly = true;
    options.suffix = pick;
    auto* edit = new PosModernTextField(options, parent);
    edit->setObjectName(QString::fromLatin1(name));
    m_fields.insert(field, edit);
    connect(pick, &QToolButton::clicked, this, [this, field] { pickDate(field); });
    connect(edit, &PosModernTextField::tapped, this, [this, field] { pickDate(field); });
    return edit;
}

QWidget* PurchaseLineSheet::buildForm()
{
    const S& s = S::of(this);
    const CartProductModelPurchase& line = m_request.cartItem;
    auto* form = new QWidget(m_stack);
    form->setObjectName(QStringLiteral("lineSheetForm"));
    auto* column = ui::column(form, {0, 0, 0, 0}, 2);
    // Every widget in a row gets the same stretch, so two fields share the width equally and a
    // single one fills it.
    const auto row = [&](QList<QWidget*> widgets) {
        auto* r = ui::row(nullptr, 14);
        for (QWidget* w : widgets)
            r->addWidget(w, 1);
        column->addLayout(r);
    };

    m_warehouse = new QComboBox;
    m_warehouse->setObjectName(QStringLiteral("lineWarehouse"));
    m_warehouse->setPlaceholderText(s.select());
    st::styleCombo(m_warehouse);
    connect(m_warehouse, &QComboBox::activated, this, [this](int index) {
        // The item data holds the id as a string, written by showWarehouses(), and is parsed back
        // into a number here.
        m_form.warehouseId = JsonNumber::parse(m_warehouse->itemData(index).toString());
    });
    QList<QWidget*> first { captioned(s.warehouse(), m_warehouse, form) };
    // A single product gets no batch choice. m_stock then stays null, which showTexts() has to
    // check for.
    if (!line.isSingle()) {
        m_stock = new QComboBox;
        m_stock->setObjectName(QStringLiteral("lineStock"));
        m_stock->setPlaceholderText(s.selectStock());
        st::styleCombo(m_stock);
        for (qsizetype i = 0; i < m_form.stocks().size(); ++i)
            m_stock->addItem(m_form.stockLabel(i, s.noBatch()), int(i));
        // A combo box selects its first item as soon as it is added. Index -1 brings the
        // placeholder back, so no batch looks chosen before the user has picked one.
        m_stock->setCurrentIndex(-1);
        connect(m_stock, &QComboBox::activated, this, [this](int index) {
            // Applying a batch can change several form values at once, so every field is rewritten
            // afterwards, with none left out.
            m_form.applyStock(m_stock->itemData(index).toInt());
            showTexts(std::nullopt);
        });
        first << captioned(s.stockOrVariant(), m_stock, form);
    }
    row(first);

    QList<QWidget*> second;
    // The batch field is created for every line, even where it is hidden, so it stays in m_fields
    // and keeps following the form. save() skips hidden fields when validating.
    PosModernTextField* batch
        = addField(Field::BatchNo, "lineBatchNo", s.batchNo(), s.enterBatchNo(), false, form);
    if (line.isVariant())
        second << batch;
    else
        batch->hide();
    second << addField(Field::Quantity, "lineQuantity", s.quantity(), s.enterQuantity(), true, form);
    row(second);

    PosModernTextField* ex
        = addField(Field::PurchaseEx, "linePurchaseEx", s.purchaseEx(), s.enterPurchasePrice(), true, form);
    PosModernTextField* inc
        = addField(Field::PurchaseInc, "linePurchaseInc", s.purchaseIn(), s.enterSaltingPrice(), true, form);
    PosModernTextField* profit
        = addField(Field::Profit, "lineProfit", s.profitMargin(), s.enterPurchasePrice(), true, form);
    PosModernTextField* sale = addField(Field::Sale, "lineSale", s.mrp(), s.enterSaltingPrice(), true, form);
    // Without the price right the purchase prices and the margin are hidden, not left out. The
    // form still holds their values, and buildLine() works from the form rather than from what is
    // visible.
    if (m_pricesShown) {
        row({ ex, inc });
        row({ profit, sale });
    } else {
        ex->hide();
        inc->hide();
        profit->hide();
        row({ sale });
    }
    row({ addField(
              Field::Wholesale, "lineWholesale", s.wholeSalePrice(), s.enterWholesalePrice(), true, form),
        addField(Field::Dealer, "lineDealer", s.dealerPrice(), s.enterDealerPrice(), true, form) });
    row({ dateField(Field::MfgDate, "lineMfgDate", s.manufactureDate(), form),
        dateField(Field::ExpireDate, "lineExpireDate", s.expDate(), form) });

    auto* buttons = ui::row(nullptr, {0, 12, 0, 0});
    buttons->addStretch(1);
    auto* cancel = st::secondaryButton(s.cancel(), form);
    cancel->setObjectName(QStringLiteral("lineCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { emit finished(false); });
    m_save = st::primaryButton(s.saveVariant(), form);
    m_save->setObjectName(QStringLiteral("lineSave"));
    m_save->setMinimumWidth(160);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    return form;
}

// Chooses the page from the state of the warehouse list. An error is tested first, so it wins even
// if an earlier list is still held. Leaving the form page loses no input, because the values stay
// in m_form.
void PurchaseLineSheet::showWarehouses()
{
    const auto warehouses = m_container.read(catalogue::fetchWarehouseListProvider);
    if (warehouses.hasError()) {
        m_error->setText(QStringLiteral("Error loading warehouses: ") + warehouses.errorMessage());
        m_stack->setCurrentIndex(Failed);
        return;
    }
    if (!warehouses.hasValue()) {
        m_stack->setCurrentIndex(Loading);
        return;
    }
    // Runs once, when the first list arrives, so later updates of the list do not repeat it over
    // what the user has entered. It comes before the selection below, which reads the warehouseId
    // the form has by then.
    if (!m_firstDisplayDone) {
        m_firstDisplayDone = true;
        m_form.firstDisplay();
        showTexts(std::nullopt);
    }
    m_warehouse->clear();
    for (const catalogue::WarehouseData& warehouse :
        warehouses.value()->data.value_or(QList<catalogue::WarehouseData> {})) {
        // Without an id there would be nothing to store in the form, so such a warehouse is not
        // offered.
        if (!warehouse.id)
            continue;
        m_warehouse->addItem(warehouse.name.value_or(QStringLiteral("Unknown")), warehouse.id->toString());
    }
    // Selects by id rather than by position, because a new list may be ordered differently. If the
    // form has no warehouse, or its id is not listed, the index is -1 and the placeholder shows.
    m_warehouse->setCurrentIndex(
        m_form.warehouseId ? m_warehouse->findData(m_form.warehouseId->toString()) : -1);
    m_stack->setCurrentIndex(Form);
}

// Stores the typed text first, since the recalculation works on the form's values. The argument to
// recalculatePrices() tells the form which price was typed; the purchase price without tax and the
// margin use its default. The remaining fields influence no other field, so they return without a
// rewrite.
void PurchaseLineSheet::edited(Field field, const QString& text)
{
    m_form.setText(field, text);
    switch (field) {
    case Field::PurchaseEx:
    case Field::Profit:
        m_form.recalculatePrices();
        break;
    case Field::PurchaseInc:
        m_form.recalculatePrices(PurchaseLineForm::From::PurchaseInc);
        break;
    case Field::Sale:
        m_form.recalculatePrices(PurchaseLineForm::From::Mrp);
        break;
    default:
        return;
    }
    showTexts(field);
}

// Copies the form's texts into the fields. The field being typed in is passed as except: rewriting
// it would replace a half-typed number and move the cursor. Texts that already match are left
// alone for the same reason.
void PurchaseLineSheet::showTexts(std::optional<Field> except)
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (except && it.key() == *except)
            continue;
        if (it.value()->text() != m_form.text(it.key()))
            it.value()->setText(m_form.text(it.key()));
    }
    if (m_stock)
        m_stock->setCurrentIndex(m_form.chosenStock ? m_stock->findData(int(*m_form.chosenStock)) : -1);
}

// The picker gets today's date and fixed limits, whatever the field already holds. The sheet may
// be destroyed while the picker is open, so self is tested before any member is touched; a
// cancelled pick leaves the field as it was.
QCoro::Task<void> PurchaseLineSheet::pickDate(Field field)
{
    QPointer<PurchaseLineSheet> self(this);
    auto picking = showPosDatePicker(this, QDate(2015, 1, 1), today(m_context), QDate(2101, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    if (!self || !picked)
        co_return;
    m_form.setText(field, PurchaseLineForm::pickedDateText(*picked, messageLocale()));
    showTexts(std::nullopt);
}

// Validates, builds a new line and sends it to one of two places. A second call while a server
// update is running returns at once through m_saving.
QCoro::Task<void> PurchaseLineSheet::save()
{
    if (m_saving || m_stack->currentIndex() != Form)
        co_return;
    bool valid = true;
    for (PosModernTextField* field : std::as_const(m_fields)) {
        // validate() stands on the left of && so that it runs for every visible field, even after
        // one has failed. Swapped round, the fields after the first bad one would not be checked.
        if (!field->isHidden())
            valid = field->validate() && valid;
    }
    if (!valid)
        co_return;
    const CartProductModelPurchase line = m_form.buildLine();

    if (m_request.fromProductDetails) {
        const SavingMark mark(this, m_saving, m_save);
        // Everything used after the wait is a local: the container reference, the line and this
        // guarded pointer. The sheet can be gone by then, and its members with it.
        QPointer<PurchaseLineSheet> self(this);
        state::ProviderContainer& container = m_container;
        bool updated = false;
        try {
            products::ProductRepo repo(
                crud::requireClientSession(container), crud::loadingOverlay(container));
            auto updating = repo.updateVariation(line.toStockBatchUpdate(), m_request.stockId);
            updated = co_await updating;
        } catch (const std::exception&) {
            // A failed request counts as not updated: finished() is not emitted, so the sheet
            // stays open with its entries.
            updated = false;
        }
        // The product list and this product's details are reloaded even if the sheet has closed
        // meanwhile, because the batch on the server has changed either way.
        if (updated) {
            container.refresh(products::productProvider);
            container.refresh(
                products::fetchProductDetails(line.productId.value_or(JsonNumber()).toString()));
        }
        if (self && updated)
            emit finished(true);
        co_return;
    }

    // The cart path does not suspend, so it needs neither the saving mark nor the guarded pointer.
    // An edit replaces the line at the index it was opened with; otherwise the line is added.
    CartNotifierPurchase& cart = m_container.read(cartNotifierPurchaseNew);
    if (m_request.isEdit)
        cart.updateProduct(m_request.index, line);
    else
        cart.addToCart(line, m_request.cartItem.isVariant());
    emit finished(true);
}

QCoro::Task<bool> addProductInPurchaseCartButtomSheet(
    QWidget* context, AppContext& app, LineSheetRequest request)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    auto* sheet = new PurchaseLineSheet(app, std::move(request));
    // Connected before the dialog opens, so no answer can be missed. The guarded pointer covers a
    // finished() that arrives after the dialog has been destroyed.
    QObject::connect(sheet, &PurchaseLineSheet::finished, dialog.data(), [d = dialog](bool saved) {
        if (d)
            d->done(saved);
    });
    dialog->setContent(sheet);
    dialog->open();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // A dialog dismissed without a value yields an empty QVariant, which converts to false.
    co_return answer.toBool();
}

} // namespace orvella::purchases
