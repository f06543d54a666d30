/*
 * Places child widgets in wrapping rows: one routine both measures the height for a width and, on
 * resize, moves the children.
 */
#include "core/widgets/wrapping_row.h"

#include "core/widgets/row_wrap.h"

#include <QResizeEvent>

namespace orvella {

WrappingRow::WrappingRow(int gap, QWidget* parent)
    : QWidget(parent)
    , m_gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingRow::addWidget(QWidget* widget)
{
    widget->setParent(this);
    m_widgets.append(widget);
    widget->show();
    // One more child can start another row, so the parent layout must ask for the height again.
    updateGeometry();
}

int WrappingRow::heightForWidth(int width) const
{
    return placeInWrappingRows(m_widgets, width, m_gap, false);
}

void WrappingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeInWrappingRows(m_widgets, width(), m_gap, true);
}

} // namespace orvella
