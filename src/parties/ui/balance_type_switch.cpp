/*
 * Draws two joined push buttons as one switch and keeps the chosen balance type as a string. Taps
 * and callers both go through setBalanceType, which stores the type, restyles both halves and then
 * emits the signal, so a listener already finds the new value and look. The lock is tested in the
 * click handlers alone, so code can still set the type of a locked switch.
 */
#include "parties/ui/balance_type_switch.h"

#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "parties/logic/party_type.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orvella::parties {

namespace {

// Rounds only the outer corners of a half, so the two halves meet in a straight edge. The chosen
// half takes colour as fill and border.
QString partStyle(bool on, const QColor& colour, bool left)
{
    const QString corners = left ? QStringLiteral("border-top-left-radius: 10px; border-bottom-left-radius: 10px;")
                                 : QStringLiteral("border-top-right-radius: 10px; border-bottom-right-radius: 10px;");
    return QStringLiteral(
        "QPushButton { background: %1; color: %2; border: 1px solid %3; %4 padding: 8px 10px;"
        " font-weight: 600; }")
        .arg(on ? colour.name() : QStringLiteral("white"),
            on ? QStringLiteral("white") : ui::role::kMuted.name(),
            on ? colour.name() : ui::role::kBorder.name(), corners);
}

} // namespace

BalanceTypeSwitch::BalanceTypeSwitch(const QString& balanceType, const QString& dueText, const QString& advanceText,
                                     QWidget* parent)
    : QWidget(parent)
    , m_due(new QPushButton(dueText, this))
    , m_advance(new QPushButton(advanceText, this))
    , m_type(balanceType)
{
    setObjectName(QStringLiteral("balanceTypeSwitch"));
    m_due->setObjectName(QStringLiteral("balanceDue"));
    m_advance->setObjectName(QStringLiteral("balanceAdvance"));
    auto* row = ui::row(this, {0, 0, 0, 0}, 0);
    for (QPushButton* part : {m_due, m_advance}) {
        part->setCursor(Qt::PointingHandCursor);
        part->setMinimumHeight(40);
        row->addWidget(part, 1);
    }
    connect(m_due, &QPushButton::clicked, this, [this] {
        if (!m_locked)
            setBalanceType(QString::fromLatin1(kBalanceDue));
    });
    connect(m_advance, &QPushButton::clicked, this, [this] {
        if (!m_locked)
            setBalanceType(QString::fromLatin1(kBalanceAdvance));
    });
    // Styles the halves directly, so building the switch emits no signal.
    showSelection();
}

void BalanceTypeSwitch::setBalanceType(const QString& type)
{
    // This compare is exact while showSelection ignores case: with "Advance" stored, a tap on
    // advance still stores "advance" and emits, though the look stays the same.
    if (m_type == type)
        return;
    m_type = type;
    showSelection();
    Q_EMIT balanceTypeChanged(type);
}

void BalanceTypeSwitch::showSelection()
{
    // A stored "Advance" shows as advance too.
    m_due->setStyleSheet(partStyle(
        m_type.compare(QLatin1String(kBalanceDue), Qt::CaseInsensitive) == 0, ui::role::kDanger, true));
    m_advance->setStyleSheet(partStyle(
        m_type.compare(QLatin1String(kBalanceAdvance), Qt::CaseInsensitive) == 0, ui::role::kSuccess, false));
}

} // namespace orvella::parties
