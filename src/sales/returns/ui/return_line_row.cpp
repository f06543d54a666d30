/*
 * Shows one invoice line with its remaining count and a stepper for the quantity to return,
 * without changing the line itself. Presses, typing and leaving the field go out as signals
 * carrying the line's index, and the owner answers by calling showLine with the updated line.
 * Between those calls the row keeps just a copy of the quantity, which it needs for the hint in
 * the empty field.
 */
#include "sales/returns/ui/return_line_row.h"

#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/widgets/decimal_input_filter.h"
#include "sales/ui/widgets/sales_style.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvella::sales {

namespace ss = sales_style;

ReturnLineRow::ReturnLineRow(int index, const ReturnLine& line, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_remaining(new QLabel(this))
    , m_field(new QLineEdit(this))
{
    const S& s = S::of(this);
    auto* grid = ui::grid(this, {0, 8, 0, 8});
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    auto* name = new QLabel(line.productName.value_or(QString()), this);
    // Plain text keeps a product name that happens to contain markup from being rendered as rich
    // text.
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("returnLineName_%1").arg(index));
    name->setWordWrap(true);
    // A line spacing of 18 gives a limit of 40 pixels, so a long wrapped name is cut off and does
    // not stretch the row.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    ui::setTextLook(name, 14, 600, ui::role::kInk);
    if (line.batchTag) {
        // Two lines of one product from two batches are told apart by their batch.
        auto* nameBox = new QWidget(this);
        auto* nameRow = ui::row(nameBox, {0, 0, 0, 0}, 6);
        name->setParent(nameBox);
        nameRow->addWidget(name, 1);
        auto* batch = new QLabel(*line.batchTag, nameBox);
        batch->setObjectName(QStringLiteral("returnLineBatch_%1").arg(index));
        batch->setTextFormat(Qt::PlainText);
        batch->setStyleSheet(
            QStringLiteral("color: %1; font-size: 12px; font-style: italic;").arg(ui::role::kMuted.name()));
        // Aligned to the top so that the batch sits beside the first line of a wrapped name.
        nameRow->addWidget(batch, 0, Qt::AlignTop);
        grid->addWidget(nameBox, 0, 0);
    } else {
        grid->addWidget(name, 0, 0);
    }
    auto* caption = new QLabel(s.returnQuantity(), this);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    grid->addWidget(caption, 0, 1, Qt::AlignRight);

    m_remaining->setObjectName(QStringLiteral("returnLineRemaining_%1").arg(index));
    m_remaining->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
    grid->addWidget(m_remaining, 1, 0);

    auto* stepper = new QWidget(this);
    // The field's 50 and two gaps of 5 leave 40 for the buttons, 20 each; changing one of these
    // widths means changing the total.
    stepper->setFixedWidth(100);
    auto* row = ui::row(stepper, {0, 0, 0, 0}, 5);
    auto* minus = ss::stepButton(ss::Icon::Minus, QStringLiteral("returnMinus_%1").arg(index), stepper, 20, 10);
    auto* plus = ss::stepButton(ss::Icon::Plus, QStringLiteral("returnPlus_%1").arg(index), stepper, 20, 10);
    m_field->setParent(stepper);
    m_field->setObjectName(QStringLiteral("returnQuantity_%1").arg(index));
    m_field->setFixedWidth(50);
    m_field->setAlignment(Qt::AlignCenter);
    // setValidator does not take ownership, so the field is made the filter's parent and deletes
    // it.
    m_field->setValidator(new DecimalInputFilter(m_field));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 2px; }")
                               .arg(ui::role::kBorder.name()));
    // QLineEdit has no signal for gaining focus, so eventFilter watches the field for it.
    m_field->installEventFilter(this);
    row->addWidget(minus);
    row->addWidget(m_field);
    row->addWidget(plus);
    grid->addWidget(stepper, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);

    connect(minus, &QToolButton::clicked, this, [this] { emit decreaseRequested(m_index); });
    connect(plus, &QToolButton::clicked, this, [this] { emit increaseRequested(m_index); });
    // textEdited fires for the user's input but not for setText, so a text set by showLine is not
    // reported as typed.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { emit quantityTyped(m_index, text); });
    // The field starts empty with the quantity as its hint, so a number can be typed without
    // deleting a "0" first.
    showLine(line, false);
}

void ReturnLineRow::showLine(const ReturnLine& line, bool setFieldText)
{
    m_quantity = line.quantity;
    // With 5 on the line, 2 chosen and a refund of 90, the label pairs the 3 that stay with the 90
    // per piece.
    m_remaining->setText(
        formatPointNumber(line.stock - line.quantity) + QStringLiteral(" X ") + formatPointNumber(line.unitPrice));
    // Skipped when the owner wants to keep what the user typed, as on leaving the field.
    if (setFieldText)
        m_field->setText(plainQuantityText(line.quantity));
    // Without the focus an empty field shows the quantity as its hint.
    m_field->setPlaceholderText(m_field->hasFocus() ? QString() : plainQuantityText(line.quantity));
}

bool ReturnLineRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn)
            m_field->setPlaceholderText(QString());
        else if (event->type() == QEvent::FocusOut) {
            // Typing does not update m_quantity, so this hint may lag behind the entry. The signal
            // after it lets the owner call showLine, which sets both to the current quantity.
            m_field->setPlaceholderText(plainQuantityText(m_quantity));
            emit editingLeft(m_index);
        }
    }
    // The event is passed on and not consumed, because the field still needs its own focus
    // handling for the cursor and the selection.
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella::sales
