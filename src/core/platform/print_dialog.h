#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QCoroTask>

#include <functional>

namespace orvella {

// Hands PDF bytes to the desktop's print dialog.
class PrintDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool printPdf(const QByteArray& pdf, const QString& jobName) = 0;

    // Prints a document made for the paper the user chooses: the dialog opens on initial, then
    // produce makes the PDF for the page layout chosen there, and that is printed. False when
    // the user cancels or printing fails; an error of produce passes on. This form makes the
    // document for initial and hands it to printPdf.
    using LayoutProducer = std::function<QCoro::Task<QByteArray>(QPageLayout)>;
    virtual QCoro::Task<bool> printLaidOut(QString jobName, QPageLayout initial, LayoutProducer produce)
    {
        const QByteArray pdf = co_await produce(initial);
        co_return printPdf(pdf, jobName);
    }
};

} // namespace orvella
