#pragma once

#include "core/net/url_query.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvella {

// One file part: the form field it goes under and the local file it is read from.
struct MultipartFile
{
    QString fieldName;
    QString path;
};

// An encoded multipart/form-data body.
struct MultipartBody
{
    QByteArray boundary;
    QByteArray bytes;

    // "multipart/form-data; boundary=<boundary>"
    QByteArray contentType() const;
};

// The name a file part carries: the file's base name, never its local folders.
QString multipartFileName(const QString& path);

// multipart/form-data (RFC 7578): the text fields in order, then one part per file, read from
// the file, typed application/octet-stream and named by its base name. Throws ApiError when a
// file cannot be read.
MultipartBody buildMultipart(const FormFields& fields, const QList<MultipartFile>& files);

} // namespace orvella
