#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QTime>
#include <QWidget>

#include <optional>

class QLineEdit;

class QTimeEdit;

namespace orvella {

// The time picker's card: a time editor in the locale's own format (12-hour with AM and PM
// in English) with Cancel ("timePickerCancel") and OK ("timePickerOk").
class TimePickerDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimePickerDialog)
public:
    explicit TimePickerDialog(QTime initial, QWidget* parent = nullptr);

    QTimeEdit* editor() const { return _editor; }

Q_SIGNALS:
    void confirmed(QTime time);
    void cancelled();

private:
    QTimeEdit* _editor;
};

// Opens the time picker over `context`'s window; the chosen time, or nothing when cancelled.
QCoro::Task<std::optional<QTime>> showPosTimePicker(QWidget* context, QTime initial);

// Opens the time picker at the time written in `controller` (see time_text::parse; "now" is
// `clock`'s time, the system's when null) and writes the chosen time back into it (time_text::format). Cancelling
// leaves the text as it was; a field that went away meanwhile is left alone.
QCoro::Task<void> setTime(QLineEdit* controller, QWidget* context, const Clock* clock = nullptr);

} // namespace orvella
