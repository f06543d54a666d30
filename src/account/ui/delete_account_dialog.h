#pragma once

#include <QCoroTask>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella {

struct AppContext;
class OverlayDialog;

// The account deletion dialog's card: the warning, the password (hidden text), the consent box
// and the buttons Cancel and Delete; Delete is enabled only while the box is ticked. The
// password has the focus; Return there presses Delete when it is enabled.
//
// Object names: "deletePassword", "deletePasswordError", "deleteConsent", "deleteCancel",
// "deleteConfirm".
class DeleteAccountDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeleteAccountDialog)
public:
    DeleteAccountDialog(AppContext& context, OverlayDialog* dialog, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool isBusy() const { return m_busy; }
    // The password rule: empty, or fewer than 6 characters: the message; else empty.
    static QString validatePassword(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void deletePressed();
    QCoro::Task<void> deleteAccount(QString password);

    AppContext& m_context;
    OverlayDialog* m_dialog;
    bool m_busy = false;
    QLineEdit* m_password = nullptr;
    QLabel* m_error = nullptr;
    QCheckBox* m_consent = nullptr;
    QPushButton* m_delete = nullptr;
};

// Opens the deletion dialog over context's window and returns at once. A deletion the server
// confirms closes the dialog, then signs out locally (the stored session goes and sign-in is
// left alone on the root navigator). A tap outside the card or Cancel closes it.
void showDeleteAccountDialog(QWidget* context);
// The same with an explicit context (tests and screens without one attached).
void showDeleteAccountDialog(QWidget* over, AppContext& context);

} // namespace orvella
