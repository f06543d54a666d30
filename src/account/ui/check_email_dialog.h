#pragma once

#include "account/ui/account_screen_hooks.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace orvella {

struct AppContext;

// The card of the check-your-e-mail dialog: a white card 320 wide (radius 16) with "Verify
// Your Email", the sent-to line, the address in bold, the spam-folder hint and "Got It"
// (object name "checkEmailGotIt").
class CheckEmailDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckEmailDialog)
public:
    explicit CheckEmailDialog(const QString& email, QWidget* parent = nullptr);

    QSize sizeHint() const override;

Q_SIGNALS:
    void gotIt();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows the dialog over context's window, the page behind it blurred, and completes with true
// when "Got It" is pressed. A press outside the card and Escape do nothing; the dialog gone
// with its window completes with false.
QCoro::Task<bool> checkEmailForCodePupUp(QWidget* context, QString email);

// The step after a code went to email: the dialog over page, then "Got It" puts the code screen
// (its reset mode when passwordReset) in page's place. Completes with false only when the dialog
// went without "Got It" and page is still there, so page takes input again.
QCoro::Task<bool> openCodeScreenAfterCheck(QWidget* page, AppContext& context, QString email, bool passwordReset,
                                           AccountScreenHooks hooks);

} // namespace orvella
