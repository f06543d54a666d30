#pragma once

#include "hrm/logic/hrm_module.h"
#include "hrm/logic/hrm_record.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <string_view>

class QComboBox;

// What the HR form's files share.
namespace orvella::hrm::form {

// A text of the message catalogue by its key.
QString key(const char* name);
// A key or text of the module table as a string.
QString latin(std::string_view text);
// The text as the form shows it: from the message catalogue or as written, then its tail.
QString textOf(const ShownText& text);
// A record's id (or another id member), whole.
std::optional<qint64> idOf(const HrmRecord& record, std::string_view member = "id");
// Chooses the drop-down entry that carries the value; none for an invalid value.
void selectValue(QComboBox* box, const QVariant& value);

} // namespace orvella::hrm::form
