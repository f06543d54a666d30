/*
 * Shows the party types as pill buttons in wrapping rows, with the chosen one filled.
 * PartyTypeChips owns the selection: a click goes to setSelected, which stores the type, has
 * showSelection switch the chips and then emits selectedChanged. Each TypeChip only fades its fill
 * between 0 (off) and 1 (on), and its painting blends every colour from that one number. Measuring
 * and placing both go through place().
 */
#include "parties/ui/party_type_chips.h"

#include "core/ui/theme_roles.h"
#include "parties/logic/party_type.h"
#include "parties/ui/party_style.h"
#include "core/widgets/row_wrap.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace orvella::parties {

namespace ps = party_style;

namespace {

QColor mix(const QColor& from, const QColor& to, qreal t)
{
    // Blends each channel in a straight line, so t = 0 gives from, 1 gives to and 0.5 the
    // midpoint. Alpha is not blended; the result is opaque.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

TypeChip::TypeChip(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
    , m_animation(new QVariantAnimation(this))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    m_animation->setDuration(180);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fill = value.toReal();
        update();
    });
}

void TypeChip::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    setAccessibleDescription(on ? QStringLiteral("selected") : QString());
    m_animation->stop();
    // A hidden chip jumps to its final fill, so a selection made before the form is shown does not
    // fade in when it opens. The animation was stopped above, so it cannot overwrite this value.
    if (!isVisible()) { // nothing to watch yet
        m_fill = on ? 1.0 : 0.0;
        update();
        return;
    }
    // The fade starts from the current fill, so a change of mind halfway does not jump: a chip
    // switched off at 0.4 runs from 0.4 down to 0.
    m_animation->setStartValue(m_fill);
    m_animation->setEndValue(on ? 1.0 : 0.0);
    m_animation->start();
}

QSize TypeChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The text is drawn centred, so the extra 32 leaves 16 pixels on each side.
    return {metrics.horizontalAdvance(text()) + 32, 34};
}

void TypeChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    // A radius of half the height makes the ends full half circles: at 34 high the box is 33 and
    // the radius 16.5.
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(path, mix(Qt::white, ui::role::kAccent, m_fill));
    // A selected chip already has an accent border, so there only the thicker line shows the
    // focus.
    p.setPen(QPen(hasFocus() ? ui::role::kAccent : mix(ui::role::kBorder, ui::role::kAccent, m_fill),
        hasFocus() ? 1.5 : 1.0));
    p.drawPath(path);
    p.setPen(mix(ui::role::kInk, Qt::white, m_fill));
    p.drawText(rect(), Qt::AlignCenter, text());
}

PartyTypeChips::PartyTypeChips(const QString& selected, QWidget* parent)
    : QWidget(parent)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("partyTypeChips"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const QString& type : partyTypeChoices()) {
        auto* chip = new TypeChip(type, this);
        chip->setObjectName(QStringLiteral("typeChip-") + type);
        // The lock holds back clicks only; setSelected still works from code.
        connect(chip, &QAbstractButton::clicked, this, [this, type] {
            if (!m_locked)
                setSelected(type);
        });
        m_chips.append(chip);
    }
    // The first selection is shown without emitting selectedChanged.
    showSelection();
}

void PartyTypeChips::setSelected(const QString& type)
{
    if (m_selected == type)
        return;
    m_selected = type;
    showSelection();
    // Emitted last, so that listeners find the new selection stored and the chips already
    // switched.
    Q_EMIT selectedChanged(type);
}

TypeChip* PartyTypeChips::chip(const QString& text) const
{
    for (TypeChip* c : m_chips) {
        if (c->text() == text)
            return c;
    }
    return nullptr;
}

void PartyTypeChips::showSelection()
{
    // Case is ignored, so a stored "retailer" lights a chip labelled "Retailer". A selection that
    // matches no chip leaves them all off.
    for (TypeChip* c : m_chips)
        c->setOn(c->text().compare(m_selected, Qt::CaseInsensitive) == 0);
}

int PartyTypeChips::place(int width, bool apply) const
{
    // Measuring and placing share this one call, so the height reported to the layout and the rows
    // really laid out agree.
    return placeInWrappingRows(QList<QWidget*>(m_chips.cbegin(), m_chips.cend()), width, kGap, apply);
}

int PartyTypeChips::heightForWidth(int width) const
{
    return place(width, false);
}

QSize PartyTypeChips::sizeHint() const
{
    int width = 0;
    for (TypeChip* c : m_chips)
        width += c->sizeHint().width() + kGap;
    // The loop adds a gap after every chip; the one after the last is taken off again.
    width -= kGap;
    return {width, heightForWidth(width)};
}

QSize PartyTypeChips::minimumSizeHint() const
{
    int widest = 0;
    for (TypeChip* c : m_chips)
        widest = qMax(widest, c->sizeHint().width());
    // The narrowest useful width is that of the widest chip, with the height the rows then need.
    return {widest, heightForWidth(widest)};
}

void PartyTypeChips::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
    // The rows needed depend on the width just given, so the minimum height follows it and a
    // parent cannot squeeze the last row away. It is set only when it differs, to avoid needless
    // layout passes.
    const int needed = heightForWidth(event->size().width());
    if (minimumHeight() != needed)
        setMinimumHeight(needed);
}

} // namespace orvella::parties
