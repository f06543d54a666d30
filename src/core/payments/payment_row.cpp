/*
 * Builds one payment row and keeps the chosen type apart from what the combo box shows. m_type is
 * the lasting value: chooseType sets it from a user's pick, and showType looks it up in the
 * current choices, selects the match and shows or hides the cheque field. The choices can
 * therefore be swapped without losing the type. Changes to the amount field leave as
 * amountTouched, and entry() and validate() read m_type and the fields' text directly.
 */
#include "core/payments/payment_row.h"

#include "core/json/json_number.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/input_decoration.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_texts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace {

namespace wc = widget_colors;

const QColor kErrorRed = ui::role::kError;
const QColor kDeleteRed { 0xFFE53935 };

QLabel* errorLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(wc::font(12));
    label->setStyleSheet(QStringLiteral("color: %1; padding-left: 12px;").arg(kErrorRed.name()));
    label->hide();
    return label;
}

// A field in the shared outline, with its message under it.
QWidget* withMessage(QWidget* decorated, QLabel* message, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {0, 0, 0, 0}, 2);
    column->addWidget(decorated);
    column->addWidget(message);
    // Spare height goes below the message, so a field stays at the top when its neighbour grows
    // taller by showing a message.
    column->addStretch(1);
    return box;
}

void showMessage(QLabel* label, const QString& text)
{
    label->setText(text);
    // An empty text hides the label, so a cleared message takes up no room.
    label->setVisible(!text.isEmpty());
}

} // namespace

PaymentRow::PaymentRow(PaymentEntry entry, QWidget* parent)
    : QWidget(parent)
    , m_type(std::move(entry.type))
    , m_typeField(new QComboBox)
    , m_amount(new QLineEdit)
    , m_cheque(new QLineEdit)
    , m_chequeBox(nullptr)
    , m_remove(new QToolButton(this))
    , m_typeError(nullptr)
    , m_amountError(nullptr)
{
    setObjectName(QStringLiteral("paymentRow"));
    auto* column = ui::column(this, {0, 0, 0, 15}, 0);

    auto* line = ui::row(nullptr, 10);
    const InputDecoration& look = kInputDecoration();

    m_typeField->setPlaceholderText(widget_texts::message(&S::selectType, "Select type"));
    auto* typeBox = new InputDecorator(
        look.withLabel({}, widget_texts::message(&S::selectType, "Select type")), m_typeField, this);
    m_typeError = errorLabel(this);
    line->addWidget(withMessage(typeBox, m_typeError, this), 3);

    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // setValidator takes no ownership; the field frees the validator as its parent.
    m_amount->setValidator(new DecimalInputFilter(m_amount));
    // Filled before the signals are connected below, so loading a recorded amount reports no edit.
    m_amount->setText(entry.amount);
    auto* amountBox = new InputDecorator(
        look.withLabel(widget_texts::message(&S::amount, "Amount"), QStringLiteral("Ex: 10")), m_amount,
        this);
    m_amountError = errorLabel(this);
    line->addWidget(withMessage(amountBox, m_amountError, this), 2);

    m_remove->setIcon(QIcon(line_icons::trash(24, kDeleteRed)));
    m_remove->setIconSize(QSize(24, 24));
    m_remove->setAutoRaise(true);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setToolTip(QStringLiteral("Remove"));
    m_remove->hide();
    line->addWidget(m_remove, 0, Qt::AlignTop);
    column->addLayout(line);

    m_cheque->setText(entry.chequeNumber);
    m_chequeBox = new QWidget(this);
    auto* chequeColumn = ui::column(m_chequeBox, {0, 20, 0, 0});
    chequeColumn->addWidget(
        new InputDecorator(look.withLabel(widget_texts::message(&S::chequeNumber, "Cheque Number"),
                               QStringLiteral("Ex: 12345689")),
            m_cheque, m_chequeBox));
    column->addWidget(m_chequeBox);

    // activated reports user picks only, so refilling the list or selecting an index in code never
    // changes m_type.
    connect(m_typeField, &QComboBox::activated, this, &PaymentRow::chooseType);
    connect(m_remove, &QToolButton::clicked, this, &PaymentRow::removeRequested);
    connect(m_amount, &QLineEdit::textChanged, this, &PaymentRow::amountTouched);
    connect(m_amount, &QLineEdit::cursorPositionChanged, this, &PaymentRow::amountTouched);
    connect(m_amount, &QLineEdit::selectionChanged, this, &PaymentRow::amountTouched);
    m_amount->installEventFilter(this);
    // These two come last: setIndex names the error labels and showType uses m_chequeBox, all of
    // which start as null.
    setIndex(0);
    showType();
}

PaymentEntry PaymentRow::entry() const
{
    // The amount goes out as the text on screen, neither parsed nor rounded.
    return PaymentEntry { m_type, m_amount->text(), m_cheque->text() };
}

void PaymentRow::setIndex(int index)
{
    // Runs again whenever the section's rows change, so names follow the position: once row 0 is
    // removed, the former row 1 becomes "paymentType_0".
    const QString n = QString::number(index);
    m_typeField->setObjectName(QStringLiteral("paymentType_") + n);
    m_amount->setObjectName(QStringLiteral("paymentAmount_") + n);
    m_cheque->setObjectName(QStringLiteral("paymentCheque_") + n);
    m_remove->setObjectName(QStringLiteral("paymentRemove_") + n);
    m_typeError->setObjectName(QStringLiteral("paymentTypeError_") + n);
    m_amountError->setObjectName(QStringLiteral("paymentAmountError_") + n);
}

void PaymentRow::setChoices(const QList<PaymentTypeChoice>& choices)
{
    // The section hands the list to its rows on each refresh; an equal one leaves the box as it
    // is.
    if (choices == m_choices)
        return;
    m_choices = choices;
    const QSignalBlocker quiet(m_typeField);
    m_typeField->clear();
    for (const PaymentTypeChoice& choice : m_choices)
        m_typeField->addItem(choice.label, choice.value);
    // clear() dropped the selection. showType finds m_type in the new list, where it may sit at
    // another index or be missing.
    showType();
}

void PaymentRow::setRemovable(bool removable)
{
    m_remove->setVisible(removable);
}

void PaymentRow::setAmountReadOnly(bool readOnly)
{
    m_amount->setReadOnly(readOnly);
}

void PaymentRow::setTypeLocked(bool locked)
{
    m_typeField->setEnabled(!locked);
}

bool PaymentRow::validate()
{
    // Only an unset type fails; one that matches no current choice still counts as chosen.
    const QString typeMessage = m_type ? QString() : QStringLiteral("Required");
    QString amountMessage;
    const QString amount = m_amount->text();
    // "-5" reads "Invalid", while "0" is not below zero and passes.
    if (amount.isEmpty())
        amountMessage = QStringLiteral("Required");
    else if (JsonNumber::parse(amount).value_or(JsonNumber()).toDouble() < 0)
        amountMessage = QStringLiteral("Invalid");
    // Both messages are set before returning, so both faults show at once and those of an earlier
    // run disappear.
    showMessage(m_typeError, typeMessage);
    showMessage(m_amountError, amountMessage);
    return typeMessage.isEmpty() && amountMessage.isEmpty();
}

bool PaymentRow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; the base class call lets the field take the focus as usual.
    if (watched == m_amount && event->type() == QEvent::FocusIn)
        emit amountTouched();
    return QWidget::eventFilter(watched, event);
}

void PaymentRow::chooseType(int index)
{
    // Box and m_choices share their order, so the index fits both; the test also turns away -1.
    if (index < 0 || index >= m_choices.size())
        return;
    m_type = m_choices.at(index).value;
    // Only the type's message is cleared; the amount's stays until the next validate().
    if (m_typeError->isVisible())
        showMessage(m_typeError, QString());
    showType();
}

void PaymentRow::showType()
{
    // -1 selects nothing, which brings up the placeholder; an unset type ends here too, and its
    // cheque field is hidden.
    int current = -1;
    // With three choices and m_type equal to the last one's value, current ends as 2. If two
    // choices shared a value, the later would win.
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        if (m_type && m_choices.at(i).value == *m_type)
            current = int(i);
    }
    {
        // The blocker restores the state it found, so signals already blocked by setChoices stay
        // blocked afterwards.
        const QSignalBlocker quiet(m_typeField);
        m_typeField->setCurrentIndex(current);
    }
    // The cheque number stays when the row changes type: it still travels in the row's JSON.
    m_chequeBox->setVisible(m_type == QLatin1String(payment_types::kCheque));
}

} // namespace orvella::sales
