#pragma once

#include "core/ui/theme_roles.h"
#include "users/ui/users_style.h"

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace orvella::users {

// A question in a white card over the window: an icon in a tinted round badge, a title (may be
// empty), the question, a plain "no" button and a coloured "yes" button. Return says yes,
// Escape no. `name` names the parts: "<name>Dialog", "<name>Title", "<name>Text",
// "<name>Cancel" and "<name>Confirm".
struct Question {
    QString name;
    style::Icon icon = style::Icon::Swap;
    QString title;
    QString text;
    QString cancel;
    QString confirm;
    QColor accent = ui::role::kPrimary;
    // false: a tap outside the card does nothing (only the buttons and Escape close it).
    bool barrierDismissible = true;
};

class QuestionDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionDialog)
public:
    explicit QuestionDialog(const Question& question, QWidget* parent = nullptr);

    // Opens the question over context's window; true only for the "yes" button (or Return).
    static QCoro::Task<bool> ask(QWidget* context, Question question);

Q_SIGNALS:
    void answered(bool yes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_confirm = nullptr;
};

} // namespace orvella::users
