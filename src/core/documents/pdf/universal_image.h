#pragma once

#include "core/documents/pdf/widget.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace orvella::pdf {

// What a document header's picture is made from: nothing, image bytes, or a text (the text of
// an SVG, Base64 data, or anything else).
using ImageValue = std::variant<std::monostate, QByteArray, QString>;

// The picture element of a document header (the business logo of the invoices), of the given
// size, whatever the value holds:
//   bytes                    the picture they hold, filling the box (cover), centred;
//   "<svg…" (after blanks)   the vector picture, whole in the box;
//   a text with "base64"     the bytes coded after its last ",", drawn like bytes; an empty box
//                            when the code is no valid Base64;
//   any other text           a light grey oval with the centred text "No Image";
//   nothing                  an empty box.
// Data that cannot be drawn (bytes of no picture, a broken SVG) gives the grey oval with
// "Invalid Image". Decoding goes through ImageSource.
WidgetPtr universalImage(const ImageValue& value, double width = 200, double height = 54.12);

} // namespace orvella::pdf
