/*
 * A line edit sits in a painted gradient frame, and its label moves between the placeholder and a
 * small label above the text. refreshLabel() works out what shows from the stored options, the
 * focus and the text; it is reached from the setters for label and hint, from textChanged, and
 * from eventFilter() on focus changes. The error label lies below the box, and paintEvent() keeps
 * the frame clear of it.
 */
#include "core/widgets/gradient_text_field.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/text_field_parts.h"
#include "core/widgets/widget_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

GradientTextField::GradientTextField(const TextFieldOptions& options, QWidget* parent)
    : QWidget(parent), _options(options), _edit(new QLineEdit(this)), _floating(new QLabel(this)),
      _error(new QLabel(this))
{
    setObjectName(QStringLiteral("gradientTextField"));
    auto* outer = ui::column(this, {0, 0, 0, 0}, 2);
    auto* box = new QWidget(this);
    // The frame is painted on this widget, beneath its children, so the box must not fill its own
    // background over it.
    box->setAttribute(Qt::WA_NoSystemBackground);
    outer->addWidget(box);
    auto* row = ui::row(box, {16 + 2, 6, 16, 8});
    auto* column = ui::column(nullptr, 0);
    _floating->setObjectName(QStringLiteral("gradientTextFieldLabel"));
    _floating->setText(options.label);
    _floating->setFont(wc::font(12, 500));
    _floating->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kSidebar.name()));
    column->addWidget(_floating);
    _edit->setObjectName(QStringLiteral("gradientTextFieldEdit"));
    _edit->setFrame(false);
    _edit->setReadOnly(options.readOnly);
    _edit->setMinimumHeight(28);
    text_field_parts::placeEdit(_edit, options, column, row, box);
    _error->setObjectName(QStringLiteral("gradientTextFieldError"));
    _error->setFont(wc::font(12));
    _error->setStyleSheet(QStringLiteral("color: #E85B5B; padding-left: 16px;"));
    _error->hide();
    outer->addWidget(_error);

    setObscureText(options.obscureText);
    _edit->installEventFilter(this);
    // The label is brought up to date first, so whoever receives textChanged() finds it matching
    // the new text.
    connect(_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        refreshLabel();
        Q_EMIT textChanged(t);
    });
    refreshLabel();
}

QString GradientTextField::text() const
{
    return _edit->text();
}

void GradientTextField::setObscureText(bool obscure)
{
    _options.obscureText = obscure;
    _edit->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
}

void GradientTextField::setLabel(const QString& label)
{
    _options.label = label;
    _floating->setText(label);
    refreshLabel();
}

void GradientTextField::setHint(const QString& hint)
{
    _options.hint = hint;
    refreshLabel();
}

bool GradientTextField::isLabelFloating() const
{
    // The text is not trimmed, so a single space is enough to keep the label floating.
    return _edit->hasFocus() || !_edit->text().isEmpty();
}

void GradientTextField::refreshLabel()
{
    // Floating: the label above, the hint in the empty field. Resting: the label in the field.
    const bool floating = isLabelFloating() || _options.label.isEmpty();
    // An empty label counts as floating so that the hint shows even at rest, but its label widget
    // stays hidden. With label "Name" and hint "Full name", the resting field shows "Name" as
    // placeholder; on focus "Name" appears above and the placeholder becomes "Full name".
    _floating->setVisible(floating && !_options.label.isEmpty());
    _edit->setPlaceholderText(floating ? _options.hint : _options.label);
}

bool GradientTextField::validate()
{
    return text_field_parts::validate(_options, _edit->text(), _error);
}

QString GradientTextField::errorText() const
{
    return text_field_parts::shownError(_error);
}

bool GradientTextField::eventFilter(QObject* watched, QEvent* event)
{
    // Qt moves the focus before it sends these events, so hasFocus() already gives the new state
    // in refreshLabel().
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshLabel();
    return QWidget::eventFilter(watched, event);
}

void GradientTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A shown error takes its height and the layout's spacing of 2 off the frame: in a widget 66
    // high with an error 16 high, the box is 48.
    const int boxHeight = height() - (_error->isHidden() ? 0 : _error->height() + 2);
    const QRectF outerBox(0, 0, width(), boxHeight);
    QLinearGradient frame(outerBox.topLeft(), outerBox.topRight());
    frame.setColorAt(0, wc::kSidebar);
    frame.setColorAt(1, wc::kAccent);
    QPainterPath outer;
    outer.addRoundedRect(outerBox, 8, 8);
    painter.fillPath(outer, frame);
    // The white shape covers all but the outer 1.5 pixels of the gradient, which leaves the frame.
    // Its radius is 8 - 1.5 = 6.5, so the frame keeps an even width around the corners.
    QPainterPath inner;
    inner.addRoundedRect(outerBox.adjusted(1.5, 1.5, -1.5, -1.5), 6.5, 6.5);
    painter.fillPath(inner, Qt::white);
}

} // namespace orvella
