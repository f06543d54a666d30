#include "home/ui/home_style.h"

#include <QLabel>

namespace orvella::home::style {

QFont font(int pixelSize, int weight)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font(pixelSize, weight));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

} // namespace orvella::home::style
