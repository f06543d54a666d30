#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orvella {

// Named text values in the order they are sent: query parameters and form fields.
using FormFields = QList<QPair<QString, QString>>;

// A query value or form field percent-encoded as UTF-8; everything but the unreserved
// characters is escaped, "+" and "&" and "=" included.
QByteArray encodeQueryComponent(const QString& value);

// "a=1&b=x%2By" from the pairs, each name and value encoded as above.
QByteArray encodeForm(const FormFields& fields);

// base followed by "?" (or "&" when base already has a query) and the encoded pairs; base
// alone when there are none.
QString withQuery(const QString& base, const FormFields& query);

} // namespace orvella
