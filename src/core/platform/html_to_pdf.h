#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QUrl>
#include <QCoroTask>

namespace orvella {

// Renders an HTML document to PDF bytes for printing, never shown in a live view: scripts
// off, no access to local files, no base address for relative references, and no network
// except requests to allowedOrigin (its scheme, host and port; none when it is empty).
// Throws on failure.
class HtmlToPdf : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<QByteArray> render(QString html, QPageLayout layout, QUrl allowedOrigin = {}) = 0;
};

} // namespace orvella
