#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The writes of the records that are a name only (categories, brands, units): URL-encoded
// forms through the write client, no permission named, reported in snack bars.
namespace orvella::catalogue::named_writes {

struct NamedRecordTexts {
    QString path; // "/categories"
    QString field; // "categoryName"
    QString createSuccess; // fixed texts: the server's message is not shown
    QString updateSuccess;
    QString createFailure; // prefix of the server's "message"
    QString updateFailure;
    QString deleteFailure; // fixed
    bool methodFirst = false; // "_method" before the name field in updates
};

QCoro::Task<void> create(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    NamedRecordTexts texts, QString name, std::function<void()> onSuccess);
QCoro::Task<void> update(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    NamedRecordTexts texts, std::optional<JsonNumber> id, QString name, std::function<void()> onSuccess);
// The answer's "message" on 200 ("Deleted successfully!" when it has none); the fixed
// failure text otherwise; "An error occurred." on an error.
QCoro::Task<bool> remove(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    NamedRecordTexts texts, std::optional<JsonNumber> id);

} // namespace orvella::catalogue::named_writes

namespace orvella::catalogue {
using named_writes::NamedRecordTexts;
}
