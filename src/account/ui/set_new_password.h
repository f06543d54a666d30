#pragma once

#include <QCoroTask>
#include <QWidget>

namespace orvella {

struct AppContext;
class AuthActionButton;
class GradientTextField;

// The last step of a password reset, on the single-card frame: the new password twice. A
// changed password closes the screen, which brings back the screen the reset began on. The
// first field has the focus, Tab goes to the second, Return there (or "Save") saves.
//
// Object names: "newPassword", "confirmPassword" (the line edits), "newPasswordToggle",
// "confirmPasswordToggle", "setNewPasswordSave".
class SetNewPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetNewPassword)
public:
    SetNewPassword(AppContext& context, QString email, QWidget* parent = nullptr);
    ~SetNewPassword() override;

    QString email() const { return m_email; }
    bool isSubmitting() const { return m_submitting; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    void savePressed();
    QCoro::Task<void> save(QString password);

    AppContext& m_context;
    QString m_email;
    bool m_submitting = false;
    GradientTextField* m_new = nullptr;
    GradientTextField* m_confirm = nullptr;
    AuthActionButton* m_save = nullptr;
};

} // namespace orvella
