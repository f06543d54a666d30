#pragma once

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QLabel;

namespace orvella {

// The initial date kept within first .. last: before the first date gives the first date,
// after the last date gives the last.
QDate clampPickerDate(QDate initial, QDate first, QDate last);

// The date picker's card: a header with the selected date on 0xFF243642, a month calendar
// limited to first .. last ("datePickerCalendar"), Cancel ("datePickerCancel") and OK
// ("datePickerOk").
class PosDatePickerDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosDatePickerDialog)
public:
    PosDatePickerDialog(QDate first, QDate initial, QDate last, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return _calendar; }

Q_SIGNALS:
    void confirmed(QDate date);
    void cancelled();

private:
    void showHeader();

    QCalendarWidget* _calendar;
    QLabel* _header;
};

// Opens the themed date picker on the clamped initial date; the chosen date, or nothing when
// the user cancels or dismisses it.
QCoro::Task<std::optional<QDate>> showPosDatePicker(QWidget* context, QDate firstDate,
                                                    QDate initialDate, QDate lastDate);

} // namespace orvella
