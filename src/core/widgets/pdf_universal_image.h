#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

class QPainter;

namespace orvella {

// The business logo of a document header, worked out from whatever the invoice holds:
// bytes (a picture), an SVG text, a "data:...;base64,..." text, other text, or nothing.
struct UniversalImageContent
{
    enum class Kind {
        Picture,      // `image`, drawn to fill the box (cover), centred
        Svg,          // `svg`, drawn into the box
        NoImage,      // a light grey circle with "No Image"
        Empty,        // an empty box
        InvalidImage  // a light grey circle with "Invalid Image"
    };
    Kind kind = Kind::Empty;
    QImage image;
    QByteArray svg;

    // "No Image" or "Invalid Image" for the two circle kinds.
    QString text() const;
    // Draws the content into `box` (the invoices give 200 x 54.12).
    void paint(QPainter& painter, const QRectF& box) const;
};

// Bytes decode as a picture (undecodable bytes give the "Invalid Image" circle); text that,
// trimmed, starts with "<svg" is an SVG; text containing "base64" is decoded from after its
// last "," (an invalid code gives an empty box); other text the "No Image" circle; any other
// value an empty box.
UniversalImageContent universalImage(const QVariant& value);

} // namespace orvella
