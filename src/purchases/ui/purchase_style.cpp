#include "purchases/ui/purchase_style.h"

#include "core/ui/button_look.h"
#include "core/widgets/focus_ring.h"
#include "core/widgets/outline_icon.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvella::purchases::purchase_style {

namespace {

const QColor kFocusRing = ui::role::kPrimary;

} // namespace

namespace {

const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Cart:
        return R"(<path d="M3 4h2l2.4 10.2a1 1 0 0 0 1 .8h8.9a1 1 0 0 0 1-.8L20 8H6.2"/><circle cx="9.5" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)";
    case Icon::Upload:
        return R"(<path d="M12 16V4M7 9l5-5 5 5"/><path d="M4 15v4a1 1 0 0 0 1 1h14a1 1 0 0 0 1-1v-4"/>)";
    case Icon::Calendar:
        return R"(<rect x="3.5" y="5" width="17" height="15" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)";
    case Icon::Plus:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    case Icon::Minus:
        return R"(<path d="M5 12h14"/>)";
    case Icon::Delete:
        return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13"/><path d="M10 11v6M14 11v6"/>)";
    case Icon::Close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case Icon::Search:
        return R"(<circle cx="11" cy="11" r="6"/><path d="M16 16l4 4"/>)";
    case Icon::Store:
        return R"(<path d="M4 9l1.5-5h13L20 9"/><path d="M4 9a2.7 2.7 0 0 0 5.3 0 2.7 2.7 0 0 0 5.4 0A2.7 2.7 0 0 0 20 9"/><path d="M5 11v9h14v-9M10 20v-5h4v5"/>)";
    case Icon::ChevronRight:
        return R"(<path d="M9 6l6 6-6 6"/>)";
    case Icon::ChevronDown:
        return R"(<path d="M6 9l6 6 6-6"/>)";
    case Icon::Pdf:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M9 13h6M9 17h4"/>)";
    case Icon::Eye:
        return R"(<path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"/><circle cx="12" cy="12" r="3"/>)";
    case Icon::Download:
        return R"(<path d="M12 4v12M7 11l5 5 5-5"/><path d="M4 20h16"/>)";
    case Icon::Share:
        return R"(<circle cx="18" cy="5.5" r="2.5"/><circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="18.5" r="2.5"/><path d="M8.2 10.8l7.6-4.1M8.2 13.2l7.6 4.1"/>)";
    case Icon::Edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
    case Icon::More:
        return R"(<circle cx="12" cy="5" r="1"/><circle cx="12" cy="12" r="1"/><circle cx="12" cy="19" r="1"/>)";
    case Icon::Return:
        return R"(<path d="M9 14L4 9l5-5"/><path d="M4 9h10a6 6 0 0 1 0 12h-3"/>)";
    case Icon::Refresh:
        return R"(<path d="M19 12a7 7 0 1 1-2.1-5"/><path d="M19 4v4h-4"/>)";
    case Icon::Sheet:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M4 9h16M4 15h16M10 3v18"/>)";
    case Icon::FileUpload:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M12 18v-6M9.5 14.5L12 12l2.5 2.5"/>)";
    case Icon::Barcode:
        return R"(<path d="M4 5v14M7 5v14M10 5v14M14 5v14M16 5v14M20 5v14"/>)";
    }
    return "";
}

} // namespace

QPixmap pixmap(Icon icon, const QColor& color, int size)
{
    return outlineIconPixmap(QByteArray(outline(icon)), color, size, 1.8);
}

QIcon icon(Icon icon, const QColor& color)
{
    return QIcon(pixmap(icon, color, 24));
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    auto* button = ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14,
            .fontWeight = 600, .hoverFill = ui::role::kAccentHover, .disabledFill = ui::role::kAccentDisabled,
            .disabledText = Qt::white, .minimumHeight = 42},
        parent);
    // The keyboard focus shows (Tab, Backtab): the style sheet draws no focus of its own.
    FocusRing::attach(button, kFocusRing, 10);
    return button;
}

QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    auto* button = ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kInk, .borderWidth = 1, .border = ui::role::kBorder,
            .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600,
            .hoverFill = ui::role::kSurface, .minimumHeight = 42},
        parent);
    // The keyboard focus shows (Tab, Backtab): the style sheet draws no focus of its own.
    FocusRing::attach(button, kFocusRing, 10);
    return button;
}

QToolButton* actionButton(Icon glyph, const QColor& color, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(pixmap(glyph, color, 16)));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(32, 32);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: %1; border: 1px solid %2; border-radius: 8px; padding: 7px; }"
        "QToolButton:hover { background: %3; }"
        "QToolButton::menu-indicator { image: none; }")
                              .arg(ui::css(ui::tint(color, 0.10)), ui::css(ui::tint(color, 0.20)),
                                  ui::css(ui::tint(color, 0.18))));
    // The keyboard focus shows (Tab, Backtab): the style sheet draws no focus of its own.
    FocusRing::attach(button, kFocusRing, 8);
    return button;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700; padding-top: 6px;")
                             .arg(ui::role::kInk.name()));
    return label;
}

QFrame* card(const QString& name, QWidget* parent)
{
    return ui::card(name, parent, 14);
}

void styleInput(QLineEdit* edit)
{
    edit->setMinimumHeight(38);
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 10px;"
        " font-size: 14px; color: %2; }"
        "QLineEdit:focus { border: 1.5px solid %3; }"
        "QLineEdit:read-only { background: %4; }")
                            .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name(),
                                ui::role::kSurface.name()));
}

void styleCombo(QComboBox* combo)
{
    combo->setMinimumHeight(38);
    combo->setStyleSheet(QStringLiteral(
        "QComboBox { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 10px;"
        " font-size: 14px; color: %2; }"
        "QComboBox:focus { border: 1.5px solid %3; }")
                             .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name()));
}

} // namespace orvella::purchases::purchase_style
