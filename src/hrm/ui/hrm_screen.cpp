/*
 * Builds the HR menu as a scrolling column of buttons and makes the pages it leads to. The entries
 * come from hrmMenu, which is given a check of the user's rights; a plain entry becomes one
 * button, and an entry with children becomes a toggle above a hidden holder of smaller buttons. A
 * click pushes a list or report page made by the functions at the end. Every button also passes
 * its key presses through the screen's event filter, which adds Return, Enter and the arrows.
 */
#include "hrm/ui/hrm_screen.h"

#include "core/navigation/push_page.h"
#include "core/session/permission_service.h"
#include "core/ui/layout_kit.h"
#include "hrm/logic/hrm_menu.h"
#include "hrm/ui/hrm_form_page.h"
#include "hrm/ui/hrm_list_page.h"
#include "hrm/ui/hrm_screens.h"
#include "core/l10n/s.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::hrm {

namespace {

QString key(const QString& name)
{
    return S::byKey(name);
}

QPushButton* entryButton(const QString& title, const QString& name, bool sub, QWidget* parent)
{
    auto* button = new QPushButton(sub ? QStringLiteral("      ") + title : title, parent);
    // Callers build the name from the untranslated key, so it stays the same in every language
    // while the title changes.
    button->setObjectName(name);
    button->setMinimumHeight(sub ? 40 : 56);
    button->setCursor(Qt::PointingHandCursor);
    // The border is 2 pixels wide in every state and only changes colour, so the text does not
    // shift when focus or the pointer arrives.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding: 0 16px; background: white; border-radius: 6px; "
        "font-size: %1px; color: #1F2937; border: 2px solid white; } QPushButton:hover { background: #FDF2F2; "
        "border-color: #FDF2F2; } QPushButton:focus { border-color: #C52127; }")
                              .arg(sub ? 14 : 16));
    return button;
}

} // namespace

HrmScreen::HrmScreen(state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    setObjectName(QStringLiteral("hrmScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute. The selector
    // names the screen, so its children do not inherit the ground.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hrmScreen { background: #F5F6FA; }"));
    auto* outer = ui::column(this, {0, 0, 0, 0}, 0);
    auto* title = new QLabel(key(QStringLiteral("hrm")), this);
    title->setObjectName(QStringLiteral("hrmScreenTitle"));
    title->setFixedHeight(72);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: white; font-size: 20px; font-weight: 700; color: "
                                        "#1F2937; border-bottom: 1px solid #E5E7EB;"));
    outer->addWidget(title);
    auto* scroll = ui::scrollArea(this);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("hrmMenuBody"));
    // The body paints its whole ground: the entries' rounded corners are drawn over it afresh
    // on every repaint, never blended again over what a scroll left behind.
    body->setAttribute(Qt::WA_StyledBackground);
    body->setAutoFillBackground(true);
    body->setStyleSheet(QStringLiteral("#hrmMenuBody { background: #F5F6FA; }"));
    auto* column = ui::column(body, {24, 16, 24, 16}, 10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // Rights are read once, while the menu is built; a later change shows only in a new screen.
    // The check refers to this local object, so it is good for this call only.
    const PermissionService rights(m_container);
    const QList<MenuEntry> menu
        = hrmMenu([&rights](const QString& right) { return rights.hasPermission(right); });
    state::ProviderContainer* scope = &m_container;
    // Copied into each button's connection and run long after the constructor, so it captures the
    // screen and a pointer to the container, no local objects. The container must outlive the
    // screen. An entry with neither module nor report does nothing.
    auto open = [this, scope](const MenuEntry& entry) {
        if (entry.module)
            navigation::pushPage(this, makeHrmList(*scope, *entry.module));
        else if (entry.report)
            navigation::pushPage(this, makeHrmReport(*scope, *entry.report));
    };
    for (const MenuEntry& entry : menu) {
        if (entry.children.isEmpty()) {
            auto* button = entryButton(key(entry.title) + QStringLiteral("  \u203A"),
                QStringLiteral("hrmEntry_") + entry.title, false, body);
            // The entry is captured by value because the menu list is gone when the constructor
            // ends.
            connect(button, &QPushButton::clicked, this, [open, entry] { open(entry); });
            button->installEventFilter(this);
            column->addWidget(button);
            continue;
        }
        auto* group = entryButton(key(entry.title) + QStringLiteral("  \u25BE"),
            QStringLiteral("hrmGroup_") + entry.title, false, body);
        group->setCheckable(true);
        group->installEventFilter(this);
        column->addWidget(group);
        auto* holder = new QWidget(body);
        holder->setObjectName(QStringLiteral("hrmGroupItems_") + entry.title);
        auto* items = ui::column(holder, {0, 0, 0, 0}, 4);
        for (const MenuEntry& child : entry.children) {
            auto* button = entryButton(key(child.title),
                QStringLiteral("hrmEntry_") + entry.title + u'_' + child.title, true, holder);
            connect(button, &QPushButton::clicked, this, [open, child] { open(child); });
            button->installEventFilter(this);
            items->addWidget(button);
        }
        // Hidden to match the unchecked toggle; from here on the two change together. Buttons in a
        // closed holder cannot take focus, so Tab and the arrows pass over them.
        holder->setVisible(false);
        connect(group, &QPushButton::toggled, holder, &QWidget::setVisible);
        column->addWidget(holder);
    }
    column->addStretch(1);
}

bool HrmScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* entry = qobject_cast<QPushButton*>(watched);
    if (!entry || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier, so that one is ignored. Combinations
    // such as Ctrl+Return are left to Qt.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The same path as a mouse click: it opens an entry's page or toggles a group. Space is
        // not handled here, as a button already reacts to it.
        entry->click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Down moves forward and Up back in the focus order, which follows the order the buttons
        // were created in. Returning true keeps the scroll area from scrolling on the same key.
        focusNextPrevChild(key->key() == Qt::Key_Down);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QWidget* makeHrmScreen(state::ProviderContainer& container)
{
    // Made without a parent, so whoever receives the page has to place it or delete it.
    return new HrmScreen(container);
}

QWidget* makeHrmList(state::ProviderContainer& container, ModuleId module)
{
    // The list page receives a function that makes its form, with the record, if there is one,
    // moved into it. The reports below are made without one.
    return new HrmListPage(container, module,
        [](state::ProviderContainer& scope, ModuleId id, std::optional<HrmRecord> record) -> QWidget* {
            return new HrmFormPage(scope, id, std::move(record));
        });
}

QWidget* makeHrmReport(state::ProviderContainer& container, HrmReport report)
{
    return new HrmListPage(container, report);
}

QWidget* makeAttendanceReports(state::ProviderContainer& container)
{
    return makeHrmReport(container, HrmReport::Attendance);
}

QWidget* makePayrollReports(state::ProviderContainer& container)
{
    return makeHrmReport(container, HrmReport::Payroll);
}

QWidget* makeLeaveReports(state::ProviderContainer& container)
{
    return makeHrmReport(container, HrmReport::Leave);
}

} // namespace orvella::hrm
