// The add and edit product page: its title bar, sections and fields.
#include "core/ui/layout_kit.h"
#include "products/ui/add_product.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/l10n/s.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/text_look.h"
#include "core/widgets/widget_colors.h"
#include "products/ui/add_product_picture.h"
#include "products/ui/add_product_widgets.h"
#include "products/ui/single_product_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

// A read-only field that opens its list on a click, Return or Space.
class PickerLineEdit final : public QLineEdit {
public:
    PickerLineEdit(std::function<void()> onOpen, QWidget* parent = nullptr)
        : QLineEdit(parent)
        , m_onOpen(std::move(onOpen))
    {
        setReadOnly(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The base class handles the release first, so its own mouse state is settled before the list
    // opens on top of it.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            m_onOpen();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Down opens the list as well, as in a combo box. These keys stop here; all others, such
        // as Tab, go on to the line edit.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space
            || event->key() == Qt::Key_Down) {
            m_onOpen();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void()> m_onOpen;
};

// Wraps a field together with an error label whose object name is errorName, so the label can be
// found apart from those of other slots. The caller places the returned slot, not the field, in
// its row.
ap::ListSlot* listSlot(QWidget* field, const QString& errorName)
{
    auto* slot = new ap::ListSlot(field, QStringLiteral("Error"));
    slot->errorLabel()->setObjectName(errorName);
    slot->keepControlHeight();
    return slot;
}

// Builds a unit list whose labels follow the language while the item data stays fixed: "Days",
// "Months" or "Years". The warranty handlers read the data, so the value they store is the same in
// every language. Changing a data string changes the stored value, while changing a label does
// not.
ap::AddProductComboBox* unitCombo(const char* name, const S& s)
{
    auto* combo = new ap::AddProductComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setPlaceholderText(s.select());
    combo->addItem(s.days(), QStringLiteral("Days"));
    combo->addItem(s.month(), QStringLiteral("Months"));
    combo->addItem(s.years(), QStringLiteral("Years"));
    combo->setMinimumContentsLength(5);
    combo->setFixedWidth(96);
    return combo;
}

} // namespace

// Builds the title bar, the stacked pages and the popup layer around them. S, isEditing() and
// m_container are read while building, so they must be ready before the call. The mode is read
// once here: the title and its icon do not follow a later change of isEditing() by themselves.
void AddProduct::buildPage()
{
    const S& s = S::of(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addProductBody"));
    auto* column = orvella::ui::column(body, {0, 0, 0, 0}, 0);

    auto* titleBar = new QWidget(body);
    auto* titleRow = orvella::ui::row(titleBar, {24, 14, 24, 10});
    auto* titleIcon = new QLabel(titleBar);
    titleIcon->setPixmap(
        ap::pixmap(isEditing() ? ap::Icon::Check : ap::Icon::PlusCircle, ui::role::kAccent, 24));
    m_title = new QLabel(isEditing() ? s.updateProduct() : s.addNewProduct(), titleBar);
    m_title->setObjectName(QStringLiteral("addProductTitle"));
    m_title->setFont(widget_colors::font(20, 700));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kInk.name()));
    QPushButton* settingsButton = ap::iconButton(ap::Icon::Gear, ui::role::kAccent, s.openSetting(), titleBar);
    settingsButton->setObjectName(QStringLiteral("openSettingsButton"));
    settingsButton->setFixedSize(36, 36);
    connect(settingsButton, &QPushButton::clicked, this, [this] { openSettings(); });
    titleRow->addWidget(titleIcon);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(settingsButton);
    column->addWidget(titleBar);

    m_pages = new QStackedWidget(body);
    m_pages->setObjectName(QStringLiteral("addProductPages"));
    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch(1);
    auto* bar = ap::loadingBar(loading);
    bar->setFixedWidth(160);
    loadingColumn->addWidget(bar, 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    m_settingsError = ap::errorText(QString());
    m_settingsError->setObjectName(QStringLiteral("settingsError"));
    m_settingsError->setAlignment(Qt::AlignCenter);
    // The order of these three calls fixes the page indexes: 0 is loading, 1 the settings error
    // and 2 the form. A stacked widget shows the first page added to it, so the page starts on the
    // loading bar. A new page put in front would shift the indexes.
    m_pages->addWidget(loading);
    m_pages->addWidget(m_settingsError);
    m_pages->addWidget(buildForm());
    column->addWidget(m_pages, 1);

    auto* layout = orvella::ui::column(this, {0, 0, 0, 0});
    // The popup layer takes the whole body, so it covers the title bar as well as the pages.
    layout->addWidget(new GlobalPopup(body, m_container, this));
}

// Stacks the sections from top to bottom and returns them inside a scroll area. The builders also
// fill the member pointers to the fields, so those members can be used only after this has run.
// The order of the sections here is the one applyTabOrder() follows.
QWidget* AddProduct::buildForm()
{
    const S& s = S::of(this);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("addProductForm"));
    auto* column = orvella::ui::column(content, {24, 6, 24, 28}, 18);

    column->addWidget(buildDetails());
    column->addWidget(buildCategory());
    column->addWidget(buildStock());

    m_kindSection = new ap::AddProductSection(ap::Icon::Price, s.price(), content);
    m_kindSection->setObjectName(QStringLiteral("kindSection"));
    // m_single is not created here; it must exist before the page is built, because it is placed
    // straight into the price section.
    m_kindSection->body()->addWidget(m_single);
    column->addWidget(m_kindSection);
    column->addWidget(buildWarranty());

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_saveButton = ap::primaryButton(isEditing() ? s.update() : s.saveNPublish(),
        ap::icon(isEditing() ? ap::Icon::Check : ap::Icon::Save, Qt::white), content);
    m_saveButton->setObjectName(QStringLiteral("saveProductButton"));
    m_saveButton->setMinimumWidth(200);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    footer->addWidget(m_saveButton);
    column->addLayout(footer);
    // The stretch takes up spare height below the save button, so on a tall window the sections
    // stay together at the top.
    column->addStretch(1);

    // The form keeps a readable width on wide windows.
    auto* frame = new QWidget;
    auto* centre = orvella::ui::row(frame, {0, 0, 0, 0});
    // Up to 1180 pixels the form grows with the window; beyond that only the frame around it
    // grows. The limit is on the content and not on the frame, because the scroll area needs the
    // frame to fill its width.
    content->setMaximumWidth(1180);
    centre->addWidget(content);
    return ap::transparentScroll(frame);
}

// Puts the name above the code row on the left and the picture on the right. The member pointers
// for the edits and their surrounding fields are both kept: the edit holds the text, the field its
// label and frame.
QWidget* AddProduct::buildDetails()
{
    const S& s = S::of(this);
    add_product_ui::AddProductSection* details = new ap::AddProductSection(ap::Icon::Box, s.productDetails());
    details->setObjectName(QStringLiteral("detailsSection"));
    auto* line = orvella::ui::row(nullptr, 20);
    auto* fields = orvella::ui::column(nullptr, 14);

    m_name = ap::lineEdit(QStringLiteral("productNameField"));
    m_nameField = new ap::AddProductField(s.productName(), s.enterProductName(), m_name);
    fields->addWidget(m_nameField);

    auto* codeRow = new ap::AddProductFieldRow(14);
    m_code = ap::lineEdit(QStringLiteral("productCodeField"));
    auto* codeField = new ap::AddProductField(s.sku(), s.enterProductCode(), m_code);
    auto* scan = ap::iconButton(ap::Icon::Scan, ui::role::kAccent, QString(), codeField);
    scan->setObjectName(QStringLiteral("scanCodeButton"));
    connect(scan, &QPushButton::clicked, this, [this] { scanCode(); });
    codeField->addTrailing(scan);
    m_codeField = codeField;
    m_hsn = ap::lineEdit(QStringLiteral("hsnCodeField"));
    m_hsnField = new ap::AddProductField(QStringLiteral("HSN Code"), QStringLiteral("Enter HSN Code"), m_hsn);
    codeRow->addField(m_codeField);
    codeRow->addField(m_hsnField);
    fields->addWidget(codeRow);
    // With stretch 1 the text fields take the spare width; the picture box is added without
    // stretch and keeps the width it needs.
    line->addLayout(fields, 1);

    // The caption and the picture share one box, so hiding or showing m_pictureBox affects both
    // together.
    m_pictureBox = new QWidget;
    auto* pictureColumn = orvella::ui::column(m_pictureBox, {0, 0, 0, 0}, 6);
    auto* caption = new QLabel(s.image(), m_pictureBox);
    ui::setTextLook(caption, 12, 500, ui::role::kMuted);
    m_picture = new AddProductPicture(m_context, m_pictureBox);
    pictureColumn->addWidget(caption);
    pictureColumn->addWidget(m_picture);
    pictureColumn->addStretch(1);
    line->addWidget(m_pictureBox);
    details->body()->addLayout(line);
    return details;
}

// Builds a field that opens a list through pick(picker) and stores its line edit in the member
// that belongs to the picker. The edit is read-only, so its text changes only when code sets it. A
// new Picker value needs its own case below, or its edit is reachable only through the returned
// field.
QWidget* AddProduct::pickerField(Picker picker, const QString& name, const QString& label, const QString& hint)
{
    auto* edit = new PickerLineEdit([this, picker] { pick(picker); });
    edit->setObjectName(name);
    auto* field = new ap::AddProductField(label, hint, edit);
    auto* arrow = new QLabel(field);
    arrow->setPixmap(ap::pixmap(ap::Icon::ChevronDown, ui::role::kAccent, 18));
    // The arrow is decoration: it takes no mouse events, so they go to the widget beneath it.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->addTrailing(arrow);
    switch (picker) {
    case Picker::Category:
        m_category = edit;
        break;
    case Picker::Brand:
        m_brand = edit;
        break;
    case Picker::Unit:
        m_unit = edit;
        break;
    case Picker::Model:
        m_model = edit;
        break;
    }
    return field;
}

// Builds three rows of two fields: category and brand, rack and shelf, model and unit. Each field
// is registered with its setting key. Rack and shelf are combo boxes handled here, while the other
// four open their lists through pick().
QWidget* AddProduct::buildCategory()
{
    const S& s = S::of(this);
    m_categorySection = new ap::AddProductSection(ap::Icon::Layers, s.category());
    m_categorySection->setObjectName(QStringLiteral("categorySection"));

    QVBoxLayout* rows = m_categorySection->body();
    QWidget* category
        = pickerField(Picker::Category, QStringLiteral("categoryField"), s.category(), s.selectProductCategory());
    QWidget* brand = pickerField(Picker::Brand, QStringLiteral("brandField"), s.brand(), s.selectABrand());
    m_categoryRows.add(rows, { { category, "show_product_category" }, { brand, "show_product_brand" } });

    m_rackCombo = new ap::AddProductComboBox;
    m_rackCombo->setObjectName(QStringLiteral("rackCombo"));
    m_rackSlot = listSlot(
        new ap::AddProductField(s.rack(), s.selectRack(), m_rackCombo), QStringLiteral("rackError"));
    m_shelfCombo = new ap::AddProductComboBox;
    m_shelfCombo->setObjectName(QStringLiteral("shelfCombo"));
    auto* shelf = new ap::AddProductField(s.shelf(), s.selectShelf(), m_shelfCombo);
    // The slot is registered for the rack, not the field inside it, so the error label stays with
    // the rack in the row.
    m_categoryRows.add(rows, { { m_rackSlot, "show_rack" }, { shelf, "show_shelf" } });
    // The activated signal comes from a choice by the user, not from code that sets the index, so
    // refilling the list does not run this. It also comes when the same rack is chosen again, and
    // that clears the shelf too.
    connect(m_rackCombo, &QComboBox::activated, this, [this](int index) {
        // The list is read again at the moment of choice, and the combo index is used as the
        // position in it, so the combo must be filled in the same order. If the provider has no
        // value the list is empty and the choice is ignored.
        const auto racks = m_container.read(catalogue::rackListProvider);
        const QList<catalogue::RackData> list = racks.hasValue() ? racks.value()->data.value_or(QList<catalogue::RackData>())
                                                                 : QList<catalogue::RackData>();
        if (index < 0 || index >= list.size())
            return;
        m_rack = list.at(index);
        // A shelf belongs to its rack, so the old one is dropped before showShelves() runs;
        // otherwise the product could keep a shelf of the previous rack.
        m_shelf.reset();
        showShelves();
    });
    connect(m_shelfCombo, &QComboBox::activated, this, [this](int index) {
        // The shelves come from the chosen rack. Without a rack, or with one that has no shelves,
        // the list is empty and no index passes the check, so m_shelf stays as it was.
        const QList<catalogue::Shelf> shelves = m_rack ? m_rack->shelves.value_or(QList<catalogue::Shelf>()) : QList<catalogue::Shelf>();
        if (index >= 0 && index < shelves.size())
            m_shelf = shelves.at(index);
    });

    QWidget* model = pickerField(Picker::Model, QStringLiteral("modelField"), s.model(), s.selectModel());
    QWidget* unit = pickerField(Picker::Unit, QStringLiteral("unitField"), s.addUnit(), s.selectProductUnit());
    m_categoryRows.add(rows, { { model, "show_model_no" }, { unit, "show_product_unit" } });
    return m_categorySection;
}

// Builds the low stock and kind row and the tax row, and connects their lists. The tax handlers
// first change the member and then call the methods that work from it, so that order must stay.
QWidget* AddProduct::buildStock()
{
    const S& s = S::of(this);
    m_stockSection = new ap::AddProductSection(ap::Icon::Tag, s.stock());
    m_stockSection->setObjectName(QStringLiteral("stockSection"));

    m_lowStock = ap::lineEdit(QStringLiteral("lowStockField"));
    ap::makeNumeric(m_lowStock);
    auto* lowStock = new ap::AddProductField(s.lowStock(), s.enLowStock(), m_lowStock);
    m_kindCombo = new ap::AddProductComboBox;
    m_kindCombo->setObjectName(QStringLiteral("productKindCombo"));
    auto* kindField = new ap::AddProductField(s.select(), s.select(), m_kindCombo);
    // The kind field has no setting key, unlike the low stock field beside it.
    m_stockRows.add(m_stockSection->body(), { { lowStock, "show_alert_qty" }, { kindField, nullptr } });
    connect(m_kindCombo, &QComboBox::activated, this, [this](int index) {
        // The kind can be changed only while adding a product. The item data must hold the
        // ProductType as an integer, since it is cast straight back to the enum.
        if (!isEditing() && index >= 0)
            setProductType(ProductType(m_kindCombo->itemData(index).toInt()));
    });

    m_taxTypeCombo = new ap::AddProductComboBox;
    m_taxTypeCombo->setObjectName(QStringLiteral("taxTypeCombo"));
    // The text and the data are the same untranslated word, and the data is what goes into
    // m_vatType.
    m_taxTypeCombo->addItem(QStringLiteral("inclusive"), QStringLiteral("inclusive"));
    m_taxTypeCombo->addItem(QStringLiteral("exclusive"), QStringLiteral("exclusive"));
    auto* taxType = new ap::AddProductField(s.taxType(), s.typeSelect(), m_taxTypeCombo);
    m_taxCombo = new ap::AddProductComboBox;
    m_taxCombo->setObjectName(QStringLiteral("taxCombo"));
    auto* taxField = new ap::AddProductField(s.selectTax(), s.selectTax(), m_taxCombo);
    m_taxClear = ap::clearButton(QStringLiteral("taxClear"), taxField);
    m_taxClear->hide();
    taxField->addTrailing(m_taxClear);
    m_taxSlot = listSlot(taxField, QStringLiteral("taxError"));
    m_stockRows.add(m_stockSection->body(),
        { { .widget = taxType, .key = "show_vat_type", .notZero = true },
            { .widget = m_taxSlot, .key = "show_vat_id", .notZero = true } });
    connect(m_taxTypeCombo, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        m_vatType = m_taxTypeCombo->itemData(index).toString();
        taxChanged();
    });
    connect(m_taxCombo, &QComboBox::activated, this, [this](int index) {
        // The index is a position in m_activeTaxes, so the combo must list exactly those taxes in
        // that order. With three taxes, indexes 0 to 2 are accepted.
        if (index < 0 || index >= m_activeTaxes.size())
            return;
        m_tax = m_activeTaxes.at(index);
        // showTaxes() and taxChanged() take no arguments, so m_tax has to be set before either of
        // them is called.
        showTaxes();
        taxChanged();
    });
    connect(m_taxClear, &QPushButton::clicked, this, [this] {
        // Clearing takes the same path as choosing, with an empty m_tax, so the list and whatever
        // depends on the tax are refreshed in both cases.
        m_tax.reset();
        showTaxes();
        taxChanged();
    });
    return m_stockSection;
}

// Builds the two duration fields, each with a unit list at its end. The number stays in the line
// edit, while the unit is copied to its member on each choice by the user; code that selects a
// unit itself must set the member too.
QWidget* AddProduct::buildWarranty()
{
    const S& s = S::of(this);
    m_warrantySection = new ap::AddProductSection(ap::Icon::Shield, s.warranty());
    m_warrantySection->setObjectName(QStringLiteral("warrantySection"));
    m_warranty = ap::lineEdit(QStringLiteral("warrantyField"));
    auto* warrantyField = new ap::AddProductField(s.warranty(), QStringLiteral("Ex 30"), m_warranty);
    m_warrantyUnitCombo = unitCombo("warrantyUnitCombo", s);
    warrantyField->addTrailing(m_warrantyUnitCombo);
    m_guarantee = ap::lineEdit(QStringLiteral("guaranteeField"));
    auto* guaranteeField = new ap::AddProductField(s.guarantee(), QStringLiteral("Ex 30"), m_guarantee);
    m_guaranteeUnitCombo = unitCombo("guaranteeUnitCombo", s);
    guaranteeField->addTrailing(m_guaranteeUnitCombo);
    m_warrantyRows.add(
        m_warrantySection->body(), { { warrantyField, "show_warranty" }, { guaranteeField, "show_guarantee" } });
    // The fixed item data is stored, not the translated label: choosing the third row stores
    // "Years".
    connect(m_warrantyUnitCombo, &QComboBox::activated, this,
        [this](int index) { m_warrantyUnit = m_warrantyUnitCombo->itemData(index).toString(); });
    connect(m_guaranteeUnitCombo, &QComboBox::activated, this,
        [this](int index) { m_guaranteeUnit = m_guaranteeUnitCombo->itemData(index).toString(); });
    return m_warrantySection;
}

// Links the controls into one Tab chain in the order they stand on the page. Call it after the
// page is built, since the list needs every pointer set and Qt expects both widgets of a pair to
// be in the same window.
void AddProduct::applyTabOrder()
{
    QList<QWidget*> order { m_name, m_code, m_hsn, m_picture, m_category, m_brand, m_rackCombo, m_shelfCombo,
        m_model, m_unit, m_lowStock, m_kindCombo, m_taxTypeCombo, m_taxCombo };
    // The price form supplies its own order, which goes between the tax list and the warranty,
    // where its section stands.
    order += m_single->focusOrder();
    order += { m_warranty, m_warrantyUnitCombo, m_guarantee, m_guaranteeUnitCombo, m_saveButton };
    // Each call links one neighbour to the next: for A, B, C the pairs are A-B and B-C. Starting
    // at 1 keeps i - 1 within the list.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

} // namespace orvella::products
