/*
 * Wraps one form field in an outline with a label on its top edge, styled from its own copy of an
 * InputDecoration. The constructor removes the field's frame according to its type and sets the
 * hint. After that eventFilter() asks for a repaint when the focus changes, and paintEvent() picks
 * the border through isFocused(). Layout and painting both offset by kLabelBand and must stay in
 * step.
 */
#include "core/widgets/input_decoration.h"

#include "core/widgets/widget_colors.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

// The shared decoration stays untouched because only the copy changes. Leaving out hintText
// empties the copy's hint instead of keeping the old one.
InputDecoration InputDecoration::withLabel(QString labelText, QString hintText) const
{
    InputDecoration copy = *this;
    copy.label = std::move(labelText);
    copy.hint = std::move(hintText);
    return copy;
}

const InputDecoration& kInputDecoration()
{
    static const InputDecoration decoration;
    return decoration;
}

namespace {
constexpr int kLabelBand = 9; // half the label's height: the outline runs through its middle
}

InputDecorator::InputDecorator(const InputDecoration& decoration, QWidget* field, QWidget* parent)
    : QWidget(parent), _decoration(decoration), _field(field), _label(nullptr)
{
    setObjectName(QStringLiteral("inputDecorator"));
    auto* layout = new QVBoxLayout(this);
    const QMargins p = decoration.contentPadding;
    // The band is added to the top padding: the default 14 + 9 = 23 leaves the field 14 below the
    // outline's upper edge.
    layout->setContentsMargins(p.left(), p.top() + kLabelBand, p.right(), p.bottom());
    if (_field) {
        _field->setParent(this);
        layout->addWidget(_field);
        _field->installEventFilter(this);
        const QString fieldStyle = QStringLiteral("border: none; background: transparent; color: %1;")
                                       .arg(wc::kInk.name());
        const QString hintStyle = QStringLiteral("QLineEdit { %1 } ").arg(fieldStyle);
        if (auto* edit = qobject_cast<QLineEdit*>(_field)) {
            edit->setFrame(false);
            edit->setPlaceholderText(decoration.hint);
            edit->setStyleSheet(hintStyle);
            QPalette pal = edit->palette();
            pal.setColor(QPalette::PlaceholderText, decoration.hintColor);
            edit->setPalette(pal);
            // A line edit has one font, so this size applies to typed text as well as to the hint.
            QFont f = edit->font();
            f.setPixelSize(decoration.hintPixelSize);
            edit->setFont(f);
        } else if (auto* combo = qobject_cast<QComboBox*>(_field)) {
            combo->setFrame(false);
            combo->setPlaceholderText(decoration.hint);
        } else if (auto* text = qobject_cast<QTextEdit*>(_field)) {
            text->setFrameShape(QFrame::NoFrame);
            text->setPlaceholderText(decoration.hint);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(_field)) {
            // QPlainTextEdit does not derive from QTextEdit, so the cast above misses it and it
            // needs its own branch.
            plain->setFrameShape(QFrame::NoFrame);
            plain->setPlaceholderText(decoration.hint);
        }
    }
    if (!decoration.label.isEmpty()) {
        _label = new QLabel(decoration.label, this);
        _label->setObjectName(QStringLiteral("inputLabel"));
        // A label span (a name and its red "*") is markup this program writes; a bare label is text.
        _label->setTextFormat(Qt::mightBeRichText(decoration.label) ? Qt::RichText : Qt::PlainText);
        _label->setFont(wc::font(12, 500));
        // The white background hides the outline behind the label, which makes the gap in the top
        // edge.
        _label->setStyleSheet(QStringLiteral("color: %1; background: white; padding: 0 4px;")
                                  .arg(wc::kSlate.name()));
        // The label is in no layout, so it must be sized by hand, after the font and padding that
        // decide its size are set.
        _label->adjustSize();
        // With the default radius of 14 the label starts at x = 12, and its padding of 4 puts the
        // text at 16.
        _label->move(static_cast<int>(decoration.radius) - 2, 0);
    }
}

bool InputDecorator::isFocused() const
{
    // Without a field this is false, so the outline keeps its unfocused look.
    return _field && _field->hasFocus();
}

bool InputDecorator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void InputDecorator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = isFocused();
    const qreal w = focused ? _decoration.focusedBorderWidth : _decoration.borderWidth;
    // The stroke is centred on the rectangle's edge, so half its width is taken off each side to
    // avoid clipping. At the focused width of 1.5 the top lies at 9 + 0.75 = 9.75.
    const QRectF box = QRectF(rect()).adjusted(w / 2, kLabelBand + w / 2, -w / 2, -w / 2);
    painter.setPen(QPen(focused ? _decoration.focusedBorderColor : _decoration.borderColor, w));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, _decoration.radius, _decoration.radius);
    if (_label)
        _label->raise();
}

} // namespace orvella
