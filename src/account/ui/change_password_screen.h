#pragma once

#include <QCoroTask>
#include <QWidget>

namespace orvella {

struct AppContext;
class GradientTextField;

// Change password for the signed-in user: the current password and the new one twice, on a
// card over the mesh background. Success pops the screen from its navigator; it has no back
// button of its own. The current password has the focus, Tab goes from field to field, Return
// in the confirmation (or "Save") saves.
//
// Object names: "oldPassword", "changeNewPassword", "changeConfirmPassword" (the line edits),
// their toggles with "Toggle" appended, "changePasswordSave".
class ChangePasswordScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangePasswordScreen)
public:
    explicit ChangePasswordScreen(AppContext& context, QWidget* parent = nullptr);
    ~ChangePasswordScreen() override;

    bool isBusy() const { return m_busy; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBody();
    void savePressed();
    QCoro::Task<void> save(QString newPassword, QString currentPassword);

    AppContext& m_context;
    bool m_busy = false;
    QWidget* m_column = nullptr;
    GradientTextField* m_old = nullptr;
    GradientTextField* m_new = nullptr;
    GradientTextField* m_confirm = nullptr;
};

} // namespace orvella
