#pragma once

#include "auth/ui/auth_screen_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QWidget>

class QPushButton;
class QStackedWidget;
class QVariantAnimation;

namespace orvella {

struct AppContext;
class PageIndicator;

// The onboarding slides ("/onBoard"). With a stored session token (blanks count) it shows no
// slide and leaves the home page alone on the stack; otherwise three slides with "Skip",
// a page indicator and "Next", which leads on to the sign-in screen from the last slide.
// Keyboard: "Next" has the focus; Return presses it, Left and Right turn the pages.
//
// Object names: "onBoardSkip", "onBoardSlides", "onBoardNext", "pageIndicator".
class OnBoard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnBoard)
public:
    // A slide: "icon" (picture asset), "title", "description".
    using Slide = QMap<QString, QString>;

    OnBoard(AppContext& context, AuthScreenHooks hooks, QWidget* parent = nullptr);
    ~OnBoard() override;

    bool isChecking() const { return m_checking; }
    int currentIndex() const { return m_currentIndexPage; }
    // The three slides in the current language.
    static QList<Slide> getSlider();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> checkLogin();
    void showSlides();
    void goToPage(int index);
    void next();
    void toSignIn();

    AppContext& m_context;
    AuthScreenHooks m_hooks;
    bool m_checking = true;
    int m_currentIndexPage = 0;
    QWidget* m_content = nullptr;
    QStackedWidget* m_pages = nullptr;
    PageIndicator* m_indicator = nullptr;
    QPushButton* m_next = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
    // The ring turned while the sign-in is checked, once every 720 ms.
    QVariantAnimation* m_spin = nullptr;
    qreal m_angle = 0;
};

} // namespace orvella
