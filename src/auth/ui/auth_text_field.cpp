/*
 * Draws a text field around a frameless line edit: box, outline, icon, label and error text are
 * painted here, while the edit handles the typing. Focus and text decide whether the label rests
 * in the box or floats on its top line, and the stored error decides the outline and the extra
 * height. Sizes, child positions and painting all start from the same few height helpers, so a
 * change to one of those moves everything together. layOut has to run whenever the width, the
 * trailing widget or the error changes.
 */
#include "auth/ui/auth_text_field.h"

#include "auth/ui/auth_style.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>

namespace orvella {

namespace {
constexpr int kTextHeight = 22;     // one line of 15-pixel input text
constexpr int kErrorGap = 6;
constexpr qreal kErrorSize = 12;
constexpr qreal kFloatingScale = 0.75;
constexpr int kIconGap = 12;
} // namespace

AuthTextField::AuthTextField(AuthInputDecoration decoration, QWidget* parent)
    : QWidget(parent)
    , m_decoration(std::move(decoration))
    , m_edit(new QLineEdit(this))
    , m_icon(new QSvgRenderer(m_decoration.icon, this))
{
    // Giving the field the focus puts the cursor in the line edit.
    setFocusProxy(m_edit);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setFont(authFont(15, 500));
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: white; border: none;"
                                         " selection-background-color: #5E8698; padding: 0; }"));
    // The outline and label belong to this widget but depend on the edit's focus, so the edit's
    // events have to be watched.
    m_edit->installEventFilter(this);
    // The first character typed or the last one deleted can move the label, even without a focus
    // change.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { update(); });
    connect(m_edit, &QLineEdit::returnPressed, this, &AuthTextField::submitted);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString AuthTextField::text() const
{
    return m_edit->text();
}

void AuthTextField::setTrailing(QWidget* widget)
{
    // The old widget is deleted at once, so this must not be called from one of its own signals,
    // nor with the widget that is already set.
    delete m_trailing;
    m_trailing = widget;
    if (m_trailing) {
        m_trailing->setParent(this);
        // setParent hides a widget, so without this it would stay invisible in a field already on
        // screen.
        m_trailing->show();
    }
    layOut();
}

void AuthTextField::setLabel(const QString& label)
{
    if (label == m_decoration.label)
        return;
    m_decoration.label = label;
    update();
}

bool AuthTextField::validate()
{
    // An empty message means the text is accepted; a field without a validator accepts any text.
    const QString message = m_validator ? m_validator(m_edit->text()) : QString();
    if (message != m_error) {
        m_error = message;
        // The error line is part of the size hint, so the surrounding layout has to be told that
        // the height changed.
        updateGeometry();
        layOut();
        update();
    }
    return m_error.isEmpty();
}

int AuthTextField::boxHeight() const
{
    // With the default padding this is 18 + 22 + 18 = 58.
    return m_decoration.contentPadding.top() + kTextHeight + m_decoration.contentPadding.bottom();
}

int AuthTextField::errorHeight() const
{
    if (m_error.isEmpty())
        return 0;
    return kErrorGap + QFontMetrics(authFont(kErrorSize, 400)).height();
}

int AuthTextField::topRoom() const
{
    // Half the floating label's ascent, rounded up, plus a spare pixel: an ascent of 11 gives 6 +
    // 1 = 7.
    return qCeil(QFontMetricsF(labelFont(true)).ascent() / 2) + 1;
}

QSize AuthTextField::sizeHint() const
{
    return {320, topRoom() + boxHeight() + errorHeight() + 1};
}

QSize AuthTextField::minimumSizeHint() const
{
    return {160, topRoom() + boxHeight() + errorHeight() + 1};
}

// The pixel left free at each side holds the outer half of the outline; the widest one, 2, reaches
// 1 outward.
QRectF AuthTextField::boxRect() const
{
    // The floating label sits across the top line: its upper half needs room above it.
    return QRectF(1, topRoom(), width() - 2, boxHeight() - 1);
}

bool AuthTextField::labelFloats() const
{
    // While this is false the label lies where the text goes, like a placeholder, so it has to
    // leave as soon as there is focus or text.
    return m_edit->hasFocus() || !m_edit->text().isEmpty();
}

QFont AuthTextField::labelFont(bool floating) const
{
    // At factor 1 the resting label is 14 and the floating one 14 * 0.75 = 10.5, which authFont
    // rounds to 11.
    const qreal size = m_decoration.labelSize * authFontFactor(this) * (floating ? kFloatingScale : 1.0);
    return authFont(size, m_decoration.labelWeight);
}

void AuthTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void AuthTextField::layOut()
{
    const QMargins& pad = m_decoration.contentPadding;
    // With an icon the text starts at 20 + 20 + 12 = 52, without one at 20.
    int left = pad.left() + (m_decoration.icon.isEmpty() ? 0 : m_decoration.iconSize + kIconGap);
    int right = pad.right();
    if (m_trailing) {
        const QSize hint = m_trailing->sizeHint();
        // The button reaches 8 into the right padding. In a field 320 wide, a button of 30 sits at
        // 320 - 20 + 8 - 30 = 278; the edit then keeps 320 - 278 + 4 = 46 free on the right, 4 of
        // it as a gap.
        const int x = width() - pad.right() + 8 - hint.width();
        m_trailing->setGeometry(x, topRoom() + (boxHeight() - hint.height()) / 2, hint.width(), hint.height());
        right = width() - x + 4;
    }
    // The lower limit of 10 keeps the edit's width positive in a very narrow field.
    m_edit->setGeometry(left, topRoom() + pad.top(), qMax(10, width() - left - right), kTextHeight);
}

bool AuthTextField::eventFilter(QObject* watched, QEvent* event)
{
    // Only a repaint is asked for; the event still goes on to the edit.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void AuthTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    const bool focused = m_edit->hasFocus();
    const AuthBorder& border = m_decoration.border(focused, !m_error.isEmpty());
    const bool floating = labelFloats();

    QPainterPath shape;
    shape.addRoundedRect(box, border.radius, border.radius);
    if (m_decoration.filled)
        p.fillPath(shape, m_decoration.fillColor);

    const QMargins& pad = m_decoration.contentPadding;
    const QFont floatFont = labelFont(true);
    const QFontMetricsF floatMetrics(floatFont);
    QRectF gap;
    if (floating && !m_decoration.label.isEmpty()) {
        const qreal x = box.left() + 12;
        // The piece of the top line the label interrupts: 4 wider than the text on each side, and
        // from 2 above the line to below its full width.
        gap = QRectF(x - 4, box.top() - 2, floatMetrics.horizontalAdvance(m_decoration.label) + 8, border.width + 4);
    }

    // The clip may only affect the outline. Without the restore below, the floating label, which
    // sits in the gap, would be cut away too.
    p.save();
    if (!gap.isEmpty()) {
        QPainterPath clip;
        clip.addRect(rect());
        QPainterPath hole;
        hole.addRect(gap);
        p.setClipPath(clip.subtracted(hole));
    }
    p.setPen(QPen(border.color, border.width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();

    if (!m_decoration.icon.isEmpty() && m_icon->isValid()) {
        const qreal s = m_decoration.iconSize;
        // The box starts at 1, so the -1 puts the icon at exactly 20, in step with the 52 that
        // layOut works out for the text.
        m_icon->render(&p, QRectF(box.left() + pad.left() - 1, box.center().y() - s / 2, s, s));
    }

    if (!m_decoration.label.isEmpty()) {
        QColor colour = m_decoration.labelColor;
        if (floating && focused && m_error.isEmpty())
            colour = m_decoration.focusedBorder.color.lighter(135);
        // Comes last so that an error overrides the focus colour. A resting label keeps its normal
        // colour even with an error.
        if (!m_error.isEmpty() && floating)
            colour = auth_colors::redAccent;
        p.setPen(colour);
        if (floating) {
            p.setFont(floatFont);
            // Lowering the baseline by about half the ascent lets the box's top line run through
            // the middle of the letters.
            p.drawText(QPointF(gap.left() + 4, box.top() + floatMetrics.ascent() / 2 - 1), m_decoration.label);
        } else {
            const QFont font = labelFont(false);
            p.setFont(font);
            const QFontMetricsF fm(font);
            const qreal x = m_edit->geometry().left();
            // Shares the edit's left edge, so typed text begins where the label stood. The
            // baseline is shifted to centre the letters: ascent 14 and descent 4 put it 5 below
            // the middle.
            p.drawText(QPointF(x, box.center().y() + (fm.ascent() - fm.descent()) / 2), m_decoration.label);
        }
    }

    if (!m_error.isEmpty()) {
        p.setPen(auth_colors::redAccent);
        p.setFont(authFont(kErrorSize, 400));
        const QFontMetricsF fm(p.font());
        // drawText takes the baseline, hence the added ascent; errorHeight reserves this same gap
        // plus one line, so the message is not wrapped.
        p.drawText(QPointF(box.left() + 12, box.bottom() + kErrorGap + fm.ascent()), m_error);
    }
}

} // namespace orvella
