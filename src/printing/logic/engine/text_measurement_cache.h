#pragma once

#include "printing/logic/engine/laid_out_text.h"
#include "printing/logic/engine/thermer_text_style.h"

#include <QString>

#include <memory>

namespace orvella::printing {

// The laid-out texts of the receipt being generated, so that a text measured for a row's
// width, its height, its centring and its drawing is laid out once. The key joins the text,
// the full style description, the direction, the alignment and the maximum width; a
// different width is another entry.
//
// The cache is emptied when an image generation starts and whenever a lookup finds it
// holding kLimit entries (no single entries are evicted). It belongs to the calling thread:
// receipts are generated on the UI thread.
class TextMeasurementCache final
{
public:
    static constexpr int kLimit = 1000;

    static double getHeight(const QString& text, const ThermerTextStyle& style, Qt::LayoutDirection direction,
                            TextAlign align, double maxWidth);
    static double getWidth(const QString& text, const ThermerTextStyle& style, Qt::LayoutDirection direction,
                           TextAlign align, double maxWidth);
    // The very layout that was measured, for drawing.
    static std::shared_ptr<const LaidOutText> getPainter(const QString& text, const ThermerTextStyle& style,
                                                         Qt::LayoutDirection direction, TextAlign align,
                                                         double maxWidth);
    static void clear();

    // Entries held now, and texts laid out on this thread since it started (each miss).
    static int size();
    static quint64 layoutCount();

    static QString key(const QString& text, const ThermerTextStyle& style, Qt::LayoutDirection direction,
                       TextAlign align, double maxWidth);
};

} // namespace orvella::printing
