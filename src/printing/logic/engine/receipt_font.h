#pragma once

#include "printing/logic/engine/thermer_text_style.h"

#include <QFont>
#include <QString>
#include <QStringView>

namespace orvella::printing {

// The receipt face, Inter in its medium (500) and bold (700) cuts, built into the library
// from Debian's fonts-inter, so receipts look the same whatever fonts the system has. Names in
// Chinese, Japanese and Korean take the documents' faces for those scripts.
class ReceiptFont final
{
public:
    static constexpr int kMedium = 500;
    static constexpr int kBold = 700;

    // The family name of the built-in face, registered with Qt on first use.
    static QString family();
    // The font of style for text: the receipt face, followed by the documents' Chinese and
    // Japanese face or Korean face when the text holds those letters (registered on that
    // first need, never at start).
    static QFont fontFor(const QFont& styleFont, QStringView text);
    // The receipt text style: the receipt face, black, weight 700 when bold else 500, size in
    // printer dots.
    static ThermerTextStyle commonStyle(double fontSize = 24, bool isBold = false);
};

} // namespace orvella::printing
