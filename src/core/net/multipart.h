#pragma once

#include "core/net/url_query.h"

#include <QList>
#include <QString>

#include <memory>

class QHttpMultiPart;

namespace orvella {

// One file part: the form field it goes under and the local file it is read from.
struct MultipartFile
{
    QString fieldName;
    QString path;
};

// The name a file part carries: the file's base name, never its local folders.
QString multipartFileName(const QString& path);

// multipart/form-data (RFC 7578): the text fields in order, then one part per file, streamed
// from the file, typed application/octet-stream and named by its base name. Throws ApiError
// when a file cannot be opened.
std::unique_ptr<QHttpMultiPart> buildMultipart(const FormFields& fields, const QList<MultipartFile>& files);

} // namespace orvella
