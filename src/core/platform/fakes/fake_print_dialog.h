#pragma once

#include "core/platform/print_dialog.h"

#include <QList>

namespace orvella::fakes {

// Records every print job and answers with `result` (false: the user cancelled).
class FakePrintDialog final : public PrintDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakePrintDialog)
public:
    struct Job
    {
        QByteArray pdf;
        QString jobName;
    };
    using PrintDialog::PrintDialog;
    bool printPdf(const QByteArray& pdf, const QString& jobName) override;

    QList<Job> jobs;
    bool result = true;
};

} // namespace orvella::fakes
