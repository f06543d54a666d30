/*
 * Decides between the home page and the onboarding slides, and runs the slides. The constructor
 * shows only a turning ring and queues checkLogin(), which either replaces the navigation stack or
 * calls showSlides() to build the content. Until then m_pages, m_indicator and m_next are null and
 * m_checking is true, which the event handlers have to respect. Next, the arrow keys and drags
 * change slides through goToPage(), and the stack's currentChanged signal then updates
 * m_currentIndexPage and the indicator.
 */
#include "auth/ui/on_board.h"

#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/on_board_slide.h"
#include "auth/ui/page_indicator.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/ui/app_theme.h"
#include "core/ui/endless_animation.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcOnBoard, "orvella.auth.onboard")

constexpr int kSwipeDistance = 60;
// Label colour of the Next button, fixed here while the button's background follows the theme.
const QColor kPrimaryContainer(0xD3, 0xEC, 0xF7);
} // namespace

OnBoard::OnBoard(AppContext& context, AuthScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("OnBoard"));
    auth_resources::ensureLoaded();
    // A plain child widget does not paint its palette's window colour unless this is set.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::lightTheme().pageBackground);
    setPalette(pal);

    // Each step stores the angle and asks for a repaint; paintEvent() draws the ring from m_angle.
    m_spin = ui::endlessAnimation(this, 0.0, 360.0, 720, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
    m_spin->start();
    // Once the screen is in place: the check may navigate at once.
    QTimer::singleShot(0, this, [this] { checkLogin(); });
}

OnBoard::~OnBoard() = default;

// Static and free of widget state, so the language callback in showSlides() can call it again for
// fresh texts. The order here is the page order, and next() relies on there being three slides.
QList<OnBoard::Slide> OnBoard::getSlider()
{
    const S& s = S::current();
    auto slide = [](const char* icon, const QString& title, const QString& description) {
        return Slide{{QStringLiteral("icon"), QString::fromLatin1(icon)},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("description"), description}};
    };
    return {slide(auth_resources::kOnBoard1, s.easyToUseThePos(), s.easytheusedesciption()),
            slide(auth_resources::kOnBoard2, s.choseYourFeature(), s.choseyourfeatureDesciption()),
            slide(auth_resources::kOnBoard3, s.allBusinessSolutions(), s.allBusinessolutionDescrip())};
}

// Waits for the stored token and picks the next screen. A missing session, a failed read, an empty
// token, a missing navigator and a home page that throws all end in showSlides(), so the ring does
// not turn forever.
QCoro::Task<void> OnBoard::checkLogin()
{
    // The widget may be destroyed while the coroutine is suspended, so this guard is tested after
    // the wait before any member is used.
    QPointer<OnBoard> self(this);
    Session* session = m_context.session;
    QString token;
    if (session) {
        try {
            token = co_await session->token();
        } catch (const std::exception& e) {
            qCWarning(lcOnBoard) << "Stored token not read:" << e.what();
        }
    }
    if (!self)
        co_return;
    if (!token.isEmpty()) {
        // A session exists (blanks count here): straight to the home page, nothing below it.
        navigation::Navigator* nav = authNavigatorFor(this, m_context);
        if (nav) {
            // A home hook takes precedence over the named route.
            try {
                if (m_hooks.home)
                    nav->replaceAll(m_hooks.home(), navigation::RouteSettings{QStringLiteral("Home"), {}});
                else
                    nav->replaceAll(QString::fromLatin1(kPosHomeRoute));
                // Leaves without touching a member, since replacing the stack may have removed
                // this screen.
                co_return;
            } catch (const std::exception& e) {
                qCWarning(lcOnBoard) << "Home page not opened:" << e.what();
            }
        }
    }
    showSlides();
}

// Builds the slide view under the widget itself. It runs at most once, from the end of
// checkLogin(), and would add a second set of widgets if called again.
void OnBoard::showSlides()
{
    // Cleared first: from here on paintEvent() leaves out the ring and the arrow keys turn pages.
    m_checking = false;
    m_spin->stop();
    const S& s = S::of(this);
    const ui::Theme& theme = ui::currentTheme();

    m_content = new QWidget(this);
    auto* outer = ui::column(this, {0, 0, 0, 0});
    outer->addWidget(m_content);
    auto* column = ui::column(m_content, {0, 0, 0, 0}, 0);
    column->addSpacing(30);

    auto* skip = new QPushButton(s.skip(), m_content);
    skip->setObjectName(QStringLiteral("onBoardSkip"));
    l10n::bindText(skip, &S::skip);
    skip->setFlat(true);
    skip->setCursor(Qt::PointingHandCursor);
    skip->setFont(theme.text.titleMedium.font());
    skip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                       " padding: 8px 12px; border-radius: 18px; }"
                                       "QPushButton:hover, QPushButton:focus { background: rgba(36,54,66,18); }")
                            .arg(theme.text.titleMedium.color.name()));
    connect(skip, &QPushButton::clicked, this, &OnBoard::toSignIn);
    auto* skipRow = ui::row(nullptr, {8, 8, 8, 8});
    skipRow->addStretch(1);
    skipRow->addWidget(skip);
    column->addLayout(skipRow);

    m_pages = new QStackedWidget(m_content);
    m_pages->setObjectName(QStringLiteral("onBoardSlides"));
    m_pages->setFixedHeight(420 - 20);
    for (const Slide& slide : getSlider()) {
        m_pages->addWidget(new OnBoardSlide(slide.value(QStringLiteral("icon")), slide.value(QStringLiteral("title")),
                                            slide.value(QStringLiteral("description")), m_pages));
    }
    // The filter sits on the stack and on each page, because a mouse event goes first to the
    // widget under the pointer and reaches the stack only if it is ignored there.
    m_pages->installEventFilter(this);
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->installEventFilter(this);
    // Only the texts are replaced, so the current page stays where it is. The callback holds the
    // stack's pointer and not this screen, and checks both lengths before it pairs pages with
    // slides.
    l10n::followLanguage(m_pages, [pages = m_pages] {
        const QList<Slide> slides = getSlider();
        for (int i = 0; i < pages->count() && i < slides.size(); ++i) {
            if (auto* page = qobject_cast<OnBoardSlide*>(pages->widget(i)))
                page->setTexts(slides[i].value(QStringLiteral("title")), slides[i].value(QStringLiteral("description")));
        }
    });
    // Connected after the pages are added: the first page put into a QStackedWidget becomes
    // current and emits currentChanged, which would reach m_indicator while it is still null.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        m_currentIndexPage = index;
        m_indicator->setCurrent(index);
    });
    column->addSpacing(10);
    column->addWidget(m_pages);
    column->addSpacing(10);

    // The count comes from the stack, so the indicator matches the pages added above.
    m_indicator = new PageIndicator(int(m_pages->count()), m_content);
    column->addWidget(m_indicator);
    column->addStretch(1);

    m_next = new QPushButton(s.next(), m_content);
    m_next->setObjectName(QStringLiteral("onBoardNext"));
    l10n::bindText(m_next, &S::next);
    m_next->setCursor(Qt::PointingHandCursor);
    m_next->setFixedHeight(48);
    m_next->setIcon(QIcon(auth_resources::iconPath(QStringLiteral("arrow_forward"))));
    m_next->setIconSize(QSize(20, 20));
    m_next->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    QFont nextFont = theme.text.bodyMedium.font();
    nextFont.setPixelSize(16);
    nextFont.setWeight(QFont::DemiBold);
    m_next->setFont(nextFont);
    // The hover and pressed shades derive from the theme's primary colour: lighter(112) is 12 %
    // brighter, darker(115) divides the brightness by 1.15.
    m_next->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px;"
                                         " padding: 0 16px; }"
                                         "QPushButton:hover, QPushButton:focus { background: %3; }"
                                         "QPushButton:pressed { background: %4; }")
                              .arg(kPrimaryContainer.name(), theme.primary.name(), theme.primary.lighter(112).name(),
                                   theme.primary.darker(115).name()));
    m_next->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, &OnBoard::next);
    auto* nextRow = ui::row(nullptr, {16, 0, 16, 0});
    nextRow->addWidget(m_next);
    column->addLayout(nextRow);
    column->addSpacing(20);

    // Skip was created first and would come first in the tab order; this puts Next ahead of it.
    QWidget::setTabOrder(m_next, skip);
    // Children added to a parent already on screen start hidden, so the content is shown here
    // before Next asks for the focus. If the screen is not visible yet, the content appears
    // together with it.
    if (isVisible())
        m_content->show();
    m_next->setFocus(Qt::OtherFocusReason);
    update();
}

void OnBoard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Gives Next the focus again whenever the screen is shown; while the check still runs there is
    // no button yet.
    if (m_next)
        m_next->setFocus(Qt::OtherFocusReason);
}

// Ignores an index outside the pages, so callers can pass the current page plus or minus one
// unchecked: -1 from the first slide and 3 from the last change nothing.
void OnBoard::goToPage(int index)
{
    if (!m_pages || index < 0 || index >= m_pages->count())
        return;
    m_pages->setCurrentIndex(index);
}

void OnBoard::next()
{
    // 2 is the index of the last slide: presses lead from 0 to 1, then to 2, then to sign-in. The
    // number must follow any change in how many slides getSlider() returns.
    if (m_currentIndexPage >= 2)
        toSignIn();
    else
        goToPage(m_currentIndexPage + 1);
}

// Reached from Skip at any slide and from Next on the last one. Without a navigator nothing
// happens, and an exception is logged here because it must not escape from a slot into Qt's event
// loop.
void OnBoard::toSignIn()
{
    navigation::Navigator* nav = authNavigatorFor(this, m_context);
    if (!nav)
        return;
    try {
        nav->pushReplacement(QString::fromLatin1(kSignInRoute));
    } catch (const std::exception& e) {
        qCWarning(lcOnBoard) << "Sign-in not opened:" << e.what();
    }
}

void OnBoard::keyPressEvent(QKeyEvent* event)
{
    // Unlike Next, Right on the last slide does not open sign-in. The early return keeps the key
    // accepted even when goToPage() refuses the index.
    if (!m_checking && event->key() == Qt::Key_Right) {
        goToPage(m_currentIndexPage + 1);
        return;
    }
    if (!m_checking && event->key() == Qt::Key_Left) {
        goToPage(m_currentIndexPage - 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OnBoard::eventFilter(QObject* watched, QEvent* event)
{
    // A horizontal drag over the slides turns the page, as a swipe would.
    if (event->type() == QEvent::MouseButtonPress) {
        // Global coordinates keep press and release comparable even when different watched widgets
        // report them.
        m_pressAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        m_pressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
        // Cleared at the first release seen, so one that also travels on from the page to the
        // stack turns a single page.
        m_pressed = false;
        const int dx = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x() - m_pressAt.x();
        // A press at x = 500 released at 430 gives -70 and moves forward; released at 460 it gives
        // -40 and does nothing.
        if (dx <= -kSwipeDistance)
            goToPage(m_currentIndexPage + 1);
        else if (dx >= kSwipeDistance)
            goToPage(m_currentIndexPage - 1);
    }
    // The base filter returns false, so the pages still receive their mouse events.
    return QWidget::eventFilter(watched, event);
}

void OnBoard::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_checking)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 36-pixel square around the centre: in a widget 400 wide it starts at x = 182.
    const QRectF ring(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
    p.setPen(QPen(ui::lightTheme().primary, 4, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts in sixteenths of a degree, counter-clockwise when positive. The minus sign
    // therefore turns the ring clockwise, and 270 * 16 leaves a quarter of it open.
    p.drawArc(ring, int(-m_angle * 16), 270 * 16);
}

} // namespace orvella
