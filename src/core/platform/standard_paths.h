#pragma once

#include <QObject>
#include <QString>

namespace orvella {

// The per-user folders: documents (where documents are saved), application data, temporary,
// and downloads (where files fetched for the user go; the documents folder where a platform
// has none of its own).
class StandardPaths : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString documents() const = 0;
    virtual QString appData() const = 0;
    virtual QString temporary() const = 0;
    virtual QString downloads() const { return documents(); }
};

// The application's name and version.
class PackageInfo : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString appName() const = 0;
    virtual QString version() const = 0;
};

} // namespace orvella
