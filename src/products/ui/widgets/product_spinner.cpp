#include "products/ui/widgets/product_spinner.h"

#include "products/ui/widgets/product_style.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvella::products {

ProductSpinner::ProductSpinner(int size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    m_turn->setStartValue(0);
    m_turn->setEndValue(360);
    m_turn->setDuration(900);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toInt();
        update();
    });
}

void ProductSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = qMax<qreal>(2, width() / 10.0);
    const QRectF box = QRectF(rect()).adjusted(line, line, -line, -line);
    painter.setPen(QPen(ui::tint(m_color, 0.18), line));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_color, line, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(box, -m_angle * 16, 100 * 16);
}

void ProductSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void ProductSpinner::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

QWidget* spinnerPage(const QString& objectName, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* column = new QVBoxLayout(page);
    column->addWidget(new ProductSpinner(36, ui::role::kAccent, page), 0, Qt::AlignCenter);
    return page;
}

} // namespace orvella::products
