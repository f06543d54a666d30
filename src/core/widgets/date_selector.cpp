/*
 * Builds a focusable row from a rich text label and an icon, and turns mouse and keyboard input on
 * it into one clicked() signal. The row holds no date of its own: setDateText() writes the markup
 * into the label, and shownText() reads it back without the tags, which also supplies the
 * accessible name.
 */
#include "core/widgets/date_selector.h"

#include "core/widgets/focus_ring.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/widget_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

namespace orvella {

namespace wc = widget_colors;

DateSelector::DateSelector(const QString& dateText, const QString& label, QWidget* parent)
    : QWidget(parent), _label(label), _text(new QLabel(this))
{
    setObjectName(QStringLiteral("dateSelector"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4); // room for the focus ring
    row->setSpacing(5);
    _text->setObjectName(QStringLiteral("dateSelectorText"));
    _text->setTextFormat(Qt::RichText);
    // The text and the icon are part of the row's target: a rich text label would keep the
    // click for itself.
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    _text->setFont(wc::font(14, 400));
    _text->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kOnSurface.name()));
    row->addWidget(_text, 1);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("dateSelectorIcon"));
    icon->setPixmap(line_icons::calendar(20, wc::kIconGrey));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    FocusRing::attach(this, wc::kPrimary, 8);
    // Comes last because it needs both _label and _text in place.
    setDateText(dateText);
}

void DateSelector::setDateText(const QString& dateText)
{
    // Escaping makes a \"<\" or \"&\" in either text show as typed instead of being read as
    // markup. The two-argument arg() fills both places in one pass, so a \"%2\" inside the label
    // is not replaced.
    _text->setText(QStringLiteral("<span style=\"font-weight:500\">%1: </span>%2")
                       .arg(_label.toHtmlEscaped(), dateText.toHtmlEscaped()));
    setAccessibleName(shownText());
}

QString DateSelector::shownText() const
{
    QString plain = _text->text();
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return plain;
}

void DateSelector::mouseReleaseEvent(QMouseEvent* event)
{
    // The release has to fall inside the row, so a press can be called off by dragging away before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void DateSelector::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter on the number pad arrives with KeypadModifier, so that one is let through; with Ctrl,
    // Alt or Shift held the key goes to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT clicked();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

DateSelector* buildDateSelector(const QString& dateText, const QString& label, QWidget* parent)
{
    return new DateSelector(dateText, label, parent);
}

} // namespace orvella
