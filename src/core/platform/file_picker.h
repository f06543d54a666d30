#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoroTask>

#include <optional>

namespace orvella {

// Picks a file to read, filtered by extensions ("xlsx", "pdf"); nothing when cancelled.
class FilePicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) = 0;
};

// Picks an image file (PNG, JPEG and the like); nothing when cancelled.
class ImagePicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
};

} // namespace orvella
