/*
 * Builds the shell of a tax form and keeps its status row and Save button in step with the form's
 * state. The constructor lays out everything once, leaving an empty field column that the owner
 * fills through fields(). Clicks leave as saveRequested and cancelRequested, so the owner decides
 * what they do and reports progress back through setBusy. The switch itself holds the status, and
 * showStatus derives the icon, word and colour from it. Title and heading come from the owner,
 * which must pass them again after a language change.
 */
#include "tax/ui/tax_form_frame.h"

#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/toggle_switch.h"
#include "tax/ui/tax_icons.h"
#include "tax/ui/tax_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::tax {

namespace {

// The status switch: a green track while on, grey while off, the knob inside it.
constexpr ui::SwitchLook kStatusSwitch { .size = { 46, 26 },
    .on = ui::role::kSuccess,
    .off = ui::role::kBorderStrong,
    .trackInset = { 1, 1, 1, 1 },
    .knob = ui::SwitchLook::Knob::Inset,
    .knobInset = { 3, 3 } };

} // namespace

// The widgets made in the initializer list have no parent yet; the body gives each one the card as
// parent, and m_fields is adopted when it is added to the card's column.
TaxFormFrame::TaxFormFrame(const QString& title, const QString& heading, int maxCardWidth, QWidget* parent)
    : QWidget(parent)
    , m_outer(new QVBoxLayout(this))
    , m_fields(new QVBoxLayout)
    , m_switch(new ui::ToggleSwitch(kStatusSwitch))
    , m_statusIcon(new QLabel)
    , m_statusText(new QLabel)
    , m_cancel(new QPushButton)
    , m_save(new QPushButton)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("taxFormFrame"));
    m_outer->setSpacing(12);

    auto* bar = new QWidget(this);
    auto* barRow = ui::row(bar, {0, 8, 0, 0});
    auto* barIcon = new QLabel(bar);
    barIcon->setPixmap(taxIconPixmap(TaxIcon::Percent, ui::role::kPrimary, 24));
    auto* titleLabel = new QLabel(title, bar);
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    ui::setTextLook(titleLabel, 20, 700, ui::role::kInk);
    barRow->addWidget(barIcon);
    barRow->addWidget(titleLabel);
    barRow->addStretch();
    m_outer->addWidget(bar);

    auto* scroll = ui::scrollArea(this);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    auto* holderColumn = new QVBoxLayout(holder);
    auto* holderRow = new QHBoxLayout;
    holderColumn->addLayout(holderRow);
    // Takes the spare height below the card, so a short form stays at the top of the page.
    holderColumn->addStretch(1);
    auto* card = new QFrame(holder);
    card->setObjectName(QStringLiteral("formCard"));
    card->setMaximumWidth(maxCardWidth);
    // With a vertical policy of Maximum the card never grows past its size hint, whatever height
    // the page has.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    card->setStyleSheet(ui::cardStyleSheet(QStringLiteral("formCard")));
    holderRow->addStretch();
    // Only the card has a stretch factor, so it takes the width first, up to its maximum; what is
    // left goes to the two empty sides. A card capped at 560 in a holder 1000 wide leaves about
    // 220 on each side.
    holderRow->addWidget(card, 1);
    holderRow->addStretch();
    auto* column = ui::column(card, {24, 20, 24, 20}, 10);

    auto* headingRow = new QHBoxLayout;
    auto* headingIcon = new QLabel(card);
    headingIcon->setPixmap(taxIconPixmap(TaxIcon::Receipt, ui::role::kPrimary, 20));
    auto* headingLabel = new QLabel(heading, card);
    headingLabel->setObjectName(QStringLiteral("formHeading"));
    headingLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 600; border: none;")
                                    .arg(ui::role::kInk.name()));
    headingRow->addWidget(headingIcon);
    headingRow->addWidget(headingLabel, 1);
    column->addLayout(headingRow);
    column->addLayout(m_fields);

    auto* statusRow = new QHBoxLayout;
    m_statusIcon->setParent(card);
    auto* statusLabel = new QLabel(s.status(), card);
    statusLabel->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 500; border: none;").arg(ui::role::kInk.name()));
    m_statusText->setParent(card);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_switch->setParent(card);
    m_switch->setObjectName(QStringLiteral("statusSwitch"));
    // A new form starts as active. The toggled signal is connected further down, so this call does
    // not reach showStatus; the call at the end of the constructor paints the first state.
    m_switch->setChecked(true);
    statusRow->addWidget(m_statusIcon);
    statusRow->addWidget(statusLabel);
    statusRow->addStretch();
    statusRow->addWidget(m_statusText);
    statusRow->addWidget(m_switch);
    column->addLayout(statusRow);
    connect(m_switch, &ui::ToggleSwitch::toggled, this, [this] { showStatus(); });

    auto* buttons = new QHBoxLayout;
    m_cancel->setParent(card);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setText(s.cancel());
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                                           " border-radius: 8px; padding: 9px 18px; }")
                                .arg(ui::role::kInk.name(), ui::role::kBorder.name()));
    m_save->setParent(card);
    m_save->setObjectName(QStringLiteral("saveButton"));
    // The plain caption is kept apart from the button's text, because setBusy adds an ellipsis to
    // it and later has to take it away again.
    m_saveText = s.save();
    m_save->setText(m_saveText);
    m_save->setIcon(taxIcon(TaxIcon::Check, Qt::white));
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                       " padding: 9px 18px; font-weight: 600; }"
                       " QPushButton:disabled { background: %2; }")
            .arg(ui::role::kPrimary.name(), ui::role::kBorderStrong.name()));
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addSpacing(6);
    column->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &TaxFormFrame::saveRequested);
    connect(m_cancel, &QPushButton::clicked, this, &TaxFormFrame::cancelRequested);
    // Replaces the texts the frame owns. A Save button that is disabled at that moment keeps its
    // ellipsis, so a language change during a request does not make it look idle. showStatus runs
    // too, since the status word is also translated.
    l10n::followLanguage(this, [this, statusLabel] {
        const S texts;
        statusLabel->setText(texts.status());
        m_cancel->setText(texts.cancel());
        m_saveText = texts.save();
        m_save->setText(m_save->isEnabled() ? m_saveText : m_saveText + QStringLiteral("…"));
        showStatus();
    });

    // The holder already has its layout and content here, as QScrollArea expects; the scroll area
    // becomes its owner.
    scroll->setWidget(holder);
    m_outer->addWidget(scroll, 1);
    showStatus();
}

// Finds both labels by object name, so renaming them in the constructor without changing this
// leaves the old texts standing with no error.
void TaxFormFrame::setTexts(const QString& title, const QString& heading)
{
    if (auto* label = findChild<QLabel*>(QStringLiteral("pageTitle")))
        label->setText(title);
    if (auto* label = findChild<QLabel*>(QStringLiteral("formHeading")))
        label->setText(heading);
}

bool TaxFormFrame::status() const
{
    return m_switch->isChecked();
}

// Repaints the status row directly, so that it matches even if setting the switch to the value it
// already has emits nothing.
void TaxFormFrame::setStatus(bool on)
{
    m_switch->setChecked(on);
    showStatus();
}

// Calls do not nest: one setBusy(false) ends the busy state however often true was set. Only Save
// is blocked; Cancel stays usable during a request.
void TaxFormFrame::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    m_save->setText(busy ? m_saveText + QStringLiteral("…") : m_saveText);
}

void TaxFormFrame::showStatus()
{
    const bool on = m_switch->isChecked();
    const QColor colour = on ? ui::role::kSuccess : ui::role::kNeutral;
    m_statusIcon->setPixmap(taxIconPixmap(TaxIcon::Toggle, colour, 20));
    m_statusText->setText(on ? S::of(this).active() : S::of(this).disable());
    m_statusText->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; border: none;").arg(colour.name()));
}

// The side margin depends on the new width, so it is worked out on every resize and read from the
// event.
void TaxFormFrame::resizeEvent(QResizeEvent* event)
{
    const int margin = tax_style::sideMargin(event->size().width());
    m_outer->setContentsMargins(margin, 8, margin, 8);
    QWidget::resizeEvent(event);
}

} // namespace orvella::tax
