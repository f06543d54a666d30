#include "sales/ui/widgets/sales_style.h"

#include "core/ui/button_look.h"

#include "core/widgets/line_icons.h"
#include "core/widgets/outline_icon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella::sales::sales_style {

namespace {

const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Person:
        return R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>)";
    case Icon::People:
        return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20c0-3.9 2.9-6.2 6.5-6.2s6.5 2.3 6.5 6.2"/><path d="M16 4.6a3.5 3.5 0 0 1 0 6.8M18 14c2.2.6 3.5 2.8 3.5 6"/>)";
    case Icon::Plus:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    case Icon::Minus:
        return R"(<path d="M5 12h14"/>)";
    case Icon::Close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case Icon::Search:
        return R"(<circle cx="11" cy="11" r="6"/><path d="M16 16l4 4"/>)";
    case Icon::Calendar:
        return R"(<rect x="3.5" y="5" width="17" height="15" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)";
    case Icon::Pdf:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M8.5 16v-4h1.5a1.2 1.2 0 0 1 0 2.4H8.5M12.5 12v4h1a2 2 0 0 0 0-4zM17 12h-1.5v4M15.5 14h1.3"/>)";
    case Icon::Printer:
        return R"(<path d="M7 8V3h10v5"/><rect x="3" y="8" width="18" height="9" rx="2"/><path d="M7 14h10v7H7z"/>)";
    case Icon::Excel:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M8.5 8l7 8M15.5 8l-7 8"/>)";
    case Icon::Download:
        return R"(<path d="M12 4v11M7 10l5 5 5-5M5 20h14"/>)";
    case Icon::Share:
        return R"(<circle cx="18" cy="5" r="2.5"/><circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="19" r="2.5"/><path d="M8.2 10.8l7.6-4.5M8.2 13.2l7.6 4.5"/>)";
    case Icon::More:
        return R"(<circle cx="12" cy="5" r="1"/><circle cx="12" cy="12" r="1"/><circle cx="12" cy="19" r="1"/>)";
    case Icon::Return:
        return R"(<path d="M9 14L4 9l5-5"/><path d="M4 9h10.5a5.5 5.5 0 0 1 0 11H11"/>)";
    case Icon::Edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
    case Icon::Image:
        return R"(<rect x="3" y="4" width="18" height="16" rx="2"/><circle cx="8.5" cy="9.5" r="1.5"/><path d="M21 16l-5-5-9 9"/>)";
    case Icon::Camera:
        return R"(<path d="M4 8h3l2-3h6l2 3h3a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1z"/><circle cx="12" cy="13.5" r="3.5"/>)";
    case Icon::Gallery:
        return R"(<rect x="6" y="3" width="15" height="13" rx="2"/><path d="M3 7v12a2 2 0 0 0 2 2h12"/><path d="M21 12l-4-4-7 7"/>)";
    case Icon::Check:
        return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case Icon::Payments:
        return R"(<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 9.5v5M18 9.5v5"/>)";
    case Icon::ChevronRight:
        return R"(<path d="M9 6l6 6-6 6"/>)";
    case Icon::Refresh:
        return R"(<path d="M19 12a7 7 0 1 1-2.1-5"/><path d="M19 4v4h-4"/>)";
    case Icon::Trash:
        break;
    }
    return "";
}

} // namespace

QPixmap pixmap(Icon glyph, const QColor& color, int size)
{
    if (glyph == Icon::Trash)
        return line_icons::trash(size, color);
    return outlineIconPixmap(QByteArray(outline(glyph)), color, size);
}

QIcon icon(Icon glyph, const QColor& color, int size)
{
    return QIcon(pixmap(glyph, color, size));
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600,
            .disabledFill = ui::tint(ui::role::kAccent, 0.55), .minimumHeight = 40},
        parent);
}

QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kAccent, .borderWidth = 1, .border = ui::role::kAccent,
            .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600, .minimumHeight = 40},
        parent);
}

QToolButton* stepButton(Icon glyph, const QString& name, QWidget* parent, int size, int radius)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon(glyph, Qt::white, 12));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(ui::role::kAccent.name())
                              .arg(radius));
    return button;
}

QToolButton* iconButton(Icon glyph, const QColor& color, const QString& tooltip, QWidget* parent, int size)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon(glyph, color, size));
    button->setIconSize(QSize(size, size));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame* card(const QString& name, QWidget* parent)
{
    return ui::card(name, parent, 12);
}

QLabel* badge(const QString& text, const QColor& color, QWidget* parent)
{
    return ui::badge(text, color, parent,
        {.radius = 4, .paddingVertical = 2, .paddingHorizontal = 8, .fontSize = 12, .weight = 600, .tintAlpha = 0.10,
            .centred = false});
}

QLabel* pageTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 20px; font-weight: 700; }")
                             .arg(ui::role::kInk.name()));
    return label;
}

} // namespace orvella::sales::sales_style
