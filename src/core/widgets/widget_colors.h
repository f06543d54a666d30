#pragma once

#include <QColor>
#include <QFont>
#include <QGradientStops>

// Fixed colours of the shared widgets (the light palette; the application never runs dark).
namespace orvella::widget_colors {

inline QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

inline const QColor kPrimary{0xFF0077A3};
inline const QColor kOnSurface{0xFF2E3E5C};
inline const QColor kSidebar{0xFF243642};
inline const QColor kAccent{0xFF3A5463};
inline const QColor kAccentDark{0xFF1A2A31};
inline const QColor kInk{0xFF1E293B};
inline const QColor kSlate{0xFF64748B};
inline const QColor kIconGrey{0xFF4B5563};
inline const QColor kHintGrey{0xFF828282};
inline const QColor kBorder{0xFFE2E8F0};
inline const QColor kDropdownBorder{0xFFD8D8D8};
inline const QColor kFieldFill{0xFFF5F5F5};
// The screens' shared tones: a light surface and the status colours.
inline const QColor kSurface{0xFFF8FAFC};
inline const QColor kGreen{0xFF16A34A};
inline const QColor kRed{0xFFDC2626};
inline const QColor kOrange{0xFFEA580C};
inline const QColor kBlue{0xFF2563EB};

// The shell's page gradient, top-left to bottom-right.
inline QGradientStops pageGradient()
{
    return {{0.0, QColor(0xFFE8D5F2)},
            {0.25, QColor(0xFFD4E4F7)},
            {0.5, QColor(0xFFCFE9F3)},
            {0.75, QColor(0xFFD0F0F0)},
            {1.0, QColor(0xFFDAF5F0)}};
}

// The accent gradient of a selected collapsed item.
inline QGradientStops activeGradient()
{
    return {{0.0, kAccent}, {1.0, kAccentDark}};
}

// A Poppins font at a design size in logical pixels.
inline QFont font(qreal pixelSize, int weight = 400)
{
    QFont f(QStringLiteral("Poppins"));
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

} // namespace orvella::widget_colors
