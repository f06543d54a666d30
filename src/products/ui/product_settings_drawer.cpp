/*
 * Shows the product setting switches in a panel at the right edge of a page and saves them. A
 * watch on fetchSettingProvider and a direct call at construction both lead to settingsChanged(),
 * which picks the loading, error or switches page of one stack. The first successful read copies
 * the stored modules and sets the buttons; from then on the toggles write into m_switches and
 * later provider changes are ignored. save() hands the switches and the copied modules to
 * saveProductSettings(). openProductSettingsDrawer() puts the drawer on a cover widget that places
 * it, follows the page's size and takes the drawer with it when deleted.
 */
#include "products/ui/product_settings_drawer.h"

#include "core/crud/error_text.h"
#include "core/l10n/s.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/widgets/retry_panel.h"
#include "core/widgets/toggle_switch.h"
#include "core/widgets/widget_colors.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_settings_save.h"
#include "products/ui/add_product_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

// The small switch of a settings row, its knob inside the track.
constexpr ui::SwitchLook kSettingSwitch { .size = { 38, 22 },
    .on = ui::role::kAccent,
    .off = ui::role::kBorderStrong,
    .trackInset = { 1, 3, 1, 3 },
    .knob = ui::SwitchLook::Knob::Inset,
    .knobInset = { 2, 0 },
    .focusRing = true,
    .fixedSize = false };

// The values are used as indexes into m_stack, so their order must match the order in which the
// constructor adds the pages.
enum DrawerPage { LoadingPage, ErrorPage, SwitchesPage };

} // namespace

ProductSettingsDrawer::ProductSettingsDrawer(
    state::ProviderContainer& container, std::function<void()> onSettingsSaved, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_onSettingsSaved(std::move(onSettingsSaved))
    , m_switches(settings::ProductSettingSwitches::fromModules(nullptr))
{
    setObjectName(QStringLiteral("productSettingsDrawer"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#productSettingsDrawer { background: white; }"));
    const S& s = S::of(this);
    auto* column = ui::column(this, {18, 14, 18, 18}, 8);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(s.productSetting(), this);
    title->setObjectName(QStringLiteral("settingsDrawerTitle"));
    title->setFont(widget_colors::font(17, 700));
    auto* close = ap::iconButton(ap::Icon::Close, ui::role::kInk, QString(), this);
    close->setObjectName(QStringLiteral("settingsDrawerClose"));
    connect(close, &QPushButton::clicked, this, &ProductSettingsDrawer::closeRequested);
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(ui::divider(this));

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(ui::loadingPage(QStringLiteral("settingsDrawerLoading"), m_stack, QSize(140, 6)));
    m_error = new RetryPanel(RetryPanel::Style::Page, QStringLiteral("settingsDrawerError"), m_stack);
    m_error->setTitle(QStringLiteral("The product settings could not be read."));
    // The retry shows nothing by itself: the outcome of the refresh comes back through the watch
    // to settingsChanged().
    connect(m_error, &RetryPanel::retryRequested, this, [this] { m_container.refresh(fetchSettingProvider); });
    m_stack->addWidget(m_error);

    auto* page = new QWidget(m_stack);
    auto* pageColumn = ui::column(page, {0, 0, 0, 0}, 8);
    auto* rows = new QWidget;
    auto* rowColumn = ui::column(rows, {0, 0, 4, 0}, 0);
    const auto& table = settings::productSettingSwitches();
    // One index ties everything together: table entry i, label i, m_buttons[i] and switch i of
    // m_switches are the same setting. Skipping or reordering rows here would make a toggle change
    // another setting.
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto* row = new QWidget(rows);
        auto* line = ui::row(row, {0, 5, 0, 5});
        auto* label = new QLabel(settings::productSettingLabel(s, i), row);
        label->setObjectName(QStringLiteral("settingLabel"));
        auto* toggle = new ui::ToggleSwitch(kSettingSwitch, row);
        toggle->setObjectName(QStringLiteral("settingSwitch-") + QString::fromLatin1(table[i].rowKey));
        toggle->setChecked(m_switches.isOn(i));
        toggle->setAccessibleName(label->text());
        connect(toggle, &QAbstractButton::toggled, this, [this, i](bool on) { m_switches.setOn(i, on); });
        line->addWidget(label, 1);
        line->addWidget(toggle);
        rowColumn->addWidget(row);
        m_buttons.append(toggle);
    }
    rowColumn->addStretch(1);
    pageColumn->addWidget(ap::transparentScroll(rows, page), 1);
    pageColumn->addWidget(ui::divider(page));
    pageColumn->addSpacing(16);
    m_save = ap::primaryButton(s.saveSetting(), {}, page);
    m_save->setObjectName(QStringLiteral("saveSettingsButton"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    pageColumn->addWidget(m_save);
    m_stack->addWidget(page);
    column->addWidget(m_stack, 1);

    m_settingsWatch = m_container.watch(fetchSettingProvider, this, [this](const auto&) { settingsChanged(); });
    // Shows the state the provider already has, without waiting for the next change to be
    // reported.
    settingsChanged();
}

ProductSettingsDrawer::~ProductSettingsDrawer() = default;

// Data is tested before the error, so a value that carries both still shows the switches. With
// neither, the loading page shows, which also covers a retry that has no result yet.
void ProductSettingsDrawer::settingsChanged()
{
    // Once read, the switches are the user's: a later read (after a save) does not move them.
    if (m_modulesRead)
        return;
    const auto value = m_container.read(fetchSettingProvider);
    if (value.hasData()) {
        showSwitches(value.value()->modules());
    } else if (value.hasError()) {
        m_error->setText(crud::listFailureText(value.exception(), value.errorMessage()));
        m_stack->setCurrentIndex(ErrorPage);
    } else {
        m_stack->setCurrentIndex(LoadingPage);
    }
}

// A null modules pointer still counts as read: the switches then get the same starting values as
// in the constructor, and save() passes null on.
void ProductSettingsDrawer::showSwitches(const settings::Modules* modules)
{
    m_modulesRead = true;
    // Copied because the pointer leads into the value read from the provider, while save() needs
    // the modules at some later time.
    m_modules = modules ? std::optional<settings::Modules>(*modules) : std::nullopt;
    m_switches = settings::ProductSettingSwitches::fromModules(modules);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        // Keeps toggled from firing, so that setting a button from m_switches does not write back
        // into m_switches.
        const QSignalBlocker quiet(m_buttons.at(i));
        m_buttons.at(i)->setChecked(m_switches.isOn(std::size_t(i)));
    }
    m_stack->setCurrentIndex(SwitchesPage);
}

QCoro::Task<void> ProductSettingsDrawer::save()
{
    // Nothing is sent before the stored settings are known: the defaults would replace them.
    if (!m_modulesRead)
        co_return;
    // The drawer can be closed and deleted while the save is awaited, so self must be tested after
    // co_await before a member is touched.
    QPointer<ProductSettingsDrawer> self(this);
    // This copy lives in the coroutine's frame, so the pointer given to the save stays valid even
    // if the drawer and its m_modules are gone before the save ends.
    const std::optional<settings::Modules> fetched = m_modules;
    auto saving = settings::saveProductSettings(m_container, m_switches, fetched ? &*fetched : nullptr);
    const settings::SettingsSaveResult result = co_await saving;
    if (!self || result != settings::SettingsSaveResult::Saved)
        co_return;
    if (m_onSettingsSaved) {
        // Runs a copy, because the callback may delete the drawer and with it the
        // m_onSettingsSaved that would otherwise be executing.
        const auto onSaved = m_onSettingsSaved;
        onSaved();
    }
}

namespace {

// The cover the drawer lies on: dims the page and closes the drawer on a tap beside it.
class DrawerHost final : public QWidget {
public:
    explicit DrawerHost(QWidget* page)
        : QWidget(page)
    {
        setObjectName(QStringLiteral("settingsDrawerHost"));
        setFocusPolicy(Qt::StrongFocus);
        // A child widget is not resized with its parent unless a layout does it, so the host
        // watches the page for resize events.
        page->installEventFilter(this);
        setGeometry(page->rect());
    }

    // Reparenting makes the host the drawer's owner, so deleting the host deletes the drawer too.
    void setDrawer(ProductSettingsDrawer* drawer)
    {
        m_drawer = drawer;
        drawer->setParent(this);
        place();
    }

    // Deletion waits for the event loop, which lets the click or key handler that asked for it
    // finish first. A second call before that has no further effect.
    void closeDrawer() { deleteLater(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Alpha 100 of 255 is black at about 39 percent, so the page stays visible underneath.
        painter.fillRect(rect(), QColor(0, 0, 0, 100));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press that the drawer does not accept travels up to the host as well, so the position
        // has to be checked. The drawer's geometry and the event's position are both in host
        // coordinates.
        if (m_drawer && !m_drawer->geometry().contains(event->position().toPoint()))
            closeDrawer();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape also arrives here from a focused child that leaves the key unhandled. Other keys
        // go to the base class, which passes them on to the parent.
        if (event->key() == Qt::Key_Escape)
            closeDrawer();
        else
            QWidget::keyPressEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            // Comes after setGeometry() because place() computes from the host's new width and
            // height.
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void place()
    {
        if (!m_drawer)
            return;
        // On a page 1200 wide the drawer takes x 840 to the right edge; on one 300 wide it covers
        // the full width from x 0.
        const int w = qMin(360, width());
        m_drawer->setGeometry(width() - w, 0, w, height());
    }

    QPointer<ProductSettingsDrawer> m_drawer;
};

} // namespace

QWidget* openProductSettingsDrawer(
    QWidget* page, state::ProviderContainer& container, std::function<void()> onSettingsSaved)
{
    auto* host = new DrawerHost(page);
    QPointer<DrawerHost> guard(host);
    // The caller's function runs before the cover is closed, and it may be empty. The guard turns
    // null if the page has already deleted the host.
    auto* drawer = new ProductSettingsDrawer(container, [guard, onSettingsSaved] {
        if (onSettingsSaved)
            onSettingsSaved();
        if (guard)
            guard->closeDrawer();
    });
    QObject::connect(drawer, &ProductSettingsDrawer::closeRequested, host, [guard] {
        if (guard)
            guard->closeDrawer();
    });
    // Done before show(), so the drawer appears together with the host; a child given to a visible
    // parent would need its own show().
    host->setDrawer(drawer);
    host->show();
    host->raise();
    // Without the focus, Escape would go to whichever page widget had it before.
    host->setFocus();
    return host;
}

} // namespace orvella::products
