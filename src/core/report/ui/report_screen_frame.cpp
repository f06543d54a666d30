/*
 * Builds the common report screen and steers what it shows. Three inputs drive it: the period
 * filter, the business record and the search text. Each change ends in the subclass's showState(),
 * which reads the data and picks the loading, error or data page. None of them calls it before
 * start(), so the subclass can finish its constructor first. The right is checked again in
 * refreshGate(), which shows or hides the parts and starts or drops the period's watch, while
 * RefreshGuard spaces out the refreshes.
 */
#include "core/report/ui/report_screen_frame.h"

#include "core/crud/error_text.h"
#include "core/navigation/navigator.h"
#include "core/period/refresh_guard.h"
#include "core/period/ui/period_filter_row.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/message_label.h"
#include "core/ui/text_look.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

namespace wc = widget_colors;

// Positions in m_states. The constructor adds the pages in this order, and setDataPage keeps it.
enum StatePage { LoadingPage = 0, ErrorPage = 1, DataPage = 2 };

const QColor kTitle = ui::role::kAccent;

// The width is the whole frame's: 599 leaves 599 - 32 = 567 for the body, while 600 leaves 600 -
// 100 = 500.
int sideMargin(int width)
{
    return width < 600 ? 16 : 50;
}

// Equal stretches above and below hold child in the middle of the page. Without fullWidth, the
// alignment also keeps child at its own preferred width instead of stretching it.
QWidget* centred(QWidget* child, const QString& name, QWidget* parent, bool fullWidth = false)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = ui::column(page, {0, 40, 0, 40});
    column->addStretch(1);
    if (fullWidth)
        column->addWidget(child); // a wrapping text: as wide as the page, as tall as its lines need
    else
        column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace

// The PDF comes first and the sheet second, so in a spec that holds just this list setExportRun
// takes 0 for the PDF and 1 for the sheet. Neither has a run action yet, and until one is set a
// click on a filled list does nothing.
std::vector<ReportScreenSpec::ExportAction> ReportScreenSpec::listExports(const S& s, const QString& prefix,
                                                                          const QString& pdfTooltip,
                                                                          const QString& excelTooltip)
{
    return {exportButton(prefix + QStringLiteral("Pdf"), pdfTooltip, s.listIsEmpty()),
            exportButton(prefix + QStringLiteral("Excel"), excelTooltip, s.noDataAvailableForGeneratePdf(), Toast::Info,
                         report_glyphs::Glyph::Sheet)};
}

ReportScreenFrame::ReportScreenFrame(AppContext& context, ReportScreenSpec spec, QWidget* parent)
    : ContextScreen(context, parent)
    , m_clock(context.service<Clock>(QString::fromLatin1(channels::clock)))
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    // Without a clock service the system time sets the filter's starting point.
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    // A report without a period still gets a filter and a guard, from a default policy, so
    // periodKey() and isRefreshing() have something to ask. Only the row is left out.
    const PeriodFilterPolicy policy = m_spec.period.value_or(PeriodFilterPolicy{});
    m_filter = std::make_unique<PeriodFilter>(policy, now);
    m_guard = new RefreshGuard(policy.hold, m_clock, this);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("reportFrame"));
    m_bodyLayout = ui::column(body, 14);
    m_bodyLayout->addWidget(buildTopBar(body));

    if (m_spec.period) {
        m_periodRow = new PeriodFilterRow(*m_filter, periodLabels(S::of(this), m_spec.customLabel), m_clock,
                                          m_spec.periodRowHeight, body);
        connect(m_periodRow, &PeriodFilterRow::changed, this, &ReportScreenFrame::onPeriodChanged);
    }
    if (m_periodRow && m_spec.periodInTopBar)
        m_topBar->layout()->addWidget(m_periodRow);

    m_scroll = ui::scrollArea(body, QStringLiteral("reportScroll"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("reportContent"));
    content->setStyleSheet(QStringLiteral("#reportContent { background: transparent; }"));
    QVBoxLayout* contentLayout = ui::column(content, {0, 0, 4, 36}, 14);
    if (m_periodRow && !m_spec.periodInTopBar)
        contentLayout->addWidget(m_periodRow);
    // There are two denied cards: this one sits in the scrolled body for Gate::BodyOnly, and
    // m_deniedScreen below replaces the whole scroll area for Gate::WholeScreen. refreshGate()
    // shows at most one of them.
    m_denied = centred(new PermitDenyWidget(content), QStringLiteral("reportDenied"), content);
    contentLayout->addWidget(m_denied);
    m_gated = new QWidget(content);
    auto* gated = ui::column(m_gated, {0, 0, 0, 0}, 14);
    // With Search::None, m_search, m_clear and m_searchRow stay null, which is why the search
    // methods test them.
    if (m_spec.search != ReportScreenSpec::Search::None)
        gated->addWidget(buildSearch(m_gated));
    m_states = new QStackedWidget(m_gated);
    m_states->setObjectName(QStringLiteral("reportBody"));
    auto* progress = ui::endlessBar(m_states);
    progress->setFixedSize(160, 6);
    m_states->addWidget(centred(progress, QStringLiteral("reportLoading"), m_states));
    m_errorText = ui::messageLabel(QStringLiteral("reportErrorText"), m_states);
    m_errorText->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 15px;"));
    // Every failed read offers Retry, which reads again what the screen shows.
    auto* errorBox = new QWidget(m_states);
    auto* errorColumn = ui::column(errorBox, {0, 0, 0, 0}, 12);
    errorColumn->addWidget(m_errorText);
    m_retry = new QToolButton(errorBox);
    m_retry->setObjectName(QStringLiteral("reportErrorRetry"));
    m_retry->setText(S::of(this).retry());
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setStyleSheet(QStringLiteral("QToolButton { background: #C52127; color: white; border: none; "
                                          "border-radius: 6px; padding: 8px 20px; font-weight: 600; }"));
    connect(m_retry, &QToolButton::clicked, this, [this] { refreshPeriod(); });
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_states->addWidget(centred(errorBox, QStringLiteral("reportError"), m_states, true));
    // Holds the DataPage position until the subclass calls setDataPage, which expects a widget
    // there to replace.
    auto* placeholder = new QWidget(m_states);
    placeholder->setObjectName(QStringLiteral("reportData"));
    m_states->addWidget(placeholder);
    gated->addWidget(m_states);
    contentLayout->addWidget(m_gated);
    contentLayout->addStretch(1);
    m_scroll->setWidget(content);
    m_bodyLayout->addWidget(m_scroll, 1);

    m_deniedScreen = centred(new PermitDenyWidget(body), QStringLiteral("reportDeniedScreen"), body);
    m_bodyLayout->addWidget(m_deniedScreen, 1);

    auto* pull = new PullToRefresh(this, m_scroll);
    connect(pull, &PullToRefresh::pulled, this, [this] { refreshPeriod(); });

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
    // Sets the margins once now; later changes come through resizeEvent.
    updateMargins();

    // The gate is refreshed before showState() so that the subclass reads its data with the
    // current rights and, if the right has just come, with the period already watched again.
    // m_started matters here: showState() is pure virtual in this class and must not run while the
    // subclass is still being built.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto& value) {
        m_business = value.value();
        refreshGate();
        if (m_started)
            showState();
    });
    m_business = m_container.read(businessInfoProvider).value();
    // Set before the first refreshGate(), so a right held from the start doesn't count as one that
    // has just come. The first watch is made by bindPeriod.
    m_wasPermitted = permitted();
    refreshGate();
}

ReportScreenFrame::~ReportScreenFrame() = default;

QWidget* ReportScreenFrame::buildTopBar(QWidget* parent)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("reportTopBar"));
    bar->setStyleSheet(QStringLiteral("#reportTopBar { background: white; border-radius: 14px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 22));
    bar->setGraphicsEffect(shadow);
    auto* column = ui::column(bar, {18, 12, 12, 12}, 10);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(m_spec.title, bar);
    title->setObjectName(QStringLiteral("reportTitle"));
    title->setTextFormat(Qt::PlainText);
    ui::setTextLook(title, 20, 700, kTitle);
    row->addWidget(title);
    row->addStretch(1);
    // m_exportButtons[i] belongs to m_spec.exports[i]; setExportsAvailable and runExport rely on
    // that match, so the list must not be reordered or resized after this loop. The click captures
    // the index, not the action, so a run action set later by setExportRun is the one used.
    for (std::size_t i = 0; i < m_spec.exports.size(); ++i) {
        const ReportScreenSpec::ExportAction& action = m_spec.exports[i];
        auto* button = new QToolButton(bar);
        button->setObjectName(action.objectName);
        button->setToolTip(action.tooltip);
        button->setAccessibleName(action.tooltip);
        button->setIcon(report_glyphs::icon(action.icon, 20, kTitle));
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(38, 38);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid %1; border-radius: 8px; }"
                                             "QToolButton:hover { background: %2; }")
                                  .arg(wc::kBorder.name(), wc::kSurface.name()));
        // Hidden until setExportsAvailable decides, as no data has been read yet.
        button->hide();
        connect(button, &QToolButton::clicked, this, [this, i] { runExport(i); });
        row->addWidget(button);
        m_exportButtons.push_back(button);
    }
    column->addLayout(row);
    m_topBar = bar;
    return bar;
}

// The cast relies on buildTopBar giving the bar a vertical column as its layout.
void ReportScreenFrame::addToTopBar(QWidget* line)
{
    line->setParent(m_topBar);
    static_cast<QVBoxLayout*>(m_topBar->layout())->addWidget(line);
}

// Does nothing on a screen without a search box: the widget is neither placed nor given a parent
// here.
void ReportScreenFrame::addBesideSearch(QWidget* widget)
{
    if (!m_searchRow)
        return;
    m_searchRow->addSpacing(10);
    m_searchRow->addWidget(widget, 0, Qt::AlignVCenter);
}

QWidget* ReportScreenFrame::buildSearch(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("reportSearchRow"));
    m_searchRow = ui::row(line, {0, 0, 0, 0}, 0);
    auto* box = new QFrame(line);
    m_searchRow->addWidget(box, 1);
    box->setObjectName(QStringLiteral("reportSearchBox"));
    box->setFixedHeight(44);
    box->setStyleSheet(QStringLiteral("#reportSearchBox { background: white; border: 1px solid %1; border-radius: 10px; }"
                                      "#reportSearchBox QLineEdit { border: none; background: transparent;"
                                      " font-size: 14px; color: %2; }")
                           .arg(wc::kBorder.name(), wc::kInk.name()));
    auto* row = ui::row(box, {12, 0, 6, 0});
    auto* icon = new QLabel(box);
    icon->setPixmap(report_glyphs::pixmap(report_glyphs::Glyph::Search, 18, wc::kSlate));
    row->addWidget(icon);
    m_search = new QLineEdit(box);
    m_search->setObjectName(QStringLiteral("reportSearch"));
    m_search->setPlaceholderText(m_spec.searchHint.isEmpty() ? S::of(this).searchH() : m_spec.searchHint);
    row->addWidget(m_search, 1);
    m_clear = new QToolButton(box);
    m_clear->setObjectName(QStringLiteral("reportSearchClear"));
    m_clear->setIcon(report_glyphs::icon(report_glyphs::Glyph::Clear, 16, wc::kSlate));
    m_clear->setAutoRaise(true);
    m_clear->hide();
    row->addWidget(m_clear);
    connect(m_search, &QLineEdit::textChanged, this, &ReportScreenFrame::setSearchText);
    // Clearing the box emits textChanged, so the search text and the button's visibility follow
    // through setSearchText.
    connect(m_clear, &QToolButton::clicked, m_search, &QLineEdit::clear);
    return line;
}

// Keeps the box and m_searchText in step whether the user types or code calls this. A text that
// differs from the box is only put into the box; the signal then calls this again with equal text,
// and that second pass does the work, so showState() runs once. With TrimmedLowerCase, " Rice "
// stays as typed in the box and searchText() gives "rice".
void ReportScreenFrame::setSearchText(const QString& text)
{
    if (m_search && m_search->text() != text) {
        m_search->setText(text); // comes back here through textChanged
        return;
    }
    m_searchText = m_spec.search == ReportScreenSpec::Search::AsTyped ? text : text.trimmed().toLower();
    // Goes by the raw text: a box holding only spaces still offers the clear button, though the
    // trimmed search text is empty.
    if (m_clear)
        m_clear->setVisible(!text.isEmpty());
    if (m_started)
        showState();
}

bool ReportScreenFrame::hasRight(const QString& key) const
{
    return PermissionService(m_container).hasPermission(key);
}

bool ReportScreenFrame::permitted() const
{
    return !m_spec.right || hasRight(*m_spec.right);
}

// Points into m_business, which the business watch overwrites, so use the pointer at once and
// don't store it. Null while no record is loaded.
const BusinessInformationModel* ReportScreenFrame::business() const
{
    return m_business ? &*m_business : nullptr;
}

bool ReportScreenFrame::isRefreshing() const
{
    return m_guard->isRefreshing();
}

// False means that nothing ran: the right is missing, no refresh was bound, or the bound refresh
// itself reported false, as within the hold.
bool ReportScreenFrame::refreshPeriod()
{
    if (!permitted() || !m_refreshPeriod)
        return false;
    return m_refreshPeriod();
}

// Without the right nothing is asked for, but the filter keeps the new period, and refreshGate()
// watches that key once the right comes. A report bound only through setRefresh or bindList has no
// m_watchPeriod, so fresh is false and a requested refresh runs its own refresh function.
void ReportScreenFrame::onPeriodChanged(bool refresh)
{
    if (!permitted())
        return;
    // The new key is watched first: from now on only its answer reaches the screen. Its first
    // fetch counts as the refresh (the hold starts); an unchanged key is fetched again.
    const bool fresh = m_watchPeriod && m_watchPeriod();
    if (refresh) {
        // Only the start of the hold matters here: the watch above has already asked for the data,
        // and a refresh as well would fetch the same key twice.
        if (fresh)
            m_guard->tryStart();
        else
            refreshPeriod();
    }
    if (m_started)
        showState();
}

// Applies the right to the widgets and to the period's watch. When denied, WholeScreen swaps the
// scroll area for m_deniedScreen and hides a period row in the top bar, while BodyOnly keeps the
// row and shows m_denied in place of m_gated. The bar with the title stays in both cases.
void ReportScreenFrame::refreshGate()
{
    const bool allowed = permitted();
    const bool whole = m_spec.gate == ReportScreenSpec::Gate::WholeScreen;
    m_deniedScreen->setVisible(!allowed && whole);
    m_scroll->setVisible(allowed || !whole);
    if (m_periodRow && m_spec.periodInTopBar)
        m_periodRow->setVisible(allowed || !whole);
    m_denied->setVisible(!allowed && !whole);
    m_gated->setVisible(allowed);
    if (allowed && !m_wasPermitted && m_watchPeriod)
        m_watchPeriod(); // the right came: ask for the period now
    // Dropping the handle stops answers from reaching a screen without the right. It also makes
    // m_watchPeriod watch again later even if the key is unchanged, since it skips a known key
    // only while a watch is held.
    if (!allowed)
        m_periodWatch = {};
    m_wasPermitted = allowed;
    // The way back is not here: when the right returns, the buttons wait for the next
    // setExportsAvailable(true, ...).
    if (!allowed)
        setExportsAvailable(false, m_listEmpty);
}

// Inserting first moves the old page from position 2 to 3, and removing it leaves the new one at
// DataPage. removeWidget only takes a widget out of the stack, so the old page is deleted
// separately.
void ReportScreenFrame::setDataPage(QWidget* page)
{
    QWidget* old = m_states->widget(DataPage);
    m_states->insertWidget(DataPage, page);
    m_states->removeWidget(old);
    old->deleteLater();
}

void ReportScreenFrame::showLoading()
{
    m_states->setCurrentIndex(LoadingPage);
}

void ReportScreenFrame::showError(const QString& text)
{
    m_errorText->setText(text);
    m_retry->setVisible(bool(m_refreshPeriod)); // a screen with nothing to read again has none
    m_states->setCurrentIndex(ErrorPage);
}

// A raised error takes precedence; message is used only when there is no exception to read.
void ReportScreenFrame::showFailure(const QString& message, const std::exception_ptr& error)
{
    showError(error ? crud::errorText(error) : message);
}

void ReportScreenFrame::showData()
{
    m_states->setCurrentIndex(DataPage);
}

// Visibility is decided per button: the data must be available, the screen's right held and the
// button's own right, if it has one, held too. With exportsWhenDenied and no screen right, every
// button shows regardless of its own right, because a click then only runs the screen's refusal.
void ReportScreenFrame::setExportsAvailable(bool available, bool empty)
{
    m_exportsAvailable = available && permitted();
    m_listEmpty = empty;
    const bool refusing = m_spec.exportsWhenDenied && !permitted();
    for (std::size_t i = 0; i < m_exportButtons.size(); ++i) {
        const auto& right = m_spec.exports[i].right;
        m_exportButtons[i]->setVisible(refusing || (m_exportsAvailable && (!right || hasRight(*right))));
    }
}

// The order of the checks matters. Refusal comes first, since without the right m_exportsAvailable
// is false and the next check would swallow the click. The empty list comes last before running,
// and an action without an empty text runs even then.
void ReportScreenFrame::runExport(std::size_t index)
{
    const ReportScreenSpec::ExportAction& action = m_spec.exports[index];
    if (m_spec.exportsWhenDenied && !permitted()) {
        if (action.run)
            action.run(); // the screen's own refusal
        return;
    }
    if (!m_exportsAvailable)
        return;
    if (m_listEmpty && !action.emptyText.isEmpty()) {
        // Without an overlay the click on an empty list ends silently; the action still doesn't
        // run.
        if (m_context.overlay) {
            if (action.emptyKind == ReportScreenSpec::Toast::Error)
                m_context.overlay->showError(action.emptyText);
            else
                m_context.overlay->showInfo(action.emptyText);
        }
        return;
    }
    if (action.run)
        action.run();
}

// An index outside the spec's exports throws std::out_of_range.
void ReportScreenFrame::setExportRun(std::size_t index, std::function<void()> run)
{
    m_spec.exports.at(index).run = std::move(run);
}

// Services and business are looked up at each click rather than now, so this can be called before
// either is at hand.
void ReportScreenFrame::setDocumentExport(std::size_t index,
                                          std::function<void(const DocumentServices&, const ReportBusiness&)> run)
{
    setExportRun(index, [this, run = std::move(run)] { runWithDocuments(run); });
}

void ReportScreenFrame::runPermittedExport(
    const QString& deniedText, const std::function<void(const DocumentServices&, const ReportBusiness&)>& run)
{
    if (!permitted()) {
        ui::TolvaneCustomSnackBar::show(this, false, deniedText);
        return;
    }
    runWithDocuments(run);
}

// Returns without a message when the services or the business record are missing.
void ReportScreenFrame::runWithDocuments(
    const std::function<void(const DocumentServices&, const ReportBusiness&)>& run)
{
    const std::optional<DocumentServices> services = m_context.documentServices();
    if (services && business())
        run(*services, reportBusiness(*business()));
}

// Call it at the end of the subclass's constructor, once everything its showState() uses exists.
// From then on changes call showState() too.
void ReportScreenFrame::start()
{
    m_started = true;
    showState();
}

// True lets the navigator pop as usual, which is also the answer when backToHome has no home
// function or no navigator is found. False refuses the pop, and Home is put up from the event loop
// instead.
bool ReportScreenFrame::allowPop()
{
    auto* navigator = navigation::Navigator::of(this);
    if (!m_spec.backToHome || !m_spec.home || !navigator)
        return true;
    QPointer<navigation::Navigator> target(navigator);
    // Copied so that the delayed call doesn't read this frame's spec, as the frame may be gone by
    // then. The QPointer covers the navigator in the same way.
    auto home = m_spec.home;
    // Once the back request is answered: Home alone on the stack.
    QTimer::singleShot(0, navigator, [target, home] {
        if (target)
            [[maybe_unused]] auto shown = target->replaceAll(home(target));
    });
    return false;
}

void ReportScreenFrame::updateMargins()
{
    const int margin = sideMargin(width());
    m_bodyLayout->setContentsMargins(margin, 12, margin, 0);
}

void ReportScreenFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMargins();
}

} // namespace orvella
