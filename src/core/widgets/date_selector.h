#pragma once

#include <QWidget>

class QLabel;

namespace orvella {

// The date row of the ledger, dashboard and report filters: "<label>: " in weight 500 and the
// date text on the left, a calendar icon on the right. The whole row is one target: a click
// anywhere on it, or Space or Return while it has the focus (Tab reaches it), emits clicked(),
// which lets the caller open its own date picker.
class DateSelector final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateSelector)
public:
    DateSelector(const QString& dateText, const QString& label, QWidget* parent = nullptr);

    void setDateText(const QString& dateText);
    QString shownText() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString _label;
    QLabel* _text;
};

// `dateText`: a date written "dd MMM yyyy", or "Select Date" when none is chosen.
DateSelector* buildDateSelector(const QString& dateText, const QString& label,
                                QWidget* parent = nullptr);

} // namespace orvella
