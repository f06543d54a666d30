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
    // True when the file was copied or its folder shown; false when cancelled or failed.
    virtual bool shareFile(const QString& path, const QString& mimeType, const QString& subject) = 0;
    // Puts the text on the clipboard.
    virtual bool shareText(const QString& text, const QString& subject) = 0;
};

} // namespace orvella
