/*
 * Builds a shop ticket as ESC/POS bytes, in printing order: header lines, the user's text, the
 * closing lines and the cut. One builder collects the commands, and isAscii decides how the user's
 * text enters it: as a printer text line, or drawn by textImage and spliced in as raw bytes.
 */
#include "printing/logic/escpos/custom_ticket.h"

#include "printing/logic/engine/laid_out_text.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_text_style.h"
#include "printing/logic/escpos/esc_pos_builder.h"

#include <QPainter>

namespace orvella::printing::escpos {

namespace {

constexpr double kMargin = 10;
constexpr int kMaxLines = 100;

ThermerTextStyle ticketStyle()
{
    ThermerTextStyle style;
    style.fontFamily = QStringLiteral("Arial Unicode MS"); // Qt's fallback draws where it is missing
    style.fontSize = 26;
    style.fontWeight = 400;
    style.color = Qt::black;
    style.height = 1.2;
    return style;
}

bool isBlank(const std::optional<QString>& value)
{
    // A value of only spaces counts as missing.
    return !value || value->trimmed().isEmpty();
}

} // namespace

bool CustomTicket::isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 127)
            return false;
    return true;
}

QImage CustomTicket::textImage(const QString& text)
{
    const double paperWidth = 58 / 25.4 * ThermerLayout::kDpi; // 463.54
    const LaidOutText laidOut(text, ticketStyle(), Qt::LeftToRight, TextAlign::left, paperWidth - 2 * kMargin,
                              kMaxLines, QStringLiteral("..."));
    // Both sizes are cut down to whole dots, so 463.54 gives an image 463 wide.
    QImage image(int(paperWidth), int(laidOut.height() + 2 * kMargin), QImage::Format_RGB32);
    // White paper first: left transparent, the background would read as black dots.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    laidOut.draw(painter, QPointF(kMargin, kMargin));
    // Painting has to end before the image is handed out, since a QImage must not be copied or
    // returned while a painter is active on it.
    painter.end();
    return image;
}

QByteArray CustomTicket::textToImageBytes(const QString& text)
{
    // This separate builder sends no printer reset, so the bytes can be placed in the middle of a
    // ticket without undoing earlier settings.
    EscPosBuilder builder;
    builder.columnImage(MonoBitmap::fromImage(textImage(text)));
    return builder.bytes();
}

QByteArray CustomTicket::customPrintTicket(const QString& text, const CustomTicketHeader& header)
{
    const EscPosTextStyle centred { EscPosAlign::center };
    EscPosBuilder builder;
    builder.initialize();
    builder.text(header.companyName, { EscPosAlign::center, false, true, true }, 1);
    if (!header.address.isEmpty())
        builder.text(header.address, centred);
    const bool hasVatNo = !isBlank(header.vatNo);
    if (!header.phoneNumber.isEmpty())
        builder.text(QStringLiteral("Tel: ") + header.phoneNumber, centred, hasVatNo ? 0 : 2);
    if (hasVatNo && header.showVat) {
        const QString name = isBlank(header.vatName) ? QStringLiteral("Shop GST") : *header.vatName;
        builder.text(name + QStringLiteral(": ") + *header.vatNo, centred, 1);
    }
    // An empty text counts as ASCII and goes out as an empty line, never as an image.
    if (isAscii(text)) {
        builder.text(text, centred, 1);
    } else {
        // The image commands leave centring on and default line spacing restored; the text lines
        // after them set their own alignment, weight and size again.
        builder.raw(textToImageBytes(text));
        builder.feed(1);
    }
    builder.text(QStringLiteral("Thank you!"), { EscPosAlign::center, true });
    builder.text(QStringLiteral("Note: Goods once sold will not be taken back or exchanged."), centred, 1);
    builder.text(QStringLiteral("Developed By: Halvarin "), centred, 1);
    builder.cut();
    return builder.bytes();
}

} // namespace orvella::printing::escpos
