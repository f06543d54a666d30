#pragma once

#include "support/recorded_request.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace orvella::test {

// Parameters of a header value such as `form-data; name="a"; filename="b.png"` or
// `multipart/form-data; boundary=xyz`: lower-cased names, values unquoted.
QList<QPair<QByteArray, QByteArray>> headerParameters(const QByteArray& value);
std::optional<QByteArray> headerParameter(const QByteArray& value, const QByteArray& name);

// "a=1&b=x+y%2B" → (a, 1), (b, "x y+").
QList<QPair<QString, QString>> decodeFormFields(const QByteArray& body);

// Splits a multipart body at its boundary. Returns nullopt when the body does not follow it.
std::optional<QList<MultipartPart>> decodeMultipart(const QByteArray& body, const QByteArray& boundary);

// Fills formFields or parts from the request's Content-Type and body.
void decodeBody(RecordedRequest& request);

} // namespace orvella::test
