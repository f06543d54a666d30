#pragma once

#include "printing/logic/engine/thermer_text_style.h"
#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

// A text, wrapped onto as many lines as the width given to it needs (no line limit). A
// top-level text that measures 0 px high fails the image.
class ThermerText final : public ThermerWidget
{
public:
    ThermerText(QString text, ThermerTextStyle style, TextAlign textAlign = TextAlign::left)
        : m_text(std::move(text))
        , m_style(std::move(style))
        , m_textAlign(textAlign)
    {
    }

    const QString& text() const { return m_text; }
    const ThermerTextStyle& style() const { return m_style; }
    TextAlign textAlign() const { return m_textAlign; }

    QString typeName() const override { return QStringLiteral("ThermerText"); }

private:
    const QString m_text;
    const ThermerTextStyle m_style;
    const TextAlign m_textAlign;
};

} // namespace orvella::printing
