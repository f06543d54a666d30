#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace orvella::printing::escpos {

// The shop header of a custom ticket, taken from the business record.
struct CustomTicketHeader
{
    QString companyName;
    QString address;
    QString phoneNumber;
    std::optional<QString> vatNo;
    std::optional<QString> vatName;
    bool showVat = false; // the business meta's "show_vat" equals 1
};

// A ticket of the user's own text under the shop's header, as printer text commands; a text
// with characters outside ASCII is drawn and sent as a bit image instead.
class CustomTicket final
{
public:
    // The whole ticket, from the printer reset to the cut:
    //   the company name (centred, double width and height) and 1 blank line; the address;
    //   "Tel: <phone>" (then 2 blank lines when there is no VAT number); "<VAT name>: <VAT
    //   number>" ("Shop GST: " without a name) and 1 blank line when the number is set and
    //   shown; the text (then 1 blank line), or its image and a feed of 1 line; "Thank you!"
    //   in bold; the returns note and 1 blank line; the credit line and 1 blank line; the cut.
    static QByteArray customPrintTicket(const QString& text, const CustomTicketHeader& header);

    // Every code point is at most 127 (a surrogate pair counts as one code point above it).
    static bool isAscii(const QString& text);

    // The text laid out left to right in the ticket style (26 px, weight 400, line height
    // 1.2; at most 100 lines, "..." where it is cut off) at a width of 58 mm less 20 px, on
    // white paper 58 mm wide with a 10 px margin.
    static QImage textImage(const QString& text);
    // textImage as one centred column bit image.
    static QByteArray textToImageBytes(const QString& text);
};

} // namespace orvella::printing::escpos
