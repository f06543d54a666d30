// The layout of the edit-sale screen: its sections, top to bottom.
#include "core/ui/layout_kit.h"
#include "sales/ui/add_sales_screen.h"

#include "core/l10n/s.h"
#include "core/ui/text_look.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/pos_modern_text_field.h"
#include "sales/logic/cart_notifier.h"
#include "sales/ui/sale_picture_box.h"
#include "sales/ui/sales_cart_list_widget.h"
#include "sales/ui/widgets/sales_style.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

// The amount fields are fixed to this size; the discount type box takes the same height so that
// both line up in one row.
constexpr int kFieldWidth = 150;
constexpr int kFieldHeight = 30;

// A read-only field refuses typing but can still be filled by the screen, as the invoice number
// and the date are. The suffix may be null.
PosModernTextField* field(const QString& name, const QString& label, const QString& hint, bool readOnly,
    QWidget* suffix, QWidget* parent)
{
    TextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.readOnly = readOnly;
    options.suffix = suffix;
    auto* f = new PosModernTextField(options, parent);
    f->setObjectName(name);
    return f;
}

// Left empty, the field shows a 0 while its text stays empty, so the handlers connected in start()
// get an empty string, not "0".
QLineEdit* amountField(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedSize(kFieldWidth, kFieldHeight);
    // QLineEdit does not own its validator, so the field is made its parent. The validator
    // restrains typing only; text set by code is not checked.
    edit->setValidator(new DecimalInputFilter(edit));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 6px;"
                                       " padding: 0 6px; }")
                            .arg(ui::role::kBorder.name()));
    return edit;
}

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setTextLook(label, 14, 600, ui::role::kInk);
    return label;
}

// One row of the totals card: its label and its value or control; the row widget is returned so
// that it can be shown or hidden.
QWidget* totalsRow(const QString& caption, QWidget* value, QVBoxLayout* column, QWidget* parent, QWidget* extra = nullptr)
{
    auto* row = new QWidget(parent);
    auto* layout = ui::row(row, {0, 0, 0, 0}, 8);
    auto* label = new QLabel(caption, row);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kMuted.name()));
    layout->addWidget(label, 1);
    // The extra control sits between the caption and the value, as the discount type box does
    // beside the discount field.
    if (extra) {
        extra->setParent(row);
        layout->addWidget(extra);
    }
    value->setParent(row);
    layout->addWidget(value);
    column->addWidget(row);
    return row;
}

} // namespace

// Builds the page from top to bottom in the order of the addWidget calls. The constructor runs
// this before start(), which writes into the fields and connects them, so a widget used there must
// be created here or in a builder called from here.
QWidget* AddSalesScreen::buildForm()
{
    auto* scroll = ui::scrollArea(this, QStringLiteral("editSaleForm"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("editSaleContent"));
    // lockForm() disables this widget rather than the scroll area, so the form can still be
    // scrolled while a save runs.
    m_content = content;
    // The rule names the widget's id; without the selector the transparent background would pass
    // down to the children too.
    content->setStyleSheet(QStringLiteral("#editSaleContent { background: transparent; }"));
    auto* column = ui::column(content, {24, 4, 24, 20}, 12);
    column->addWidget(buildHeaderRow());
    column->addWidget(buildCustomerCard());
    column->addWidget(addItemsButton(QStringLiteral("editSaleAddItems"), content), 0, Qt::AlignRight);
    // The list gets the provider container, not the lines; the constructor calls its rebuild()
    // once the sale has been put in the cart.
    m_cartList = new SalesCartListWidget(m_container, content);
    column->addWidget(m_cartList);
    // showCart() hides this second button while the cart is empty, when the one above the list is
    // enough.
    m_addItemsBelow = addItemsButton(QStringLiteral("editSaleAddItemsBelow"), content);
    column->addWidget(m_addItemsBelow, 0, Qt::AlignRight);
    column->addWidget(buildTotalsCard());
    column->addWidget(buildPaymentCard());
    column->addWidget(buildNoteAndPicture());
    column->addWidget(buildButtons());
    // Takes the spare height in a tall window, so the sections keep their own heights.
    column->addStretch(1);
    // The layout must be in place before this call, which also hands the content to the scroll
    // area.
    scroll->setWidget(content);
    return scroll;
}

QWidget* AddSalesScreen::buildHeaderRow()
{
    const S& s = S::of(this);
    auto* row = new QWidget(this);
    auto* layout = ui::row(row, {0, 0, 0, 0}, 16);
    auto* invoice = field(QStringLiteral("editSaleInvoice"), s.inv(), QString(), true, nullptr, row);
    invoice->setText(m_sale.invoiceNumber.value_or(QString()));
    layout->addWidget(invoice, 1);
    auto* calendar = ss::iconButton(ss::Icon::Calendar, ui::role::kAccent, s.date(), nullptr, 20);
    calendar->setObjectName(QStringLiteral("editSaleDateButton"));
    m_date = field(QStringLiteral("editSaleDate"), s.date(), QString(), true, calendar, row);
    // The button and a tap on the field open the same picker. The lambdas drop the task pickDate()
    // returns; it checks by itself that the screen still exists after its wait.
    connect(calendar, &QToolButton::clicked, this, [this] { pickDate(); });
    connect(m_date, &PosModernTextField::tapped, this, [this] { pickDate(); });
    layout->addWidget(m_date, 1);
    return row;
}

QWidget* AddSalesScreen::buildCustomerCard()
{
    const S& s = S::of(this);
    auto* card = ss::card(QStringLiteral("editSaleCustomerCard"), this);
    auto* column = ui::column(card, {16, 12, 16, 10}, 4);

    auto* title = ui::row(nullptr, 8);
    auto* icon = new QLabel(card);
    icon->setPixmap(ss::pixmap(ss::Icon::Person, ui::role::kAccent, 20));
    title->addWidget(icon);
    auto* caption = new QLabel(QStringLiteral("Customer Details"), card);
    ui::setTextLook(caption, 15, 700, ui::role::kInk);
    title->addWidget(caption);
    title->addStretch(1);
    // Starts without text and hidden; showCustomer() fills it for a customer whose due is above
    // zero.
    m_dueBadge = ss::badge(QString(), ss::kOrange, card);
    m_dueBadge->setObjectName(QStringLiteral("editSaleDueBadge"));
    m_dueBadge->hide();
    title->addWidget(m_dueBadge);
    auto* select = new QPushButton(ss::icon(ss::Icon::People, ui::role::kAccent, 16), s.select(), card);
    select->setObjectName(QStringLiteral("editSaleSelectCustomer"));
    select->setCursor(Qt::PointingHandCursor);
    select->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 14px;"
                       " padding: 5px 12px; font-weight: 600; }")
            .arg(ui::role::kAccent.name(), ui::tint(ui::role::kAccent, 0.08).name(QColor::HexArgb)));
    connect(select, &QPushButton::clicked, this, &AddSalesScreen::showCustomerPickerBottomSheet);
    title->addWidget(select);
    auto* add = new QToolButton(card);
    add->setObjectName(QStringLiteral("editSaleAddCustomer"));
    add->setIcon(ss::icon(ss::Icon::Plus, Qt::white, 14));
    add->setFixedSize(28, 28);
    add->setCursor(Qt::PointingHandCursor);
    add->setToolTip(s.addCustomer());
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 8px; }")
                           .arg(ui::role::kAccent.name()));
    connect(add, &QToolButton::clicked, this, [this] { addCustomer(); });
    title->addWidget(add);
    column->addLayout(title);

    m_name = field(QStringLiteral("editSaleCustomerName"), s.customerName(), QStringLiteral("Enter Customer Name"),
        false, nullptr, card);
    column->addWidget(m_name);
    // Made before the phone field, which takes it as its suffix; onPhoneChanged() shows either the
    // count or a check mark in it.
    m_phoneCounter = new QLabel;
    m_phoneCounter->setObjectName(QStringLiteral("editSalePhoneCounter"));
    m_phone = field(QStringLiteral("editSaleCustomerPhone"), s.customerPhoneNumber() + QStringLiteral(" (10 Digits)"),
        QStringLiteral("Enter 10-digit mobile number"), false, m_phoneCounter, card);
    m_phone->lineEdit()->setMaxLength(10);
    // Typing passes from none to ten digits, so the field can also be cleared. A shorter number is
    // accepted as well; only the lookup in onPhoneChanged() waits for ten.
    m_phone->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_phone->lineEdit()));
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // textChanged also fires for text set by code, which keeps the counter right after a prefill;
    // that is why the handler checks that start-up has finished before it looks up a customer.
    connect(m_phone->lineEdit(), &QLineEdit::textChanged, this, &AddSalesScreen::onPhoneChanged);
    column->addWidget(m_phone);
    return card;
}

// Serves the buttons above and below the cart list, which differ only in object name.
QPushButton* AddSalesScreen::addItemsButton(const QString& name, QWidget* parent)
{
    auto* button = ss::primaryButton(S::of(this).addItems(), parent);
    button->setObjectName(name);
    button->setIcon(ss::icon(ss::Icon::Plus, Qt::white, 16));
    connect(button, &QPushButton::clicked, this, &AddSalesScreen::openProductPicker);
    return button;
}

// Lays out the amounts and controls without connecting them: start() connects the discount type,
// discount, shipping and received controls, and showCart() fills the labels. Row widgets are kept
// only where showCart() has to hide a row: VAT, change and due.
QWidget* AddSalesScreen::buildTotalsCard()
{
    const S& s = S::of(this);
    auto* card = ss::card(QStringLiteral("editSaleTotalsCard"), this);
    auto* column = ui::column(card, {16, 12, 16, 12}, 8);
    m_subTotal = valueLabel(QStringLiteral("editSaleSubTotal"), card);
    totalsRow(s.subTotal(), m_subTotal, column, card);

    // Has no parent until totalsRow() moves it into the discount row.
    m_discountTypeBox = new QComboBox;
    m_discountTypeBox->setObjectName(QStringLiteral("editSaleDiscountType"));
    // Shown when no entry is current, which happens when findData() returns -1 for the sale's
    // discount type.
    m_discountTypeBox->setPlaceholderText(s.select());
    // The visible text is translated, the item data is not. start() finds the sale's type by this
    // data and the cart calculates with it, so "Flat" and "Percent" must stay the same in every
    // language.
    m_discountTypeBox->addItem(s.flat(), QStringLiteral("Flat"));
    m_discountTypeBox->addItem(s.percent(), QStringLiteral("Percent"));
    m_discountTypeBox->setFixedHeight(kFieldHeight);
    m_discountTypeBox->setMinimumWidth(100);
    m_discountTypeBox->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 6px;"
                                                    " padding: 0 8px; }"
                                                    "QComboBox::drop-down { border: none; width: 18px; }")
                                         .arg(ui::role::kBorder.name()));
    m_discount = amountField(QStringLiteral("editSaleDiscount"), card);
    totalsRow(s.discount(), m_discount, column, card, m_discountTypeBox);

    m_shipping = amountField(QStringLiteral("editSaleShipping"), card);
    totalsRow(s.shippingCharge(), m_shipping, column, card);
    m_vat = valueLabel(QStringLiteral("editSaleVat"), card);
    m_vatRow = totalsRow(s.vat(), m_vat, column, card);
    m_vatRow->setObjectName(QStringLiteral("editSaleVatRow"));
    m_total = valueLabel(QStringLiteral("editSaleTotal"), card);
    totalsRow(s.total(), m_total, column, card);
    m_rounding = valueLabel(QStringLiteral("editSaleRounding"), card);
    totalsRow(s.roundings(), m_rounding, column, card);
    m_roundedTotal = valueLabel(QStringLiteral("editSaleRoundedTotal"), card);
    totalsRow(s.roundingTotal(), m_roundedTotal, column, card);
    m_received = amountField(QStringLiteral("editSaleReceived"), card);
    totalsRow(s.receivedAmount(), m_received, column, card);
    m_change = valueLabel(QStringLiteral("editSaleChange"), card);
    m_changeRow = totalsRow(s.changeAmount(), m_change, column, card);
    m_changeRow->setObjectName(QStringLiteral("editSaleChangeRow"));
    m_due = valueLabel(QStringLiteral("editSaleDue"), card);
    m_dueRow = totalsRow(s.dueAmount(), m_due, column, card);
    m_dueRow->setObjectName(QStringLiteral("editSaleDueRow"));
    return card;
}

// Display only: the card has no control for choosing a method, and the badge at its right is fixed
// text.
QWidget* AddSalesScreen::buildPaymentCard()
{
    auto* card = ss::card(QStringLiteral("editSalePaymentCard"), this);
    auto* row = ui::row(card, {16, 12, 16, 12}, 12);
    auto* icon = new QLabel(card);
    icon->setPixmap(ss::pixmap(ss::Icon::Payments, ui::role::kAccent, 26));
    row->addWidget(icon);
    auto* texts = ui::column(nullptr, 0);
    auto* caption = new QLabel(QStringLiteral("Payment Method"), card);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    texts->addWidget(caption);
    // One line per payment the update keeps (showPayments).
    m_payments = new QLabel(card);
    m_payments->setObjectName(QStringLiteral("editSalePayments"));
    // Plain text keeps a label with markup characters as written, and showPayments() separates its
    // lines with newlines.
    m_payments->setTextFormat(Qt::PlainText);
    m_payments->setWordWrap(true);
    ui::setTextLook(m_payments, 15, 700, ui::role::kInk);
    texts->addWidget(m_payments);
    row->addLayout(texts, 1);
    auto* selected = ss::badge(QStringLiteral("\u2713 Selected"), ss::kGreen, card);
    row->addWidget(selected);
    return card;
}

QWidget* AddSalesScreen::buildNoteAndPicture()
{
    const S& s = S::of(this);
    auto* row = new QWidget(this);
    auto* layout = ui::row(row, {0, 0, 0, 0}, 16);
    auto* noteBox = ui::column(nullptr, 2);
    auto* noteLabel = new QLabel(s.note(), row);
    noteLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    noteBox->addWidget(noteLabel);
    m_note = new QPlainTextEdit(row);
    m_note->setObjectName(QStringLiteral("editSaleNote"));
    m_note->setPlaceholderText(s.enterNote());
    // Three text lines plus 14 pixels: a line spacing of 17 gives a height of 65.
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 3 + 14);
    m_note->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1; border-radius: 10px;"
                                         " padding: 2px 6px; }")
                              .arg(ui::role::kBorder.name()));
    noteBox->addWidget(m_note);
    layout->addLayout(noteBox, 1);
    auto* pictureBox = ui::column(nullptr, 2);
    auto* pictureLabel = new QLabel(s.image(), row);
    pictureLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    pictureBox->addWidget(pictureLabel);
    // Starts with the picture stored on the sale; m_pickedImage holds only one chosen on this
    // screen.
    m_picture = new SalePictureBox(m_sale.image, row);
    connect(m_picture, &SalePictureBox::tapped, this, &AddSalesScreen::showImagePickerDialog);
    // Both have to be cleared together: the box is what the user sees, while save() sends
    // m_pickedImage. The sale's stored picture is not changed here.
    connect(m_picture, &SalePictureBox::removeRequested, this, [this] {
        m_pickedImage.reset();
        m_picture->setPicked(std::nullopt);
    });
    pictureBox->addWidget(m_picture);
    pictureBox->addStretch(1);
    layout->addLayout(pictureBox, 1);
    return row;
}

// The row lies inside the content that lockForm() disables, so Cancel is out of reach too while a
// save runs.
QWidget* AddSalesScreen::buildButtons()
{
    const S& s = S::of(this);
    auto* row = new QWidget(this);
    auto* layout = ui::row(row, {0, 4, 0, 0}, 12);
    layout->addStretch(1);
    auto* cancelButton = ss::secondaryButton(s.cancel(), row);
    cancelButton->setObjectName(QStringLiteral("editSaleCancel"));
    connect(cancelButton, &QPushButton::clicked, this, &AddSalesScreen::cancel);
    // Kept as a member since save() disables it and swaps its text for an ellipsis until the
    // update ends.
    m_save = ss::primaryButton(s.save(), row);
    m_save->setObjectName(QStringLiteral("editSaleSave"));
    // Stops the button from shrinking below 110 pixels with the short ellipsis text.
    m_save->setMinimumWidth(110);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    layout->addWidget(cancelButton);
    layout->addWidget(m_save);
    return row;
}

} // namespace orvella::sales
