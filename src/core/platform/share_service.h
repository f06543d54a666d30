#pragma once

#include <QObject>
#include <QString>

namespace orvella {

// The desktop stand-in for a share sheet: save a copy elsewhere or reveal the file.
class ShareService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool shareFile(const QString& path, const QString& mimeType, const QString& subject) = 0;
    virtual bool shareText(const QString& text, const QString& subject) = 0;
};

} // namespace orvella
