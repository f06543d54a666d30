#pragma once

#include "core/json/json_number.h"
#include "core/net/url_query.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvella::crud {

// Request bodies of the setup writes.
//
// URL-encoded forms: build FormFields in the order the server expects and send them with
// CustomHttpClient::post(url, FormFields); every name and value is percent-encoded as UTF-8
// with "+", "&" and "=" escaped (so "C++ & Co" arrives intact). urlEncodedForm gives the
// same bytes, for tests and for callers that send a text body.
QByteArray urlEncodedForm(const FormFields& fields);

// A list in a multipart body: one text field per item, named key + "[" + index + "]",
// index from 0 ("shelf_id[0]", "shelf_id[1]", ...). Appended to fields in order.
void appendListFields(FormFields& fields, const QString& key, const QStringList& values);
FormFields listFields(const QString& key, const QStringList& values);

// A JSON object of text members in the given order, as compact text: {"name":"A","status":"1"}.
QString jsonTextObject(const FormFields& members);

// An id in a request path: the nearest integer of the record's id, 0 when it has none.
// A real id is rounded half away from zero.
qint64 pathId(const std::optional<JsonNumber>& id);
QString pathIdText(const std::optional<JsonNumber>& id);

} // namespace orvella::crud
