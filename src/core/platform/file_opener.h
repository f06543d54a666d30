#pragma once

#include <QObject>
#include <QString>

namespace orvella {

// Opens a saved file in the desktop's default application (never through a shell).
class FileOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // True when the desktop accepted the file.
    virtual bool open(const QString& path) = 0;
    // Shows a folder in the desktop's file manager; true when the desktop accepted it.
    virtual bool openFolder(const QString& folder)
    {
        Q_UNUSED(folder);
        return false;
    }
};

} // namespace orvella
