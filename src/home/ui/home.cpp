/*
 * Holds the app's main view: a stack with a single live page, a bottom bar floating over it and
 * the question asked before leaving. A tap on the bar sends its index to Home, which builds that
 * page, shows it and drops the previous one. The bar is in no layout, so Home watches its frame's
 * resizes and places the bar itself. A request to go back is always refused at first; it opens the
 * question, and a yes then leaves through the first way out that applies.
 */
#include "home/ui/home.h"

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "home/ui/dashboard_screen.h"
#include "home/ui/home_card.h"
#include "home/ui/home_glyphs.h"
#include "home/ui/home_screen.h"
#include "home/ui/home_style.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::home {

namespace {

struct NavItem
{
    glyphs::Glyph glyph;
    QString label;
};

// The position in this list is the index the bar emits and makePage switches on, so a reordering
// here must be matched by the page numbers.
QList<NavItem> navItems(const S& s)
{
    return {{glyphs::Glyph::House, s.home()},
            {glyphs::Glyph::Register, s.pos()},
            {glyphs::Glyph::Squares, s.dashboard()},
            {glyphs::Glyph::ReportChart, s.reports()},
            {glyphs::Glyph::Gear, s.setting()}};
}

QPushButton* textButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 14px; font-weight: 600; border: none;"
                                         " padding: 8px 16px; border-radius: 8px; }"
                                         "QPushButton:hover { background: #F1F5F9; }")
                              .arg(style::kDarkAccent.name()));
    return button;
}

// The exit question's card.
QWidget* exitCard(const S& s, OverlayDialog* dialog)
{
    auto* card = new HomeCard;
    card->setObjectName(QStringLiteral("exitDialog"));
    card->setRadius(20);
    card->setFixedWidth(360);
    auto* column = ui::column(card, HomeCard::inset({24, 22, 16, 12}), 12);
    auto* title = style::label(s.areYouSure(), 20, QFont::Bold, style::kInk, card);
    title->setObjectName(QStringLiteral("exitTitle"));
    auto* text = style::label(s.doYouWantToExitTheApp(), 14, QFont::Normal, style::kSlate, card);
    text->setObjectName(QStringLiteral("exitText"));
    text->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* no = textButton(s.no(), QStringLiteral("exitNo"), card);
    auto* yes = textButton(s.yes(), QStringLiteral("exitYes"), card);
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addLayout(buttons);
    // The dialog is the context of both connections, so they end with it. The bool passed to done
    // is the answer that confirmExit waits for.
    QObject::connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->done(false); });
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->done(true); });
    return card;
}

} // namespace

// --- Bottom bar ------------------------------------------------------------------------------

HomeBottomBar::HomeBottomBar(QWidget* parent)
    : HomeCard(parent)
{
    setObjectName(QStringLiteral("homeBottomBar"));
    setRadius(20);
    setFill(QColor(255, 255, 255, 242)); // 95 % opaque
    setShadowColor(QColor(15, 23, 42, 34));
    setFixedHeight(kHeight);
    auto* row = ui::row(this, {12, 4, 12, 6}, 4);
    const auto items = navItems(S::of(this));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("homeNav:%1").arg(i));
        button->setText(items[i].label);
        button->setAccessibleName(items[i].label);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // Expanding in both directions lets the buttons share the row's width and fill its height.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, i] { emit itemTapped(i); });
        m_items.append(button);
        row->addWidget(button);
    }
    setSelectedIndex(0);
    // The labels follow the language.
    l10n::followLanguage(this, [this] {
        // Only texts are replaced; icons and the selection do not depend on the language.
        const auto texts = navItems(S());
        for (int i = 0; i < m_items.size(); ++i) {
            auto* button = static_cast<QToolButton*>(m_items[i]);
            button->setText(texts[i].label);
            button->setAccessibleName(texts[i].label);
        }
    });
}

// Only restyles the buttons and emits nothing, so Home can call it while handling a tap without
// starting another navigation. An index outside the list leaves no button highlighted.
void HomeBottomBar::setSelectedIndex(int index)
{
    m_selected = index;
    const auto items = navItems(S::of(this));
    for (int i = 0; i < m_items.size(); ++i) {
        // The cast holds because the constructor fills m_items with tool buttons alone.
        auto* button = static_cast<QToolButton*>(m_items[i]);
        const bool selected = i == index;
        const QColor color = selected ? style::kDarkAccent : style::kNavGrey;
        const int size = selected ? 28 : 24;
        button->setIcon(glyphs::icon(items[i].glyph, color, selected));
        button->setIconSize(QSize(size, size));
        button->setChecked(selected);
        button->setProperty("selected", selected);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1;"
                                             " font-size: 12px; font-weight: %2; padding: 2px; }")
                                  .arg(color.name())
                                  .arg(selected ? 600 : 400));
    }
}

QStringList HomeBottomBar::labels() const
{
    QStringList texts;
    for (QWidget* item : m_items)
        texts.append(static_cast<QToolButton*>(item)->text());
    return texts;
}

// --- Home ------------------------------------------------------------------------------------

Home::Home(AppContext& context, HomeHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
    , m_popup(nullptr)
    , m_frame(new QWidget)
    , m_pages(new QStackedWidget(m_frame))
    , m_bar(new HomeBottomBar(m_frame))
{
    setObjectName(QStringLiteral("home"));
    auto* frameLayout = ui::column(m_frame, {0, 0, 0, 0});
    frameLayout->addWidget(m_pages);
    // The popup is built around the frame, and it, not the frame, goes into Home's own layout. The
    // container is dereferenced here, so the context must have one.
    m_popup = new GlobalPopup(m_frame, *context.container, this);
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_popup);
    // The bar gets its place from the frame's resize events, so the filter must be in before the
    // frame is first laid out.
    m_frame->installEventFilter(this);
    connect(m_bar, &HomeBottomBar::itemTapped, this, &Home::handleNavigation);

    m_page = makePage(m_selectedIndex);
    m_pages->addWidget(m_page);
    keepBarClearOfPage();

    // After the first frame the shell's "Back" follows what its navigator holds.
    if (context.frames) {
        context.frames->addPostFrameCallback(this, [] {
            // The controller is looked up when the callback runs, not when it is queued; if none
            // is registered by then, nothing happens.
            if (auto* controller = navigation::InstanceRegistry::global().find<navigation::MainHomeController>())
                controller->checkBackVisibility();
        });
    }
}

Home::~Home() = default;

// The page comes back without a parent here; the caller adds it to the stack, which takes it over.
// An index with no case of its own gets the home screen.
QWidget* Home::makePage(int index)
{
    QWidget* page = nullptr;
    switch (index) {
    case PosPage:
        page = routePage(m_hooks, QStringLiteral("/Pos Sale"));
        break;
    case DashboardPage:
        page = new DashboardScreen(m_context);
        break;
    case ReportsPage:
        page = routePage(m_hooks, QStringLiteral("/Reports"));
        break;
    case SettingPage:
        page = hookPage(m_hooks.settings, QStringLiteral("Settings"));
        break;
    default:
        page = new HomeScreen(m_context, m_hooks);
        break;
    }
    return page;
}

// Indexes outside the pages are ignored. The page already shown gets no exception: tapping its
// button builds it anew and loses the state it held.
void Home::handleNavigation(int index)
{
    if (index < HomePage || index > SettingPage)
        return;
    m_selectedIndex = index;
    m_bar->setSelectedIndex(index);
    // Only the shown page lives: the one left goes, and starts afresh when shown again.
    QWidget* old = m_page;
    m_page = makePage(index);
    // The new page is added and made current before the old one is removed, so the stack does not
    // pass through another page or an empty state.
    m_pages->addWidget(m_page);
    m_pages->setCurrentWidget(m_page);
    keepBarClearOfPage();
    if (old) {
        m_pages->removeWidget(old);
        old->hide();
        // removeWidget does not delete the page. Deleting it later lets any of its code still on
        // the call stack finish first.
        old->deleteLater();
    }
}

void Home::keepBarClearOfPage()
{
    // The floating bar must not cover the end of a page (the point of sale's checkout, the
    // settings' Log Out): every page ends above the bar. The home grid alone scrolls under it,
    // its content keeping room of its own below its last card.
    const int below = m_selectedIndex == HomePage ? 0 : HomeBottomBar::kBottomInset + HomeBottomBar::kHeight;
    m_frame->layout()->setContentsMargins(0, 0, 0, below);
}

bool Home::eventFilter(QObject* watched, QEvent* event)
{
    // The frame already has its new size when this event arrives, so placeBar can read it. The
    // event is passed on, as the frame still needs it.
    if (watched == m_frame && event->type() == QEvent::Resize)
        placeBar();
    return QWidget::eventFilter(watched, event);
}

void Home::placeBar()
{
    // A frame narrower than both insets gives 0, not a negative width.
    const int width = std::max(0, m_frame->width() - 2 * HomeBottomBar::kSideInset);
    // The card's shadow room lies outside the bar's 50 / 12 insets.
    const int room = HomeCard::kShadowRoom;
    // The widget is moved out by room on the left and made wider by twice that, so the card drawn
    // inside it keeps the inset on both sides.
    m_bar->setGeometry(HomeBottomBar::kSideInset - room,
                       m_frame->height() - HomeBottomBar::kBottomInset - HomeBottomBar::kHeight + room,
                       width + 2 * room, HomeBottomBar::kHeight);
    // The bar and the pages are siblings in the frame, so the bar has to stay on top to be seen
    // and tapped.
    m_bar->raise();
}

// The answer comes only after this has returned, so the pop is refused each time, and leave() does
// the leaving later. The task can be dropped because a QCoro task starts at once and runs on
// without its owner.
bool Home::allowPop()
{
    confirmExit();
    return false;
}

QCoro::Task<bool> Home::confirmExit()
{
    if (m_asking)
        co_return false; // the question is already open
    // Set before the first wait, so a second request meanwhile returns false and opens no second
    // dialog.
    m_asking = true;
    QPointer<Home> self(this);
    QPointer<OverlayDialog> dialog = new OverlayDialog(this, true);
    dialog->setContent(exitCard(S::of(this), dialog));
    dialog->open();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // Home may be destroyed while the question is open. No member may be touched after the wait
    // until this check has passed.
    if (!self)
        co_return false;
    m_asking = false;
    // No, or a dialog closed without an answer, keeps the view.
    const bool yes = answer.typeId() == QMetaType::Bool && answer.toBool();
    // The type is checked as well as the value because QVariant would also turn other types, such
    // as a nonzero number, into true.
    if (yes)
        leave();
    // Reads a local, not a member, since leave() may have closed the view.
    co_return yes;
}

// Tries three ways in order and stops at the first that applies: popping this view, the exit hook,
// then closing the window. The hook is thus not called when the pop succeeds.
void Home::leave()
{
    if (navigation::popIfOnTop(this))
        return;
    if (m_hooks.exitApplication) {
        m_hooks.exitApplication();
        return;
    }
    if (QWidget* top = window())
        top->close();
}

} // namespace orvella::home
