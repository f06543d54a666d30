/*
 * Assembles the alert's card from a title, a message and a right-aligned button, taking fonts and
 * the accent colour from the current theme. The widget neither closes itself nor acts on the
 * connection: a click is passed on as okPressed, and the listener decides what follows. Each text
 * is set once directly and also bound to its S getter through l10n::bindText.
 */
#include "auth/ui/no_internet_dialog.h"

#include "core/ui/app_theme.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/rounded_card.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

NoInternetDialog::NoInternetDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("noInternetDialog"));
    const S& s = S::of(this);
    const ui::Theme& theme = ui::currentTheme();
    // A theme without a valid surface colour falls back to white.
    const QColor fill = theme.surface.isValid() ? theme.surface : QColor(Qt::white);
    auto* card = RoundedCard::alone(this, {0, 0, 0, 0}, fill, 28);
    card->setShadows({BoxShadow{QColor(0, 0, 0, 60), 24, 0, QPointF(0, 8)}});
    // The room is deeper below than above because the shadow is shifted 8 pixels down.
    card->setShadowRoom(QMargins(16, 12, 16, 24));
    // The extra 32 is the shadow's room of 16 left and 16 right, so the visible card is 280 to 560
    // pixels wide.
    card->setMinimumWidth(280 + 32);
    card->setMaximumWidth(560 + 32);

    // Each margin is shadow room plus padding: 16 + 24 at the sides, 12 + 24 at the top, 24 + 12
    // at the bottom. A change to the shadow's room has to be repeated here.
    auto* column = ui::column(card, {16 + 24, 12 + 24, 16 + 24, 24 + 12}, 16);
    auto* title = new QLabel(s.notInternetConnection(), card);
    title->setObjectName(QStringLiteral("noInternetTitle"));
    l10n::bindText(title, &S::notInternetConnection);
    QFont titleFont = theme.text.headlineSmall.font();
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #1C1B1F; background: transparent;"));
    column->addWidget(title);
    auto* content = new QLabel(s.pleaseCheckYourInternetConnection(), card);
    content->setObjectName(QStringLiteral("noInternetContent"));
    l10n::bindText(content, &S::pleaseCheckYourInternetConnection);
    content->setWordWrap(true);
    content->setFont(theme.text.bodyMedium.font());
    content->setStyleSheet(QStringLiteral("color: #49454F; background: transparent;"));
    column->addWidget(content);

    auto* ok = new QPushButton(s.ok(), card);
    ok->setObjectName(QStringLiteral("noInternetOk"));
    l10n::bindText(ok, &S::ok);
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    // Lets the button answer Return and Enter while it has the focus, not just Space.
    ok->setDefault(true);
    ok->setFont(theme.text.labelLarge.font());
    ok->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                     " padding: 10px 12px; border-radius: 20px; }"
                                     "QPushButton:hover, QPushButton:focus { background: rgba(36,54,66,20); }")
                          .arg(theme.primary.name()));
    connect(ok, &QPushButton::clicked, this, &NoInternetDialog::okPressed);
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes the button to the right.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    column->addLayout(buttons);
}

} // namespace orvella
