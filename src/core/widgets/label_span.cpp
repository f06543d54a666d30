/*
 * Builds the label of a required field as rich text and, if wanted, a QLabel showing it.
 */
#include "core/widgets/label_span.h"

#include "core/widgets/widget_colors.h"

#include <QLabel>

namespace orvella {

QString labelSpan(const QString& label)
{
    // Only the label is escaped: a "<" in it shows as a character, while the star's span remains
    // markup.
    return label.toHtmlEscaped() + QStringLiteral("<span style=\"color:#F44336\">*</span>");
}

QLabel* labelSpanLabel(const QString& label, QWidget* parent)
{
    auto* text = new QLabel(labelSpan(label), parent);
    text->setTextFormat(Qt::RichText);
    text->setFont(widget_colors::font(14, 500));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(widget_colors::kOnSurface.name()));
    return text;
}

} // namespace orvella
