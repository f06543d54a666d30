#pragma once

#include "core/crud/write_feedback.h"
#include "core/state/provider_container.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace orvella::cash_bank {

// How a delete of the cash book or of a bank account reports its answer.
struct DeleteReport {
    // The answers that mean the record is gone, whatever their body says.
    QList<int> deletedStatuses { 200 };
    // Shown once deleted, unless the answer's "message" is taken and there is one.
    QString deletedText;
    bool messageFromAnswer = false;
    // Before the error's text when the request could not be made or read.
    QString errorPrefix;
};

// Deletes url through the write client with right: "Deleting..." while it runs; once deleted,
// readAgain() and the success snack bar, true; otherwise "Deletion failed: " and the answer's
// message ("Unknown error"), or the error prefix and the error, as an error snack bar, false.
QCoro::Task<bool> runReportedDelete(std::shared_ptr<crud::WriteFeedback> feedback, state::ProviderContainer& container,
    QString url, QString right, DeleteReport report, std::function<void()> readAgain);

} // namespace orvella::cash_bank
