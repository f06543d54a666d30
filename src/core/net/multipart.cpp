#include "core/net/multipart.h"

#include "core/net/api_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

#include <algorithm>

namespace orvella {

namespace {

// A quoted parameter of Content-Disposition: quotes and line breaks escaped as browsers do.
QByteArray quoted(const QString& value)
{
    QByteArray out = value.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

} // namespace

QString multipartFileName(const QString& path)
{
    QString name = path;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    return name;
}

std::unique_ptr<QHttpMultiPart> buildMultipart(const FormFields& fields, const QList<MultipartFile>& files)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    for (const MultipartFile& file : files) {
        auto device = std::make_unique<QFile>(file.path);
        if (!device->open(QIODevice::ReadOnly))
            throw ApiError(QStringLiteral("Cannot open the file %1: %2")
                               .arg(multipartFileName(file.path), device->errorString()));
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(file.fieldName)
                              + "; filename=" + quoted(multipartFileName(file.path)));
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBodyDevice(device.get());
        device.release()->setParent(multipart.get());
        multipart->append(part);
    }
    return multipart;
}

} // namespace orvella
