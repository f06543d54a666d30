#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace orvella::products {

// A read-only date field of the product forms with a calendar button at its end. The button
// opens the date picker on today (1 August 2015 to 1 January 2101); a picked day goes to
// onPicked as its full local text ("2025-01-31 00:00:00.000"), and the owner decides what the
// field shows. Cancelling the picker changes nothing.
class AddProductDateField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductDateField)
public:
    AddProductDateField(const QString& name, const QString& label, const QString& hint,
        std::function<void(const QString&)> onPicked, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* calendarButton() const { return m_button; }
    // Opens the picker (the calendar button).
    QCoro::Task<void> pick();

private:
    QLineEdit* m_edit;
    QPushButton* m_button;
    std::function<void(const QString&)> m_onPicked;
    bool m_picking = false;
};

// Today by the program's clock (the clock service where the context has one).
QDate todayFor(const QWidget* widget);

} // namespace orvella::products
