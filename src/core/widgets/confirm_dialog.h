#pragma once

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace orvella {

// A question put in a white card over the window: a title, the question, a plain button that
// says no and a coloured one that says yes. `name` names the parts: "<name>Dialog" (the card),
// "<name>Text", "<name>Cancel" and "<name>Confirm".
struct ConfirmQuestion
{
    QString name;
    QString title;
    QString text;
    QString cancel;
    QString confirm;
    QColor confirmColor;
    int width = 380;
};

class ConfirmDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmDialog)
public:
    explicit ConfirmDialog(const ConfirmQuestion& question, QWidget* parent = nullptr);

    // Opens the question over context's window: true only when the confirm button is pressed;
    // the other button, a tap outside, Escape or the window going away give false.
    static QCoro::Task<bool> ask(QWidget* context, ConfirmQuestion question);

Q_SIGNALS:
    void answered(bool confirmed);
};

} // namespace orvella
