/*
 * Turns a picked picture into a bounded, opaque JPEG in the given folder, or answers none when
 * reading or writing fails.
 */
#include "parties/logic/party_photo.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace orvella::parties {

std::optional<QString> preparePartyPhoto(const QString& picked, const QString& folder)
{
    QImageReader reader(picked);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > kPhotoMaxSide || image.height() > kPhotoMaxSide)
        image = image.scaled(kPhotoMaxSide, kPhotoMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no alpha channel, so the picture is painted onto a white ground of its own size
    // first.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before flat is saved.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // Only the last suffix goes: "a.b.png" gives "a.b", while ".png" gives nothing and becomes
    // "photo".
    QString base = QFileInfo(picked).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("photo");
    const QString path = QDir(folder).filePath(base + QStringLiteral(".jpg"));
    if (!flat.save(path, "JPEG", kPhotoQuality))
        return std::nullopt;
    return path;
}

} // namespace orvella::parties
