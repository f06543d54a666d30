/*
 * Abstract interface for launching a URL; subclasses must implement launch().
 */
#pragma once

#include <QObject>
#include <QUrl>

namespace orvella {

class UrlLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool launch(const QUrl& url) = 0;
};

} // namespace orvella
