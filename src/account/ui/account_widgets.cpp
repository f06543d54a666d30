#include "account/ui/account_widgets.h"

#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella::account_widgets {

QFont pixelFont(int pixelSize, int weight)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
    l->setWordWrap(true);
    return l;
}

QPushButton* linkButton(const QString& text, QWidget* parent, const QColor& colour)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(authFont(14, 700));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " padding: 6px 4px; }"
                                         "QPushButton:hover, QPushButton:focus { text-decoration: underline; }")
                              .arg(colour.name()));
    return button;
}

QToolButton* passwordToggle(const QString& objectName, QWidget* parent)
{
    auto* toggle = new QToolButton(parent);
    toggle->setObjectName(objectName);
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setAutoRaise(true);
    toggle->setIconSize(QSize(18, 18));
    toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"));
    showPasswordState(toggle, true);
    return toggle;
}

void showPasswordState(QToolButton* toggle, bool hidden)
{
    toggle->setIcon(QIcon(auth_resources::iconPath(hidden ? QStringLiteral("eye_off") : QStringLiteral("eye"))));
    toggle->setProperty("textHidden", hidden);
}

navigation::Navigator* navigatorFor(const QWidget* page, const AppContext& context)
{
    if (auto* nav = navigation::Navigator::of(page))
        return nav;
    return context.rootNavigator;
}

} // namespace orvella::account_widgets
