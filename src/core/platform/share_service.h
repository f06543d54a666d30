#pragma once

#include <QObject>
#include <QString>

namespace orvella {

// How a share ended: the file handed on (copied, or its folder shown), the user changed
// their mind, or it could not be done.
enum class ShareOutcome { Shared, Cancelled, Failed };

// The desktop stand-in for a share sheet: save a copy elsewhere or reveal the file.
class ShareService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ShareOutcome shareFile(const QString& path, const QString& mimeType, const QString& subject) = 0;
    // Puts the text on the clipboard.
    virtual bool shareText(const QString& text, const QString& subject) = 0;
};

} // namespace orvella
