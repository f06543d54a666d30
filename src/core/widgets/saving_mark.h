#pragma once

#include <QPointer>
#include <QWidget>

namespace orvella {

// A form's mark for the length of one save: made, it sets the form's saving flag and turns its
// control off; at its end (the end of the save) it sets both back, if the form is still there.
// A write's control is busy until its answer is handled, and a form that has gone is never touched.
class SavingMark final
{
public:
    SavingMark(QWidget* form, bool& saving, QWidget* control);
    ~SavingMark();
    SavingMark(const SavingMark&) = delete;
    SavingMark& operator=(const SavingMark&) = delete;

private:
    QPointer<QWidget> m_form;
    bool* m_saving;
    QWidget* m_control;
};

} // namespace orvella
