#pragma once

#include "printing/engine/thermer_text_style.h"

#include <QString>

namespace orvella::printing {

// The receipt face, Inter in its medium (500) and bold (700) cuts, built into the library
// from Debian's fonts-inter, so receipts look the same whatever fonts the system has.
class ReceiptFont final
{
public:
    static constexpr int kMedium = 500;
    static constexpr int kBold = 700;

    // The family name of the built-in face, registered with Qt on first use.
    static QString family();
    // The receipt text style: the receipt face, black, weight 700 when bold else 500, size in
    // printer dots.
    static ThermerTextStyle commonStyle(double fontSize = 24, bool isBold = false);
};

} // namespace orvella::printing
