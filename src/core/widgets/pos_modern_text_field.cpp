/*
 * Lays out a form field as a rounded card around a frameless QLineEdit, with an error label below
 * it. The line edit holds the text, and the accessors here read and write it directly. The options
 * are kept after construction because validate() needs them each time it runs. Placing the edit,
 * validating and reading the error are left to text_field_parts.
 */
#include "core/widgets/pos_modern_text_field.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/text_field_parts.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

PosModernTextField::PosModernTextField(const TextFieldOptions& options, QWidget* parent)
    : QWidget(parent), _options(options), _edit(new QLineEdit), _error(new QLabel)
{
    setObjectName(QStringLiteral("posModernTextField"));
    auto* outer = ui::column(this, {0, 5, 0, 5}, 2);

    auto* pill = makePill(this);
    outer->addWidget(pill);

    // The label takes up part of the height, so the top padding is 6 with a label and 14 without
    // one, where it equals the bottom padding.
    auto* row = ui::row(pill, {16, options.label.isEmpty() ? 14 : 6, 16, 14});
    auto* column = ui::column(nullptr, 0);
    if (!options.label.isEmpty()) {
        auto* label = new QLabel(options.label, pill);
        label->setObjectName(QStringLiteral("posModernTextFieldLabel"));
        label->setFont(wc::font(12, 500));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kSlate.name()));
        column->addWidget(label);
    }
    _edit->setParent(pill);
    _edit->setObjectName(QStringLiteral("posModernTextFieldEdit"));
    _edit->setFrame(false);
    _edit->setReadOnly(options.readOnly);
    _edit->setEchoMode(options.obscureText ? QLineEdit::Password : QLineEdit::Normal);
    _edit->setPlaceholderText(options.hint);
    text_field_parts::placeEdit(_edit, options, column, row, pill);

    _error->setParent(this);
    _error->setObjectName(QStringLiteral("posModernTextFieldError"));
    _error->setFont(wc::font(12));
    _error->setStyleSheet(QStringLiteral("color: #E85B5B; padding-left: 16px;"));
    // Hidden until a validation has something to show, so an untouched field reserves no line for
    // it.
    _error->hide();
    outer->addWidget(_error);

    // QLineEdit has no click signal, so eventFilter() watches its mouse events to produce
    // tapped().
    _edit->installEventFilter(this);
    // Also fires when setText() changes the text, not just when the user types.
    connect(_edit, &QLineEdit::textChanged, this, &PosModernTextField::textChanged);
}

RoundedCard* PosModernTextField::makePill(QWidget* parent)
{
    auto* pill = new RoundedCard(parent);
    pill->setRadius(24);
    pill->setFill(Qt::white);
    pill->setBorder(wc::kBorder, 1);
    // The room follows the shadow below: 8 at the sides, and with its offset of 2 downwards 8 - 2
    // = 6 above and 8 + 2 = 10 below.
    pill->setShadowRoom(QMargins(8, 6, 8, 10));
    pill->setShadows({BoxShadow{QColor(0, 0, 0, 10), 8, 0, QPointF(0, 2)}});
    return pill;
}

QString PosModernTextField::text() const
{
    return _edit->text();
}

void PosModernTextField::setText(const QString& text)
{
    _edit->setText(text);
}

void PosModernTextField::setLabel(const QString& label)
{
    // A field made with an empty label has no such child, and the call then does nothing.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("posModernTextFieldLabel")))
        caption->setText(label);
}

void PosModernTextField::setHint(const QString& hint)
{
    _edit->setPlaceholderText(hint);
}

bool PosModernTextField::validate()
{
    return text_field_parts::validate(_options, _edit->text(), _error);
}

QString PosModernTextField::errorText() const
{
    return text_field_parts::shownError(_error);
}

bool PosModernTextField::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on afterwards, so the edit still handles the click itself. Read-only
    // edits receive mouse events too and therefore report taps.
    if (watched == _edit && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Q_EMIT tapped();
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
