#include "core/shell/pos_main_shell.h"

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pos_nav_observer.h"
#include "core/platform/url_launcher.h"
#include "core/shell/collapsed_sidebar.h"
#include "core/shell/content_area.h"
#include "core/shell/expanded_sidebar.h"
#include "core/shell/folder_header.h"
#include "core/shell/global_popup.h"
#include "core/shell/shell_body.h"
#include "core/shell/sidebar_panel.h"
#include "core/shell/sidebar_table.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/page_keys.h"
#include "core/widgets/sidebar_label_bubble.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace orvella {

using navigation::MainHomeController;
using navigation::Navigator;

namespace {

MainHomeController& registeredController()
{
    return navigation::InstanceRegistry::global().findOrPut<MainHomeController>(
        [] { return std::make_unique<MainHomeController>(); }, navigation::Registration::Permanent);
}

} // namespace

PosMainShell::PosMainShell(navigation::FrameScheduler& frames, state::ProviderContainer& container,
                           UrlLauncher* urlLauncher, ShellScreens screens, QWidget* parent)
    : QWidget(parent)
    , m_controller(&registeredController())
    , m_frames(&frames)
    , m_launcher(urlLauncher)
    , m_screens(std::move(screens))
{
    setObjectName(QStringLiteral("posMainShell"));
    m_body = new ShellBody(*m_controller);
    m_popup = new GlobalPopup(m_body, container, this);
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_popup);

    MainHomeController& controller = *m_controller;
    SidebarPanel* panel = m_body->sidebar();
    connect(&controller, &MainHomeController::selectedIndexChanged, this, [this](int index) {
        sidebar()->expanded()->setSelectedIndex(index);
        sidebar()->collapsed()->setSelectedIndex(index);
    });
    connect(&controller, &MainHomeController::sidebarCollapsedChanged, panel, &SidebarPanel::animateTo);

    ExpandedSidebar* expanded = panel->expanded();
    connect(expanded, &ExpandedSidebar::itemEntered, this, [this](int index) { setHoveredIndex(index); });
    connect(expanded, &ExpandedSidebar::itemLeft, this, [this](int index) {
        // A late exit of the previous item must not clear the item entered since.
        if (m_hoveredIndex == index)
            setHoveredIndex(-1);
    });
    connect(expanded, &ExpandedSidebar::itemTapped, this, &PosMainShell::onSelectItem);
    connect(expanded, &ExpandedSidebar::logoPressed, this, [this] { onSelectItem(0, MainHomeController::defaultTitle()); });
    connect(expanded, &ExpandedSidebar::socialLinkTapped, this, &PosMainShell::openSocialLink);
    CollapsedSidebar* collapsed = panel->collapsed();
    connect(collapsed, &CollapsedSidebar::itemTapped, this, &PosMainShell::onSelectItem);
    connect(collapsed, &CollapsedSidebar::logoPressed, this, [this] { onSelectItem(0, MainHomeController::defaultTitle()); });

    FolderHeader* folderHeader = m_body->header();
    connect(folderHeader, &FolderHeader::backRequested, this, &PosMainShell::onBack);
    connect(folderHeader, &FolderHeader::toggleRequested, &controller, &MainHomeController::toggleSidebar);

    // The nested navigator: known to the controller by its key, watched by the observer, and
    // opened on the selected section's screen under the dashboard's name.
    Navigator* nested = nestedNavigator();
    nested->setKey(controller.navigatorKey());
    installObserver();
    nested->push(screenForIndex(controller.selectedIndex()), navigation::RouteSettings{MainHomeController::defaultTitle(), {}});

    controller.setOnShellRefresh([self = QPointer<PosMainShell>(this)] {
        if (self)
            self->refresh();
    });

    // Label bubbles float in the window above everything, the cover included: they go when
    // the cover comes.
    connect(m_popup, &GlobalPopup::panelShownChanged, this, [this](bool shown) {
        if (!shown)
            return;
        for (SidebarLabelBubble* bubble : window()->findChildren<SidebarLabelBubble*>())
            bubble->hideBubble();
    });

    // The keyboard's way back.
    auto* back = new QShortcut(this);
    QList<QKeySequence> backKeys { QKeySequence(Qt::ALT | Qt::Key_Left) };
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Back)) {
        // Backspace belongs to the text fields.
        if (key != QKeySequence(Qt::Key_Backspace) && !backKeys.contains(key))
            backKeys.append(key);
    }
    back->setKeys(backKeys);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    // Where the header offers no "Back" (the dashboard's root) the keys still make a back
    // request, so that the page's own question (leave the program?) is reached from the keyboard.
    connect(back, &QShortcut::activated, this, [this] {
        if (header()->showsBack())
            onBack();
        else
            handleBackRequest();
    });

    qApp->installEventFilter(this);
}

PosMainShell::~PosMainShell()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

int PosMainShell::sidebarWidth(bool collapsed)
{
    return collapsed ? SidebarPanel::kCollapsedWidth : SidebarPanel::kExpandedWidth;
}

Navigator* PosMainShell::nestedNavigator() const
{
    return m_body->contentArea()->navigator();
}

SidebarPanel* PosMainShell::sidebar() const
{
    return m_body->sidebar();
}

FolderHeader* PosMainShell::header() const
{
    return m_body->header();
}

ContentArea* PosMainShell::contentArea() const
{
    return m_body->contentArea();
}

QWidget* PosMainShell::screenForIndex(int index) const
{
    const int section = (index >= 0 && index < kSidebarItemCount) ? index : 0;
    QWidget* page = m_screens ? m_screens(section) : nullptr;
    return page ? page : placeholderShellScreen(section);
}

void PosMainShell::onSelectItem(int index, const QString& label)
{
    if (!m_controller)
        return;
    m_controller->setSelectedIndex(index);
    m_controller->setCurrentTitle(label);
    m_controller->setShowBackButton(index != 0);
    if (Navigator* nested = nestedNavigator())
        nested->pushAndRemoveUntil(screenForIndex(index), &Navigator::removeAll, navigation::RouteSettings{label, {}});
}

void PosMainShell::onBack()
{
    Navigator* nested = nestedNavigator();
    if (nested && nested->canPop()) {
        // The page on top may keep the user (unsaved work); then nothing more happens.
        nested->maybePop();
        return;
    }
    onSelectItem(0, MainHomeController::defaultTitle());
}

void PosMainShell::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PosMainShell::handleKey(QKeyEvent* event)
{
    // A dialog keeps the keys for itself.
    if (OverlayDialog::topmost(this))
        return false;
    Navigator* nested = nestedNavigator();
    QWidget* page = nested ? nested->currentPage() : nullptr;
    if (event->matches(QKeySequence::Find))
        return ui::focusPageSearch(page);
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    if (ui::closeOpenSearch(page))
        return true;
    if (nested && nested->canPop()) {
        // The page on top may keep the user (unsaved work).
        nested->maybePop();
        return true;
    }
    return false;
}

void PosMainShell::handleBackRequest()
{
    Navigator* nested = nestedNavigator();
    if (nested && nested->canPop()) {
        nested->maybePop();
        return;
    }
    if (m_controller && m_controller->selectedIndex() != 0) {
        onSelectItem(0, MainHomeController::defaultTitle());
        return;
    }
    // At the dashboard's root page: the page itself may ask before the program is left.
    if (nested) {
        if (auto* guard = dynamic_cast<navigation::PopGuard*>(nested->currentPage()))
            guard->allowPop();
    }
}

bool PosMainShell::allowPop()
{
    handleBackRequest();
    return false;
}

void PosMainShell::setHoveredIndex(int index)
{
    m_hoveredIndex = index;
    sidebar()->expanded()->setHoveredIndex(index);
}

void PosMainShell::refresh()
{
    if (!m_controller)
        return;
    installObserver();
    header()->sync();
    sidebar()->expanded()->setSelectedIndex(m_controller->selectedIndex());
    sidebar()->collapsed()->setSelectedIndex(m_controller->selectedIndex());
    m_body->update();
}

void PosMainShell::installObserver()
{
    if (m_controller && m_frames)
        nestedNavigator()->setObservers({std::make_shared<navigation::PosNavObserver>(*m_controller, *m_frames)});
}

void PosMainShell::openSocialLink(const QUrl& url)
{
    if (m_launcher)
        m_launcher->launch(url); // opens outside the application; a refusal changes nothing here
}

bool PosMainShell::eventFilter(QObject* watched, QEvent* event)
{
    // With the focus nowhere (a press on a label), keys go to the window itself.
    if (event->type() == QEvent::KeyPress && watched == window() && watched != this && isVisible()
        && !QApplication::focusWidget() && handleKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::BackButton && (widget == this || isAncestorOf(widget))) {
            handleBackRequest();
            return true;
        }
        // A press into the content area collapses the expanded sidebar and still reaches the
        // page.
        ContentArea* content = contentArea();
        if (m_controller && !m_controller->isSidebarCollapsed() && (widget == content || content->isAncestorOf(widget)))
            m_controller->setSidebarCollapsed(true);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
