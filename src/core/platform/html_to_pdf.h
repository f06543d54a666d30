#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QCoroTask>

namespace orvella {

// Renders an HTML document to PDF bytes, with scripts off. Throws on failure.
class HtmlToPdf : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<QByteArray> render(QString html, QPageLayout layout) = 0;
};

} // namespace orvella
