/*
 * Builds styled widgets for the home screens: a text label coloured through its palette and a
 * filled button coloured through a style sheet, both children of the parent given.
 */
#include "home/ui/home_style.h"

#include <QLabel>
#include <QPushButton>

namespace orvella::home::style {

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(pixelFont(pixelSize, weight));
    // Only the WindowText role changes in this copy; the label's other colours stay as they were.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

QPushButton* retryButton(const QString& text, const QString& name, int height, QWidget* parent)
{
    auto* retry = new QPushButton(text, parent);
    retry->setObjectName(name);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setFixedHeight(height);
    retry->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                        " padding: 0 22px; font-weight: 600; }")
                             .arg(kDarkAccent.name()));
    return retry;
}

} // namespace orvella::home::style
