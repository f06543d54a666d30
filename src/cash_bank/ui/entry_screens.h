#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;
class QStackedLayout;

namespace orvella::cash_bank {

// The income (AddIncome) and expense (AddExpense) forms: the date ("entryDateField", Alt+Down
// picks), the category ("entryCategoryButton": the category list), whom it was for
// ("entryForField"), the amount ("entryAmountField"), the reference ("entryReferenceField"), the
// note ("entryNoteField"), the payment rows and "Continue" ("entryContinueButton", busy while its
// request runs). A successful create closes the page with the result true.
class EntryForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryForm)
public:
    EntryForm(state::ProviderContainer& container, bool income, QWidget* parent = nullptr);
    bool isIncome() const { return m_income; }
    const std::optional<IncomeCategory>& category() const { return m_category; }
    void setCategory(std::optional<IncomeCategory> category);
    QCoro::Task<void> pickCategory();
    QCoro::Task<void> selectDate();
    QCoro::Task<void> submit();
    bool validateAndSave();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncAmountLock();
    void arrange(bool sideBySide);

    state::ProviderContainer& m_container;
    bool m_income;
    QDateTime m_date;
    std::optional<IncomeCategory> m_category;
    QLineEdit* m_dateField = nullptr;
    QPushButton* m_categoryButton = nullptr;
    QLineEdit* m_for = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_reference = nullptr;
    QLineEdit* m_note = nullptr;
    QLabel* m_forError = nullptr;
    QLabel* m_amountError = nullptr;
    sales::MultiPaymentWidget* m_payments = nullptr;
    QPushButton* m_continue = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_fields;
    bool m_sideBySide = false;
    bool m_saving = false;
};

// The category list of one kind: the search ("categorySearchField"), the categories
// ("categoryList": Return or a double click picks one, closing the page with it) and the add
// button ("addCategoryButton"). A read that fails shows its error with Retry ("categoryError").
class EntryCategoryList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryCategoryList)
public:
    EntryCategoryList(state::ProviderContainer& container, bool income, QWidget* parent = nullptr);
    ~EntryCategoryList() override;
    QList<qsizetype> shownRows() const { return m_shown; }
    void select(qsizetype source);

private:
    void sync();

    state::ProviderContainer& m_container;
    bool m_income;
    QList<IncomeCategory> m_categories;
    QList<qsizetype> m_shown;
    QLineEdit* m_search = nullptr;
    QStandardItemModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
};

// Adds one category: the name ("categoryNameField") and Save ("categorySaveButton", busy while
// its request runs).
class AddEntryCategory final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddEntryCategory)
public:
    AddEntryCategory(state::ProviderContainer& container, bool income, QWidget* parent = nullptr);
    QCoro::Task<void> save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    state::ProviderContainer& m_container;
    bool m_income;
    QLineEdit* m_name = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    bool m_saving = false;
};

} // namespace orvella::cash_bank
