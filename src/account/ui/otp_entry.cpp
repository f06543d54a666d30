/*
 * Draws and edits a short code in one widget, without a line edit behind it. Typed keys, pasted
 * text and input-method commits are filtered in one place and then go through setText, which cuts
 * them to length and tells listeners of a change. There is no cursor: characters are added and
 * removed at the end only. The error text is separate state that validate alone sets or clears,
 * and painting derives each cell's look from the text, the error and the focus.
 */
#include "account/ui/otp_entry.h"

#include "core/ui/app_theme.h"
#include "core/l10n/s.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvella {

namespace {
// This strip is part of the size hint with or without an error, so a message appearing doesn't
// move the layout.
constexpr int kErrorHeight = 22;
const QColor kLightGrey(0xD6, 0xDC, 0xE0);
const QColor kFilledFill(0xF1, 0xF3, 0xF5);
const QColor kRed(0xE5, 0x39, 0x35);
} // namespace

OtpEntry::OtpEntry(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("otpEntry"));
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input-method events, and inputMethodEvent
    // would not be called.
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OtpEntry::setText(const QString& text)
{
    const QString cut = text.left(kLength);
    // Compares after the cut, so a seventh character typed into "123456" gives the same text and
    // no signal.
    if (cut == m_text)
        return;
    m_text = cut;
    update();
    Q_EMIT textChanged(m_text);
}

bool OtpEntry::validate()
{
    // Only the length counts; which characters were entered isn't looked at.
    m_error = m_text.size() < kLength ? S::current().enterValidOTP() : QString();
    updateGeometry();
    update();
    return m_error.isEmpty();
}

QSize OtpEntry::sizeHint() const
{
    // 6 x 45 + 5 x 11 = 325 wide, 52 + 22 = 74 high.
    return {kLength * kCellWidth + (kLength - 1) * kGap, kCellHeight + kErrorHeight};
}

// Centres the row in the current width. At 425 wide it starts at 50, and cell 2 is at 50 + 2 x 56
// = 162.
QRect OtpEntry::cellRect(int index) const
{
    const int total = kLength * kCellWidth + (kLength - 1) * kGap;
    const int left = (width() - total) / 2;
    return {left + index * (kCellWidth + kGap), 0, kCellWidth, kCellHeight};
}

void OtpEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ui::lightTheme().primary;
    const bool error = !m_error.isEmpty();
    QFont digits = font();
    digits.setPixelSize(20);
    digits.setWeight(QFont::DemiBold);
    for (int i = 0; i < kLength; ++i) {
        // The inset is half of the widest border (1.5), so the stroke stays inside the cell.
        const QRectF cell = QRectF(cellRect(i)).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath path;
        path.addRoundedRect(cell, 10, 10);
        const bool filled = i < m_text.size();
        // With three characters cell 3 is marked. With six the index stops at 5, which is filled,
        // so no cell is marked.
        const bool focused = hasFocus() && i == std::min<int>(int(m_text.size()), kLength - 1) && !filled;
        QColor border = kLightGrey;
        qreal width = 1;
        if (focused) {
            QColor fill = primary;
            fill.setAlphaF(0.1f);
            painter.fillPath(path, fill);
            border = primary;
            width = 1.5;
        } else if (filled) {
            painter.fillPath(path, kFilledFill);
            border = QColor(0x1A, 0x1A, 0x1A);
        }
        // Comes after the other states, so an error changes the border's colour but keeps their
        // fill and width.
        if (error)
            border = kRed;
        painter.setPen(QPen(border, width));
        painter.drawPath(path);
        if (filled) {
            painter.setFont(digits);
            painter.setPen(QColor(0x1A, 0x1A, 0x1A));
            painter.drawText(cell, Qt::AlignCenter, m_text.mid(i, 1));
        }
    }
    if (error) {
        QFont small = font();
        small.setPixelSize(12);
        painter.setFont(small);
        painter.setPen(kRed);
        const QRect first = cellRect(0);
        painter.drawText(QRect(first.left(), kCellHeight + 4, width() - first.left(), kErrorHeight - 4),
                         Qt::AlignLeft | Qt::AlignVCenter, m_error);
    }
}

void OtpEntry::append(const QString& characters)
{
    QString filtered;
    for (const QChar c : characters) {
        // Drops control characters, which some keys carry as their text.
        if (c.isPrint())
            filtered.append(c);
    }
    if (!filtered.isEmpty())
        setText(m_text + filtered);
}

void OtpEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // simplified turns line breaks and tabs into single spaces, so removing spaces is enough:
        // "12 34\n56" becomes "123456".
        append(QGuiApplication::clipboard()->text().simplified().remove(QLatin1Char(' ')));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        setText(m_text.left(m_text.size() - 1));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT submitted();
        return;
    // Handled before the text branch below, which would take the control characters these keys can
    // carry and keep the event from the base class.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        QWidget::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Keys held with Ctrl, Alt or Meta aren't input; they go to the base class so that shortcuts
    // still work.
    if (!event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        append(event->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void OtpEntry::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void OtpEntry::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void OtpEntry::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void OtpEntry::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is taken; text still being composed isn't shown.
    append(event->commitString());
    event->accept();
}

QVariant OtpEntry::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImHints)
        return int(inputMethodHints());
    if (query == Qt::ImSurroundingText)
        return m_text;
    return QWidget::inputMethodQuery(query);
}

} // namespace orvella
