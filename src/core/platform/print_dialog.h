#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace orvella {

// Hands PDF bytes to the desktop's print dialog.
class PrintDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool printPdf(const QByteArray& pdf, const QString& jobName) = 0;
};

} // namespace orvella
