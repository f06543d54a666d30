/*
 * Builds small styled widgets and picks a side margin for the tax screens. The widgets hang below
 * the given parent, directly or through a panel, so Qt's parent tree deletes them. errorPanel
 * reuses errorLabel for its text.
 */
#include "tax/screens/tax_style.h"

#include "l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::tax::tax_style {

QLabel* badge(const QString& text, QColor color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QColor tint = color;
    // Alpha runs to 255, so 28 gives a background of about 11 % of the text color.
    tint.setAlpha(28);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2,%3,%4,%5); border-radius: 10px;"
                                        " padding: 2px 10px; font-weight: 600; }")
                             .arg(color.name())
                             .arg(tint.red())
                             .arg(tint.green())
                             .arg(tint.blue())
                             .arg(tint.alpha()));
    // Maximum keeps a layout from stretching the badge wider than its text needs.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

QLabel* errorLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kError.name()));
    return label;
}

// Stretches above and below keep the text and button centred vertically. The button is not
// connected here; the caller gets it in the result and has to connect it.
ErrorPanel errorPanel(const QString& textName, const QString& retryName, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->addStretch();
    QLabel* text = errorLabel(panel);
    text->setObjectName(textName);
    column->addWidget(text);
    auto* retry = new QPushButton(S::of(panel).retry(), panel);
    retry->setObjectName(retryName);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                        " padding: 7px 18px; font-weight: 600; }")
                             .arg(kPrimary.name()));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    return ErrorPanel { panel, text, retry };
}

QWidget* progressIndicator(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    auto* bar = new QProgressBar(box);
    bar->setObjectName(QStringLiteral("loadingIndicator"));
    // A minimum and maximum of 0 make QProgressBar show a moving busy bar instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 6);
    layout->addStretch();
    layout->addWidget(bar);
    layout->addStretch();
    return box;
}

// The wide margin starts at 600: a width of 599 gives 16, 600 gives 50.
int sideMargin(int windowWidth)
{
    return windowWidth < 600 ? 16 : 50;
}

} // namespace orvella::tax::tax_style
