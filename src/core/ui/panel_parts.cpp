/*
 * Gives panels and sheets one look: styleAsCard puts the sheet from cardStyleSheet on a widget,
 * and addSheetHead lays out a sheetTitle and the caller's close widget above a rule.
 */
#include "core/ui/panel_parts.h"

#include "core/ui/rule_line.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace orvella::ui {

void styleAsCard(QWidget* widget, const QString& name, const QColor& background, int radius)
{
    widget->setObjectName(name);
    // A plain QWidget subclass does not paint a style-sheet background without this attribute.
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(cardStyleSheet(name, background, radius));
}

QString cardStyleSheet(const QString& name, const QColor& background, int radius)
{
    // The #name selector keeps the border and background off child widgets, so name must equal the
    // widget's object name.
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
        .arg(name, css(background), role::kBorder.name())
        .arg(radius);
}

QLabel* sheetTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setTextLook(label, 18, 700, role::kInk);
    return label;
}

QLabel* addSheetHead(QBoxLayout* column, const QString& title, QWidget* close, QWidget* parent)
{
    auto* head = new QHBoxLayout;
    auto* label = sheetTitle(title, parent);
    head->addWidget(label, 1);
    head->addWidget(close);
    column->addLayout(head);
    column->addWidget(ruleLine(parent));
    return label;
}

} // namespace orvella::ui
