/*
 * Encodes form fields and local files into one in-memory multipart body. buildMultipart() picks a
 * boundary, appends the fields and then the files through appendPart(), and closes the body. The
 * boundary stays with the bytes because contentType() must announce the same one.
 */
#include "core/net/multipart.h"

#include "core/net/api_error.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace orvella {

namespace {

// A quoted parameter of Content-Disposition: quotes and line breaks escaped as browsers do.
QByteArray quoted(const QString& value)
{
    QByteArray out = value.toUtf8();
    // A raw quote or line break would end the parameter or the header line early: a"b goes out as
    // a%22b between its quotes.
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

// 128 random bits: a boundary that no part's content holds by chance.
QByteArray randomBoundary()
{
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Copies the 16 random bytes, which toHex() turns into 32 characters that are valid in a
    // boundary.
    QByteArray raw(reinterpret_cast<const char*>(words.data()), sizeof words);
    return "orvella-boundary-" + raw.toHex();
}

void appendPart(QByteArray& out, const QByteArray& boundary, const QByteArray& headers, const QByteArray& body)
{
    // The headers arrive ending in a line break, so the next one makes the blank line that starts
    // the content. The last one belongs to the delimiter that follows, not to the content.
    out += "--" + boundary + "\r\n" + headers + "\r\n" + body + "\r\n";
}

} // namespace

QByteArray MultipartBody::contentType() const
{
    return "multipart/form-data; boundary=" + boundary;
}

QString multipartFileName(const QString& path)
{
    QString name = path;
    // A missing separator gives -1, so the later of the two wins: C:\a/b.txt is cut at index 4,
    // leaving b.txt.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    return name;
}

MultipartBody buildMultipart(const FormFields& fields, const QList<MultipartFile>& files)
{
    MultipartBody body { randomBoundary(), {} };
    for (const auto& [name, value] : fields)
        appendPart(body.bytes, body.boundary, "Content-Disposition: form-data; name=" + quoted(name) + "\r\n",
                   value.toUtf8());
    for (const MultipartFile& file : files) {
        QFile device(file.path);
        if (!device.open(QIODevice::ReadOnly))
            throw ApiError(QStringLiteral("Cannot open the file %1: %2")
                               .arg(multipartFileName(file.path), device.errorString()));
        const QByteArray content = device.readAll();
        // readAll() returns what it got even on failure; without this check a partly read file
        // would be sent as a whole one.
        if (device.error() != QFileDevice::NoError)
            throw ApiError(QStringLiteral("Cannot read the file %1: %2")
                               .arg(multipartFileName(file.path), device.errorString()));
        appendPart(body.bytes, body.boundary,
                   "Content-Disposition: form-data; name=" + quoted(file.fieldName)
                       + "; filename=" + quoted(multipartFileName(file.path))
                       + "\r\nContent-Type: application/octet-stream\r\n",
                   content);
    }
    body.bytes += "--" + body.boundary + "--\r\n";
    return body;
}

} // namespace orvella
