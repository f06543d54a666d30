#include "pos/ui/wrap_box.h"

#include "core/widgets/row_wrap.h"

namespace orvella::pos {

WrapBox::WrapBox(int gap, QWidget* parent)
    : QWidget(parent)
    , m_gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapBox::addWidget(QWidget* widget)
{
    widget->setParent(this);
    m_items.append(widget);
    widget->show();
    updateGeometry();
}

int WrapBox::heightForWidth(int width) const
{
    return placeInWrappingRows(m_items, qMax(width, 1), m_gap, false);
}

QSize WrapBox::sizeHint() const
{
    const int width = qMax(this->width(), 200);
    return {width, heightForWidth(width)};
}

void WrapBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeInWrappingRows(m_items, width(), m_gap, true);
}

} // namespace orvella::pos
