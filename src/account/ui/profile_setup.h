#pragma once

#include "account/logic/business_category.h"
#include "account/ui/account_screen_hooks.h"
#include "core/navigation/pop_guard.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace orvella {

struct AppContext;
class LogoPicker;
class PosModernTextField;

// The first business profile: logo, category, name, phone, opening balance and address, sent
// as one multipart request. Success leaves the home page alone on the root navigator. A back
// request never leaves it. While the category list loads only a progress indicator shows;
// when it failed, the failure and "Retry" ("profileRetry"), which fetches it again.
//
// The category has the focus when the form shows and Tab goes on through the fields. Return in
// a one-line field submits; in the address, Return starts a new line and Ctrl+Return submits.
//
// Object names: "profileLogo", "profileCategory", "profileName", "profilePhone",
// "profileBalance" (the line edits), "profileAddress", "profileContinue", "profileLoading",
// "profileError", "profileRetry".
class ProfileSetup final : public QWidget, public navigation::PopGuard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileSetup)
public:
    static constexpr const char* kSelectCategory = "Select a Business Category";

    ProfileSetup(AppContext& context, AccountScreenHooks hooks, QWidget* parent = nullptr);
    ~ProfileSetup() override;

    bool allowPop() override { return false; }

    bool isBusy() const { return m_busy; }
    // What the page shows: the form, the loading indicator or the failure.
    bool showsForm() const;
    std::optional<BusinessCategory> selectedCategory() const;
    std::optional<QString> logoPath() const { return m_logo; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildLoading();
    QWidget* buildError();
    void watchCategories();
    void showCategories();
    void retry();
    QCoro::Task<void> pickLogo();
    void continuePressed();
    QCoro::Task<void> submit();
    void applySideMargins();

    AppContext& m_context;
    AccountScreenHooks m_hooks;
    state::WatchHandle m_watch;
    BusinessCategoryList m_categories;
    std::optional<QString> m_logo;
    bool m_busy = false;
    bool m_picking = false;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_formPage = nullptr;
    QWidget* m_formBody = nullptr;
    QLabel* m_errorText = nullptr;
    LogoPicker* m_logoPicker = nullptr;
    QComboBox* m_category = nullptr;
    PosModernTextField* m_name = nullptr;
    PosModernTextField* m_phone = nullptr;
    PosModernTextField* m_balance = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QPushButton* m_continue = nullptr;
};

} // namespace orvella
