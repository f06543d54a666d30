#pragma once

#include "hrm/models/hrm_record.h"

#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;

// What the HR form's files share.
namespace orvella::hrm::form {

// A text of the message catalogue by its key.
QString key(const char* name);
// A record's id (or another id member), whole.
std::optional<qint64> idOf(const HrmRecord& record, const char* member = "id");
// Chooses the drop-down entry that carries the value; none for an invalid value.
void selectValue(QComboBox* box, const QVariant& value);

} // namespace orvella::hrm::form
