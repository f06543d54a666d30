#pragma once

#include <QColor>

// Fixed colours of the main shell (light palette).
namespace orvella::shell_colors {

inline const QColor kPageBackground{0xFFF1F5F9};
inline const QColor kGold{0xFFE5A93C};
inline const QColor kTitle{0xFF0F172A};
inline const QColor kHeaderGlyph{0xFF1A2A31};
inline const QColor kSelectedLabel{0xFF1A2A31};

inline QColor whiteAt(qreal alpha)
{
    QColor c(Qt::white);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

} // namespace orvella::shell_colors
