/*
 * Turns window sizes into scale factors and signals only when the outcome differs.
 */
#include "core/ui/screen_scale.h"

#include <algorithm>

namespace orvella::ui {

ScreenScale::ScreenScale(QObject* parent)
    : QObject(parent)
    , m_design(designSizeFor(0))
{
}

QSizeF ScreenScale::designSizeFor(qreal windowWidth)
{
    if (windowWidth >= 1024)
        return {1440, 900};
    if (windowWidth >= 600)
        return {800, 1200};
    return {375, 812};
}

void ScreenScale::setWindowSize(const QSizeF& size)
{
    if (size.isEmpty())
        return;
    const QSizeF design = designSizeFor(size.width());
    const qreal widthFactor = size.width() / design.width();
    // A 1200 x 600 window takes the 1440 x 900 design: width factor 1200 / 1440 = 0.833, height
    // factor 700 / 900 = 0.778.
    const qreal heightFactor = std::max(size.height(), kMinimumHeight) / design.height();
    // The first accepted size counts as a change even if both factors stay 1.
    const bool differs = !m_ready || design != m_design || !qFuzzyCompare(widthFactor, m_widthFactor)
        || !qFuzzyCompare(heightFactor, m_heightFactor);
    m_window = size;
    m_design = design;
    m_widthFactor = widthFactor;
    m_heightFactor = heightFactor;
    m_ready = true;
    if (differs)
        Q_EMIT changed();
}

} // namespace orvella::ui
