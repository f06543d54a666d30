/*
 * Shows the tax list page with its single taxes and tax groups, and starts adding, editing and
 * deleting them. Two nested stacks choose what is visible: the outer one follows the business
 * info, the inner one the tax list and the read permission. Changes in either provider lead to
 * showState, which picks the pages and lets showTables fill both tables through the current search
 * query. Edits open forms on the navigator; a successful delete refreshes the tax provider, so the
 * tables change through the same path as any other load.
 */
#include "tax/ui/tax_report.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "tax/logic/tax_lists.h"
#include "tax/logic/tax_providers.h"
#include "tax/logic/tax_repo.h"
#include "tax/ui/add_group_tax.h"
#include "tax/ui/create_single_tax.h"
#include "tax/ui/tax_icons.h"
#include "tax/ui/tax_style.h"
#include "tax/ui/tax_table.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::tax {

namespace {

constexpr char kDeleteDenied[] = "You do not have permission to delete tax.";

QPushButton* addButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(taxIcon(TaxIcon::Add, Qt::white), text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                       " padding: 7px 14px; font-weight: 600; }")
            .arg(ui::role::kPrimary.name()));
    return button;
}

// Prefers the text made from the exception; the state's own message serves when no exception was
// stored.
QString describe(const std::exception_ptr& error, const QString& fallback)
{
    return error ? crud::errorText(error) : fallback;
}

} // namespace

TaxReport::TaxReport(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
{
    setObjectName(QStringLiteral("taxReport"));
    m_layout = new QVBoxLayout(this);
    m_outer = new QStackedWidget(this);
    m_layout->addWidget(m_outer);

    // The order in which pages are added fixes the indexes showState uses. In the outer stack 0 is
    // the waiting page and 1 the error page, both added here, and 2 is the page with the title
    // bar.
    m_businessError = tax_style::addReadPages(m_outer, QStringLiteral("businessError"), QStringLiteral("businessRetry"),
                                              this, [this] { m_container.refresh(businessInfoProvider); });

    auto* page = new QWidget(m_outer);
    auto* pageLayout = ui::column(page, {0, 0, 0, 0});
    pageLayout->addWidget(buildTitleBar());
    // Must exist before buildContent runs, which makes its scroll area a child of this stack.
    m_body = new QStackedWidget(page);
    // A failed list stays failed in its cache: Retry fetches it again.
    m_taxError = tax_style::addReadPages(m_body, QStringLiteral("taxListError"), QStringLiteral("taxListRetry"), this,
                                         [this] { m_container.refresh(taxProvider); });
    // Index 2 of the inner stack, after the two read pages; the denial page that follows is index
    // 3. Inserting a page before them would make showState show the wrong one.
    m_body->addWidget(buildContent());
    m_body->addWidget(new PermitDenyWidget(m_body));
    pageLayout->addWidget(m_body, 1);
    m_outer->addWidget(page);

    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, &TaxReport::refreshData);

    // Both watches run the same full evaluation, because what the tax list may show depends on the
    // business info as well.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    m_taxWatch = m_container.watch(taxProvider, this, [this](const auto&) { showState(); });
    showState();
    // The tables make their headings and badges anew when they fill.
    connect(&S::changes(), &LocaleChangeNotifier::changed, this, [this] {
        // True only while the tables' page is the current one in both stacks, even if the report
        // itself is covered by another page. Otherwise nothing is filled now, as showState fills
        // the tables when it switches to them.
        if (m_singleTable->isVisibleTo(this))
            showTables();
    });
}

TaxReport::~TaxReport() = default;

QWidget* TaxReport::buildTitleBar()
{
    const S& s = S::of(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("taxTitleBar"));
    auto* row = ui::row(bar, {0, 8, 0, 8});
    auto* icon = new QLabel(bar);
    icon->setPixmap(taxIconPixmap(TaxIcon::Percent, ui::role::kPrimary, 24));
    auto* title = new QLabel(s.taxRates(), bar);
    title->setObjectName(QStringLiteral("taxTitle"));
    ui::setTextLook(title, 20, 700, ui::role::kInk);
    auto* addTax = addButton(s.addTax(), QStringLiteral("addTaxButton"), bar);
    auto* addGroup = addButton(s.addTaxGroup(), QStringLiteral("addTaxGroupButton"), bar);
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(addTax);
    row->addWidget(addGroup);
    l10n::bindText(title, &S::taxRates);
    l10n::bindText(addTax, &S::addTax);
    l10n::bindText(addGroup, &S::addTaxGroup);
    connect(addTax, &QPushButton::clicked, this, [this] { openSingleForm(std::nullopt); });
    connect(addGroup, &QPushButton::clicked, this, [this] { openGroupForm(std::nullopt); });
    return bar;
}

QWidget* TaxReport::buildContent()
{
    auto* scroll = ui::scrollArea(m_body, QStringLiteral("taxContent"));
    // The shell's page shows through around the tables.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The viewport would otherwise paint its own background over the page behind it.
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    auto* column = ui::column(content, {0, 0, 0, 16}, 12);

    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("searchField"));
    l10n::bindPlaceholder(m_search, &S::search);
    m_search->addAction(taxIcon(TaxIcon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 10px;"
                       " padding: 8px; }")
            .arg(ui::role::kBorder.name()));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The normalized query is kept in a member, so a list that arrives later is filtered by
        // what is already in the search field.
        m_query = normalizedTaxQuery(text);
        showTables();
    });
    auto* refresh = new QToolButton(content);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setIcon(taxIcon(TaxIcon::Refresh, ui::role::kPrimary));
    refresh->setIconSize(QSize(20, 20));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, &TaxReport::refreshData);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(refresh);
    column->addLayout(searchRow);

    m_singleTable = new TaxTable(TaxTable::Kind::Single, content);
    m_singleTable->setObjectName(QStringLiteral("singleTaxTable"));
    m_groupTable = new TaxTable(TaxTable::Kind::Group, content);
    m_groupTable->setObjectName(QStringLiteral("groupTaxTable"));
    column->addWidget(buildSectionHeader(false));
    column->addWidget(m_singleTable);
    column->addSpacing(8);
    column->addWidget(buildSectionHeader(true));
    column->addWidget(m_groupTable);
    column->addStretch();

    // The tables only report what was clicked; opening forms and deleting happen here. Single
    // taxes and groups have different forms but share one way of deleting.
    connect(m_singleTable, &TaxTable::editRequested, this, [this](const VatModel& tax) { openSingleForm(tax); });
    connect(m_groupTable, &TaxTable::editRequested, this, [this](const VatModel& tax) { openGroupForm(tax); });
    connect(m_singleTable, &TaxTable::deleteRequested, this, [this](const VatModel& tax) { deleteRecord(tax); });
    connect(m_groupTable, &TaxTable::deleteRequested, this, [this](const VatModel& tax) { deleteRecord(tax); });
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on
    return scroll;
}

// Builds the heading above one table, with `groups` choosing its texts, icon, names and action. It
// also stores the count badge in the matching member, so it must run once for each kind before
// showTables writes the counts. The badge reads 0 until then.
QWidget* TaxReport::buildSectionHeader(bool groups)
{
    const S& s = S::of(this);
    auto* header = new QWidget(this);
    auto* row = ui::row(header, {0, 0, 0, 0});
    auto* icon = new QLabel(header);
    icon->setPixmap(taxIconPixmap(groups ? TaxIcon::Group : TaxIcon::Percent, ui::role::kPrimary, 22));
    // Made without a parent; the addLayout calls below hand both layouts to the header's row.
    auto* texts = ui::column(nullptr, 0);
    auto* titleRow = ui::row(nullptr, 8);
    auto* title = new QLabel(groups ? s.taxGroup() : s.taxRates(), header);
    ui::setTextLook(title, 16, 700, ui::role::kInk);
    auto* count = tax_style::badge(QStringLiteral("0"), ui::role::kPrimary, header);
    count->setObjectName(groups ? QStringLiteral("groupTaxCount") : QStringLiteral("singleTaxCount"));
    (groups ? m_groupCount : m_singleCount) = count;
    titleRow->addWidget(title);
    titleRow->addWidget(count);
    titleRow->addStretch();
    auto* subtitle = new QLabel(groups ? s.combinationOfTheMultipleTaxes() : s.taxRatesMangeYourTaxRates(), header);
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
    texts->addLayout(titleRow);
    texts->addWidget(subtitle);
    auto* add = addButton(groups ? s.addTaxGroup() : s.addTax(),
                          groups ? QStringLiteral("sectionAddGroupButton") : QStringLiteral("sectionAddTaxButton"), header);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(add);
    l10n::bindText(title, groups ? &S::taxGroup : &S::taxRates);
    l10n::bindText(subtitle, groups ? &S::combinationOfTheMultipleTaxes : &S::taxRatesMangeYourTaxRates);
    l10n::bindText(add, groups ? &S::addTaxGroup : &S::addTax);
    connect(add, &QPushButton::clicked, this, [this, groups] {
        if (groups)
            openGroupForm(std::nullopt);
        else
            openSingleForm(std::nullopt);
    });
    return header;
}

// Asks the permission service on each call and keeps no answer, so a change in the user's rights
// counts from the next check on.
bool TaxReport::can(const char* key) const
{
    return PermissionService(m_container).hasPermission(QString::fromLatin1(key));
}

// Goes from the outer condition to the inner one and stops at the first that blocks: business
// error, business not loaded, tax error, taxes not loaded, no right to read. Only when all are
// passed are the tables shown and filled.
void TaxReport::showState()
{
    const auto business = m_container.read(businessInfoProvider);
    if (business.hasError()) {
        m_businessError->setText(describe(business.exception(), business.errorMessage()));
        m_outer->setCurrentIndex(1);
        return;
    }
    if (!business.hasData()) {
        m_outer->setCurrentIndex(0);
        return;
    }
    m_outer->setCurrentIndex(2);

    const auto taxes = m_container.read(taxProvider);
    // The error is tested before the value, so a state that carries both shows the error page and
    // not the older list.
    if (taxes.hasError()) {
        m_taxError->setText(describe(taxes.exception(), taxes.errorMessage()));
        m_body->setCurrentIndex(1);
    } else if (!taxes.hasValue()) {
        m_body->setCurrentIndex(0);
    } else if (!can("vats.read")) {
        // The right to read is checked only once a list is there, so a user without it sees the
        // waiting or error page first.
        m_body->setCurrentIndex(3);
    } else {
        m_body->setCurrentIndex(2);
        showTables();
    }
}

// Reads the list anew instead of keeping a copy, so it serves typing, language changes and new
// data alike. Without a value both tables become empty. The badges count the lists made for the
// current query, so a search that leaves 2 of 7 single taxes shows 2.
void TaxReport::showTables()
{
    const auto taxes = m_container.read(taxProvider);
    const TaxLists lists = splitTaxes(taxes.value().value_or(QList<VatModel>()), m_query);
    m_singleTable->setRecords(lists.single);
    m_groupTable->setRecords(lists.groups);
    m_singleCount->setText(QString::number(lists.single.size()));
    m_groupCount->setText(QString::number(lists.groups.size()));
}

// Drops repeated requests from the button and the shortcut for a fixed time. The guard ends by the
// clock, not when the list has arrived. Retry on the error page and the refresh after a delete go
// straight to the container and are not held back.
void TaxReport::refreshData()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_container.refresh(taxProvider);
    // With the report as context the timer's call is dropped if the report is destroyed first.
    QTimer::singleShot(kRefreshGuardMs, this, [this] { m_refreshing = false; });
}

void TaxReport::resizeEvent(QResizeEvent* event)
{
    const int margin = tax_style::sideMargin(event->size().width());
    m_layout->setContentsMargins(margin, 8, margin, 8);
    QWidget::resizeEvent(event);
}

// An empty record opens the form for adding, a filled one for editing. The form is created only
// after a navigator was found, so without one nothing happens.
void TaxReport::openSingleForm(const std::optional<VatModel>& tax)
{
    if (auto* navigator = navigation::Navigator::of(this))
        navigator->push(new CreateSingleTax(m_context, tax));
}

void TaxReport::openGroupForm(const std::optional<VatModel>& group)
{
    if (auto* navigator = navigation::Navigator::of(this))
        navigator->push(new AddGroupTax(m_context, group));
}

// Checks the right to delete, asks for confirmation, then sends the request and reports the
// outcome. The record is taken by value, because the coroutine outlives the signal that passed it
// and the tables may be refilled meanwhile.
QCoro::Task<void> TaxReport::deleteRecord(VatModel record)
{
    if (!can("vats.delete")) {
        ui::TolvaneCustomSnackBar::show(this, false, QString::fromLatin1(kDeleteDenied));
        co_return;
    }
    // The report can be destroyed while the dialog is open, so its life is tracked here. The
    // container is bound to a local reference because members cannot be reached once the report is
    // gone; the container itself must outlive the coroutine.
    QPointer<TaxReport> self(this);
    state::ProviderContainer& container = m_container;
    const S& s = S::of(this);
    DeleteConfirmationTexts texts{s.doYouReallyWantToDeleteThis(), s.yes(), s.no()};
    const bool confirmed = co_await showDeleteConfirmationDialog(this, QStringLiteral("Tax"), texts);
    // The pointer is tested first; a closed report and a refused confirmation both end here with
    // nothing sent.
    if (!self || !confirmed)
        co_return;

    auto* overlay = container.read(crud::loadingOverlayPortProvider).state();
    auto feedback = crud::PageWriteFeedback::make(this, overlay);
    // The messages are copied into locals before the request is awaited. From that point on only
    // locals and the record are used, so the outcome can be reported even if the report was closed
    // in between.
    const QString deleted = s.deletedSuccessFully();
    const QString failed = s.failedToDeleteTheTax();
    const QString errored = s.errorDeletingTax();
    feedback->showBusy(s.deleting());
    try {
        const bool ok = co_await TaxRepo().deleteTax(feedback, crud::pathIdText(record.id), container);
        // The busy display goes before the notice appears; the catch block does the same, so a
        // failed request does not leave it standing.
        feedback->dismissBusy();
        if (ok) {
            // Only a confirmed delete fetches the list again. After a false result or an exception
            // the tables stay as they were.
            container.refresh(taxProvider);
            feedback->showOverlayNotice(true, deleted);
        } else {
            feedback->showOverlayNotice(false, failed);
        }
    } catch (const std::exception& error) {
        feedback->dismissBusy();
        feedback->showOverlayNotice(false, errored + QStringLiteral(": ") + crud::errorText(error));
    }
}

} // namespace orvella::tax
