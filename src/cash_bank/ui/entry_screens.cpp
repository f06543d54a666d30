/*
 * Three pages linked by the navigator: a form for one income or expense, the category list it
 * opens, and the page for a new category that the list opens. The flag m_income, given at
 * construction, chooses the texts, rights, providers and repos, so both kinds run through the same
 * code. The list closes with the chosen category, which the form waits for, and the form closes
 * with true after a write. Both saves return at once while an earlier one runs, then check the
 * right and the fields before they reach a repo.
 */
#include "cash_bank/ui/entry_screens.h"

#include "cash_bank/logic/entries/entry_repos.h"
#include "cash_bank/ui/closing_feedback.h"
#include "cash_bank/ui/money_ui.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/retry_panel.h"
#include "core/l10n/s.h"
#include "core/payments/multi_payment_widget.h"
#include "core/widgets/saving_mark.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <any>

namespace orvella::cash_bank {

namespace {

using ui::errorLabel;
using ui::showError;
using ui::labelled;
using ui::line;

// A text that is empty or the word null counts as empty; texts are not trimmed.
bool isBlank(const QString& text)
{
    // A single space therefore passes as a name in the entry form, while AddEntryCategory::save()
    // trims first and refuses it.
    return text.isEmpty() || text == QLatin1String("null");
}

// A form's body: white line edits with a rounded border, grey while read-only.
QWidget* formBody(const char* name)
{
    return ui::surfaceBody(name,
        QStringLiteral(
            " QLineEdit { background: white; border: 1px solid %1; border-radius: 8px; padding: 6px 10px; }"
            " QLineEdit:read-only { background: #EEF2F6; }")
            .arg(orvella::ui::role::kBorder.name()));
}

} // namespace

// --- The entry form ---------------------------------------------------------------------------

EntryForm::EntryForm(state::ProviderContainer& container, bool income, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_income(income)
    , m_date(QDateTime::currentDateTime())
{
    const S& s = S::of(this);
    setObjectName(income ? QStringLiteral("addIncome") : QStringLiteral("addExpense"));
    QWidget* body = formBody("entryBody");
    auto* column = ui::titledColumn(body, income ? s.addIncome() : QStringLiteral("＋ ") + s.addExpense(), this, true);
    auto* scroll = orvella::ui::scrollArea(body);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("entryPage"));
    page->setStyleSheet(QStringLiteral("#entryPage { background: %1; }").arg(ui::kSurface.name()));
    auto* grid = orvella::ui::grid(page, {24, 24, 24, 24});
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    if (!income)
        grid->addWidget(ui::plainLabel(QStringLiteral("Expense Information"), page, QStringLiteral("font-size: 16px; font-weight: 700;")), 0, 0, 1, 2);
    m_dateField = line("entryDateField", QString(), page);
    m_dateField->setReadOnly(true);
    // The field is read-only and its text only shows m_date; the filter turns clicks and keys on
    // it into a call of selectDate().
    m_dateField->installEventFilter(this);
    // The fifth of March reads "5 Mar" for an income and "05 Mar" for an expense. selectDate()
    // repeats both formats, so change them together.
    m_dateField->setText(QLocale::c().toString(m_date.date(), income ? QStringLiteral("d MMM yyyy") : QStringLiteral("dd MMM yyyy")));
    m_categoryButton = ui::secondaryButton(s.selectCategory() + QStringLiteral("  ▾"), page, "entryCategoryButton", ui::kInk);
    connect(m_categoryButton, &QPushButton::clicked, this, [this] { pickCategory(); });
    m_for = line("entryForField", s.enterName(), page);
    m_forError = errorLabel(page, "entryForError");
    m_amount = line("entryAmountField", QStringLiteral("0.00"), page);
    // Lets through "12", "12.5" and ".5", and stops "12.345" and "-3" while typing. An empty text
    // and a lone "." also match, so validateAndSave() still has to refuse them.
    m_amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d{0,2}")), m_amount));
    m_amountError = errorLabel(page, "entryAmountError");
    m_reference = line("entryReferenceField", s.enterRefNumber(), page);
    m_note = line("entryNoteField", s.enterNote(), page);
    const QString amountLabel = income ? s.amount() : s.amount() + QStringLiteral(" (") + currency() + u')';
    // The order matters: arrange() places the fields by index, and in the wide layout 0 and 1, 2
    // and 3, 4 and 5 share a row.
    QWidget* fields[] = { labelled(income ? s.incomeDate() : s.expenseDate(), m_dateField, nullptr, page),
        labelled(s.selectCategory(), m_categoryButton, nullptr, page),
        labelled(income ? s.incomeFor() : s.expenseFor(), m_for, m_forError, page),
        labelled(amountLabel, m_amount, m_amountError, page), labelled(s.referenceNo(), m_reference, nullptr, page),
        labelled(s.note(), m_note, nullptr, page) };
    m_grid = grid;
    for (int i = 0; i < 6; ++i)
        m_fields.append(fields[i]);
    // An expense starts in pairs before its real width is known; resizeEvent() corrects this once
    // the form gets its size.
    arrange(!income);
    sales::MultiPaymentOptions options;
    options.showChequeOption = income;
    options.onPaymentsChanged = [this] { syncAmountLock(); };
    m_payments = new sales::MultiPaymentWidget(m_container, m_amount, options, page);
    // Row 8 lies below the fields in both layouts, which end at row 3 in pairs and at row 6
    // stacked, so arrange() never has to move the payments. The empty row 9 takes the spare
    // height.
    grid->addWidget(m_payments, 8, 0, 1, 2);
    grid->setRowStretch(9, 1);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);
    m_continue = ui::primaryButton((income ? QString() : QStringLiteral("✓ ")) + s.continueButton() + (income ? QStringLiteral(" →") : QString()),
        body, "entryContinueButton");
    connect(m_continue, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(ui::bottomBar({ m_continue }, body));
    for (QLineEdit* field : { m_for, m_amount, m_reference, m_note })
        connect(field, &QLineEdit::returnPressed, this, [this] { submit(); });
    ui::installBody(this, body);
    // Focus given to the form as a whole lands in the name field.
    setFocusProxy(m_for);
}

void EntryForm::arrange(bool sideBySide)
{
    // Income: one column. Expense: the three pairs side by side while the card is wider than
    // 500 pixels, one above the other otherwise.
    m_sideBySide = sideBySide;
    // Row 0 is left to the expense heading. Field 3 goes to row 2, column 1 in pairs, and to row 4
    // across both columns when stacked.
    for (int i = 0; i < m_fields.size(); ++i) {
        // Takes the field out of its old cell before it gets a new one; on the constructor's call
        // it is in no cell yet and this does nothing.
        m_grid->removeWidget(m_fields.at(i));
        if (sideBySide)
            m_grid->addWidget(m_fields.at(i), 1 + i / 2, i % 2);
        else
            m_grid->addWidget(m_fields.at(i), 1 + i, 0, 1, 2);
    }
}

void EntryForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At exactly 500 pixels the fields are still stacked; 501 puts an expense in pairs, while an
    // income never counts as wide.
    const bool wide = !m_income && width() > 500;
    // Rebuilds the grid only when the limit is crossed, not on each step of a resize. The test for
    // fields covers a resize that arrives before they are made.
    if (wide != m_sideBySide && !m_fields.isEmpty())
        arrange(wide);
}

void EntryForm::syncAmountLock()
{
    // From two payment rows on, the amount cannot be typed and the read-only style of formBody()
    // greys it; back at one row it can be typed again.
    m_amount->setReadOnly(m_payments->rowCount() >= 2);
}

void EntryForm::setCategory(std::optional<IncomeCategory> category)
{
    m_category = std::move(category);
    // A category without a name leaves the button showing just the arrow, yet it counts as chosen,
    // since submit() tests m_category and not the label.
    m_categoryButton->setText((m_category ? m_category->categoryName.value_or(QString()) : S::of(this).selectCategory())
        + QStringLiteral("  ▾"));
}

QCoro::Task<void> EntryForm::pickCategory()
{
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        co_return;
    // The form may be destroyed while the list is open, so no member is touched after the wait
    // until this pointer has been tested.
    QPointer<EntryForm> self(this);
    auto pushed = navigator->push(new EntryCategoryList(m_container, m_income));
    const std::any result = co_await pushed;
    if (!self)
        co_return;
    // Closing the list without a choice leaves no category.
    const auto* picked = std::any_cast<IncomeCategory>(&result);
    // The pointer form of any_cast gives null for an empty result or another type, where the value
    // form would throw.
    setCategory(picked ? std::optional<IncomeCategory>(*picked) : std::nullopt);
}

QCoro::Task<void> EntryForm::selectDate()
{
    QPointer<EntryForm> self(this);
    auto picking = showPosDatePicker(this, QDate(2015, 8, 1), m_date.date(), QDate(2101, 1, 1));
    const auto picked = co_await picking;
    // Picking the day already set leaves m_date alone, time of day included. A form opened at
    // 14:30 keeps 14:30 if today is picked again; another day starts at its first moment, usually
    // 00:00.
    if (!self || !picked || *picked == m_date.date())
        co_return;
    m_date = picked->startOfDay();
    m_dateField->setText(QLocale::c().toString(*picked, m_income ? QStringLiteral("d MMM yyyy") : QStringLiteral("dd MMM yyyy")));
}

// Checks only and saves nothing, whatever the name says. The name, the amount and the payment rows
// are each checked even if an earlier one fails, so that their problems show together.
bool EntryForm::validateAndSave()
{
    const S& s = S::of(this);
    showError(m_forError, isBlank(m_for->text()) ? s.pleaseEnterName() : QString());
    QString amountProblem;
    bool ok = false;
    // Reads the text with a point as decimal sign whatever the system's language, to match the
    // validator. An empty text asks for an amount; "." does not parse and "0.00" is not above
    // zero, so both get the other message.
    const double amount = QLocale::c().toDouble(m_amount->text(), &ok);
    if (isBlank(m_amount->text()))
        amountProblem = s.pleaseEnterAmount();
    else if (!ok || !(amount > 0))
        amountProblem = s.amountMustBeGreaterThanZero();
    showError(m_amountError, amountProblem);
    // Kept out of the return expression, where && would skip the payment check as soon as the name
    // is blank.
    const bool rows = m_payments->validate();
    return !isBlank(m_for->text()) && amountProblem.isEmpty() && rows;
}

QCoro::Task<void> EntryForm::submit()
{
    // The button and the Return key in four fields both lead here, so a second call can come while
    // the first still waits for its write.
    if (m_saving)
        co_return;
    const S& s = S::of(this);
    const PermissionService rights(m_container);
    const QString right = m_income ? QStringLiteral("incomes.create") : QStringLiteral("expenses.create");
    const QString refused = m_income ? s.youDonNotHavePermissionToCreateIncome() : s.youDonNotHavePermissionToCreateExpense();
    // Income checks its fields before the right, expense after.
    if (m_income && !validateAndSave())
        co_return;
    // A refusal shows as a snack bar, as do the category and payment checks below, because none of
    // them has an error label in the form.
    if (!rights.hasPermission(right)) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, refused);
        co_return;
    }
    if (!m_income && !validateAndSave())
        co_return;
    bool ok = false;
    // validateAndSave() gives back only a bool, so the amount is parsed again here; a text that
    // fails to parse becomes 0 and is caught by the test below.
    double amount = QLocale::c().toDouble(m_amount->text(), &ok);
    if (!ok)
        amount = 0;
    // Tested only after the fields have passed, so a blank name is reported before a missing
    // category.
    if (!m_category) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, m_income ? s.pleaseSelectACategory() : s.pleaseSelectAExpenseCategory());
        co_return;
    }
    if (!(amount > 0)) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, s.amountMustBeGreaterThanZero());
        co_return;
    }
    const QList<sales::PaymentEntry> payments = m_payments->payments();
    if (payments.isEmpty()) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, s.canNotRetrievePaymentDetails());
        co_return;
    }
    EntryInput input;
    input.categoryId = m_category->id;
    input.date = m_date;
    input.whomFor = m_for->text();
    input.note = m_note->text();
    input.amount = amount;
    input.payments = payments;
    input.reference = m_reference->text();
    // Placed after the last refusal and before the wait. It is handed m_saving, the flag tested at
    // the top, and lives in the coroutine's frame until the write has ended.
    const SavingMark mark(this, m_saving, m_continue);
    auto page = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    // The entry form closes with true after a create, as its opener waits for.
    auto feedback = std::make_shared<ui::ClosingFeedback>(page, [form = QPointer<QWidget>(this)] {
        if (form)
            navigation::popIfOnTop(form, true);
    });
    // Neither result is read: the write speaks through the feedback, and the form stays open
    // unless closePage() is called on it.
    if (m_income) {
        auto saving = IncomeRepo().createIncome(feedback, m_container, input);
        co_await saving;
    } else {
        auto saving = ExpenseRepo().createExpense(feedback, m_container, input);
        co_await saving;
    }
}

void EntryForm::keyPressEvent(QKeyEvent* event)
{
    // If the form is not the top page, nothing is popped and the key goes on to the base class.
    if (event->key() == Qt::Key_Escape && navigation::popIfOnTop(this))
        return;
    QWidget::keyPressEvent(event);
}

bool EntryForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the event from the line edit. Mouse clicks count on release, and with
    // any button.
    if (watched == m_dateField && (ui::opensPicker(event) || event->type() == QEvent::MouseButtonRelease)) {
        selectDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- The category list ------------------------------------------------------------------------

EntryCategoryList::EntryCategoryList(state::ProviderContainer& container, bool income, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_income(income)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("entryCategoryList"));
    QWidget* body = formBody("categoryBody");
    auto* column = ui::titledColumn(body, income ? s.incomeCategories() : s.expenseCat(), this, true);
    auto* inner = orvella::ui::column(nullptr, {24, 16, 24, 16});
    auto* row = new QHBoxLayout;
    m_search = line("categorySearchField", s.search(), body);
    m_search->setClearButtonEnabled(true);
    // Typing filters what the provider already holds; it does not ask for a reload.
    connect(m_search, &QLineEdit::textChanged, this, [this] { sync(); });
    row->addWidget(m_search, 3);
    auto* add = ui::secondaryButton(QStringLiteral("＋ ") + (income ? s.addIncomeCategory() : s.addExpenseCat()), body, "addCategoryButton");
    connect(add, &QPushButton::clicked, this, [this] {
        if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
            auto pushed = navigator->push(new AddEntryCategory(m_container, m_income));
    });
    row->addWidget(add, 1);
    inner->addLayout(row);
    const ui::FramedStates states = ui::framedStates(m_container, this, body, QStringLiteral("categoryStatus"), [this] { sync(); });
    QWidget* holder = states.holder;
    m_stack = states.stack;
    m_frame = states.frame;
    m_model = new QStandardItemModel(this);
    m_view = new QListView(holder);
    m_view->setObjectName(QStringLiteral("categoryList"));
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    // Items of a QStandardItemModel are editable by default, so without this a double click could
    // open a text editor on the category.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setStyleSheet(
        QStringLiteral("QListView { background: white; border: 1px solid %1; border-radius: 12px; }"
                       "QListView::item { padding: 12px; border-bottom: 1px solid %1; }")
            .arg(orvella::ui::role::kBorder.name()));
    // A row counts in the filtered list, and m_shown maps it back to m_categories: if the search
    // leaves categories 2 and 5, row 1 gives 5. A row out of range gives -1, which select()
    // ignores.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) { select(m_shown.value(index.row(), -1)); });
    // sync() picks these pages by number, the list as 1 and the refusal as 2, so they must be
    // added in this order and before the error page.
    m_stack->addWidget(m_view);
    m_stack->addWidget(new PermitDenyWidget(holder));
    RetryPanel* error = m_frame->addErrorPage(QStringLiteral("categoryError"));
    if (!income) {
        if (auto* text = error->findChild<QLabel*>(QStringLiteral("categoryErrorText")))
            text->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    }
    // Must refresh the same provider that is watched below and read in sync(), or a retry would
    // leave this list unchanged.
    m_frame->setRefresh([this] {
        if (m_income)
            m_container.refresh(incomeCategoryProvider);
        else
            m_container.refresh(expanseCategoryProvider);
    });
    inner->addWidget(holder, 1);
    column->addLayout(inner, 1);
    if (income)
        m_frame->watch(incomeCategoryProvider);
    else
        m_frame->watch(expanseCategoryProvider);
    // The first fill comes after the pages are in the stack, because sync() selects them by index.
    sync();
    ui::installBody(this, body);
    setFocusProxy(m_search);
}

EntryCategoryList::~EntryCategoryList() = default;

// Turns the provider's state, the right and the search text into one visible page. It runs again
// on each change of the search and rebuilds the model from scratch, so the view's selection does
// not survive it.
void EntryCategoryList::sync()
{
    const auto state = m_income ? m_container.read(incomeCategoryProvider) : m_container.read(expanseCategoryProvider);
    // A failed read replaces the categories, also after an earlier good one; while a reload
    // runs they stay.
    if (!m_frame->showRead(state))
        return;
    // The right is tested on each run, not just when the page opens, and only once the read itself
    // has succeeded.
    const QString right = m_income ? QStringLiteral("income-categories.read") : QStringLiteral("expense-categories.read");
    if (!PermissionService(m_container).hasPermission(right)) {
        m_stack->setCurrentIndex(2);
        return;
    }
    // Dereferencing relies on showRead() having returned true above. The copy is kept because
    // m_shown holds indexes into it, so the two must be replaced together.
    m_categories = *state.value();
    // The income list searches as the expense list does.
    m_shown = searchCategories(m_categories, m_search->text());
    m_model->clear();
    for (const qsizetype i : m_shown) {
        auto* item = new QStandardItem(QStringLiteral("🏷  ") + m_categories.at(i).categoryName.value_or(QString()));
        m_model->appendRow(item);
    }
    // Applies both to no categories at all and to a search that finds none. The income list shows
    // an empty view instead.
    if (m_shown.isEmpty() && !m_income) {
        m_frame->showMessage(S::of(this).noDataFound());
        return;
    }
    m_stack->setCurrentIndex(1);
}

void EntryCategoryList::select(qsizetype source)
{
    if (source < 0 || source >= m_categories.size())
        return;
    // The popped type must stay exactly the one that EntryForm::pickCategory() casts to, as
    // any_cast does not convert.
    navigation::popIfOnTop(this, m_categories.at(source));
}

// --- Adding a category ------------------------------------------------------------------------

AddEntryCategory::AddEntryCategory(state::ProviderContainer& container, bool income, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_income(income)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("addEntryCategory"));
    QWidget* body = formBody("addCategoryBody");
    auto* column = ui::titledColumn(body, income ? s.addIncomeCategory() : s.addExpenseCat(), this, true);
    auto* card = new QWidget(body);
    card->setMaximumWidth(560);
    auto* inner = orvella::ui::column(card, {24, 24, 24, 24});
    m_name = line("categoryNameField", income ? QString() : s.fashions(), card);
    m_error = errorLabel(card, "categoryNameError");
    inner->addWidget(labelled(s.categoryName(), m_name, m_error, card));
    inner->addStretch(1);
    column->addWidget(card, 1);
    QList<QPushButton*> buttons;
    // Only the expense page has a Cancel button; Escape leaves both kinds.
    if (!income) {
        auto* cancel = ui::secondaryButton(s.cancel(), body, "categoryCancelButton");
        connect(cancel, &QPushButton::clicked, this, [this] { navigation::popIfOnTop(this); });
        buttons.append(cancel);
    }
    m_save = ui::primaryButton(QStringLiteral("✓ ") + s.save(), body, "categorySaveButton");
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons.append(m_save);
    column->addWidget(ui::bottomBar(buttons, body));
    connect(m_name, &QLineEdit::returnPressed, this, [this] { save(); });
    ui::installBody(this, body);
    setFocusProxy(m_name);
}

QCoro::Task<void> AddEntryCategory::save()
{
    if (m_saving)
        co_return;
    const S& s = S::of(this);
    const QString right = m_income ? QStringLiteral("income-categories.create") : QStringLiteral("expense-categories.create");
    // Here the right comes before the name for both kinds, unlike in EntryForm::submit(), where an
    // income checks its fields first.
    if (!PermissionService(m_container).hasPermission(right)) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false,
            m_income ? s.youDoNotHavePermissionToCreateIncomeCategory() : s.youDoNotHavePermissionToCreateExpenseCategory());
        co_return;
    }
    // The trimmed name is both checked and sent: "  Rent " is stored as "Rent", and blanks alone
    // count as empty.
    const QString name = m_name->text().trimmed();
    const bool empty = name.isEmpty() || name == QLatin1String("null");
    showError(m_error, empty ? (m_income ? s.enterIncomeCategoryName() : s.enterExpanseCategoryName()) : QString());
    if (empty)
        co_return;
    const SavingMark mark(this, m_saving, m_save);
    // The page's own feedback is used without a ClosingFeedback, since the list that pushes this
    // page waits for no result.
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    auto adding = CategoryRepo(m_income).addCategory(feedback, m_container, name);
    co_await adding;
}

void AddEntryCategory::keyPressEvent(QKeyEvent* event)
{
    // As in the entry form, a page that is not on top leaves the key to the base class.
    if (event->key() == Qt::Key_Escape && navigation::popIfOnTop(this))
        return;
    QWidget::keyPressEvent(event);
}

} // namespace orvella::cash_bank
