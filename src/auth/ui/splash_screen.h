#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace orvella {

struct AppContext;
class LanguageChangeProvider;
class SplashStartup;
enum class StartDestination;

// The first screen: the logo panel while the start-up runs. After its first frame it loads
// the currency and the document language, waits for the internet (four probes, then the
// "No Internet Connection" dialog, one probe per "Ok"), and then replaces itself by the main
// shell ("/posHome") when the stored session is accepted, or leaves the sign-in screen
// ("/loginForm") alone on the stack when there is none or the server refused it (cleared).
// While it waits it says that it is reaching the server. When the server cannot confirm the
// stored session (no answer in time, no connection, a server error, an unreadable answer), it
// stays on the splash with the reason, "Retry" (the whole check again) and "Sign in again"
// (the sign-in screen, the stored session left as it is).
class SplashScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashScreen)
public:
    // context: services (reachability), session, session context, root navigator and
    // after-frame queue; it outlives the screen. languageChange may be null.
    SplashScreen(AppContext& context, LanguageChangeProvider* languageChange, QWidget* parent = nullptr);
    ~SplashScreen() override;

    // The start-up's state (retry counter and probes), for tests.
    const SplashStartup* startup() const { return m_startup.get(); }

private:
    void initApp();
    QCoro::Task<void> checkUserValidity();
    QCoro::Task<void> nextPage();
    void showNoInternetDialog();
    QWidget* buildStatus(QWidget* parent);
    void showReaching();
    void showFailure(const QString& reason);
    void leave(StartDestination destination);

    AppContext& m_context;
    std::shared_ptr<SplashStartup> m_startup;
    QLabel* m_status = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureText = nullptr;
    QPushButton* m_retry = nullptr;
};

} // namespace orvella
