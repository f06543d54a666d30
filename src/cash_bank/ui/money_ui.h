#pragma once

#include "core/runtime/core_fwd.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// What the money pages' headers name: their container, clock and list frame.

namespace orvella::cash_bank::ui {

inline const QColor kInk(0x1F, 0x29, 0x37);
inline const QColor kSurface(0xF5, 0xF7, 0xFA);
inline const QColor kPrimary(0x1E, 0x88, 0xE5);
inline const QColor kRed(0xD3, 0x2F, 0x2F);
inline const QColor kGreen(0x38, 0x8E, 0x3C);

// A label that shows its text as plain text.
QLabel* plainLabel(const QString& text, QWidget* parent, const QString& css = {});
QPushButton* primaryButton(const QString& text, QWidget* parent, const char* name);
QPushButton* secondaryButton(const QString& text, QWidget* parent, const char* name, QColor colour = kPrimary);
// A page's body named name on the surface colour, with the style sheet of its fields after it.
QWidget* surfaceBody(const char* name, const QString& fieldsCss = {});
// A page's body on the surface colour, its line edits white with a rounded border.
QWidget* pageBody(const char* name);
// A form's body on the surface colour, its line edits, text boxes and combo boxes white with a
// rounded border.
QWidget* formFieldsBody(const char* name);
// The column of a page's body: no margins or spacing, the title bar (see titleBar) first.
QVBoxLayout* titledColumn(QWidget* body, const QString& title, QWidget* page, bool closeable);
// A page's title bar: the title and, when closeable, a close button ("closeButton") that pops the page.
QWidget* titleBar(const QString& title, QWidget* page, bool closeable);
// A bottom bar with the buttons at its end.
QWidget* bottomBar(const QList<QPushButton*>& buttons, QWidget* parent);
// The "symbol" + two decimals of an amount, no grouping: "$-12.50".
QString money(double value);
// Wraps body with the page's offline cover and a plain layout.
void installBody(QWidget* page, QWidget* body);
// Escape on a form page: pops the page when it is on top of its navigator; true when the key was
// taken so.
bool popOnEscape(QWidget* page, const QKeyEvent* event);

// A form's red message under a field, named name, hidden until it has a text.
QLabel* errorLabel(QWidget* parent, const char* name);
// Shows text under its field, or hides the message when text is empty.
void showError(QLabel* label, const QString& text);
// A field with its bold title above and its message (when given) below.
QWidget* labelled(const QString& text, QWidget* field, QLabel* error, QWidget* parent,
                  const QString& titleCss = QStringLiteral("font-weight: 600;"));
// A 40-high line edit named name with its hint.
QLineEdit* line(const char* name, const QString& hint, QWidget* parent);

// A read-only date field, named fieldName, in a row with the calendar button (buttonName) at its
// right, under parent; a click on the button runs open (while context lives).
struct CalendarField {
    QWidget* row = nullptr;
    QLineEdit* field = nullptr;
};
CalendarField calendarField(
    QWidget* parent, const char* fieldName, const char* buttonName, QObject* context, std::function<void()> open);
// Alt+Down pressed: the key that opens a date field's picker.
bool opensPicker(const QEvent* event);
// Opens the date picker over page (the days of 2000 to 2101) at initial. The picked day goes to
// chosen, unless the picker was closed without one or page has gone meanwhile.
QCoro::Task<void> pickFormDay(QWidget* page, QDate initial, std::function<void(QDate)> chosen);

// A money page's states: a holder (under body) with their stack and the list frame that runs
// them for page, sync on every change of what it watches, its loading page (named statusName)
// the first state.
struct FramedStates {
    QWidget* holder = nullptr;
    QStackedLayout* stack = nullptr;
    ListPageFrame* frame = nullptr;
    QLabel* status = nullptr;
};
FramedStates framedStates(state::ProviderContainer& container, QWidget* page, QWidget* body, const QString& statusName,
    std::function<void()> sync);

// The actions button of a row that opens its menu.
inline const QString kMenuButton = QStringLiteral("\u22EE");

// One row of a money list: a title and an amount on the first line, two grey texts under them.
// A row with a button shows it at its end: the menu button (kMenuButton) centred on the row, a
// worded one (the cheques' Deposit and Re-Open) at the end of the title line, which moves the
// amount to the second line and the two grey texts to a third.
struct MoneyRow {
    QString title;
    QString amount;
    QColor amountColour = kGreen;
    QString left;
    QString right;
    qsizetype source = -1; // the row's index in the list it was made from
    QString button;
    QColor buttonColour = kPrimary;
    QString detail; // with a worded button: the second line's grey text, before the amount
};

// The rows of a list, shown by MoneyRowDelegate: a view over a model, not a widget per row.
class MoneyRowsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    enum Role { AmountRole = Qt::UserRole + 1, ColourRole, LeftRole, RightRole, SourceRole, ButtonRole, ButtonColourRole, DetailRole };
    void setRows(QList<MoneyRow> rows);
    const QList<MoneyRow>& rows() const { return m_rows; }
    // The source index of every row, in the order shown.
    QList<qsizetype> sources() const;
    // The source index that an entry of the list shows.
    static qsizetype sourceOf(const QModelIndex& index) { return qsizetype(index.data(SourceRole).toLongLong()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<MoneyRow> m_rows;
};

// A list row's menu with the id of the record it was opened for: a reload closes it when
// that record is no longer listed, so that no entry acts on the record that took its place.
template <class Id>
class RowMenu final {
public:
    // A new menu (deleted when it closes) in place of any open one.
    QMenu* open(QWidget* parent, const QString& name, std::optional<Id> id)
    {
        close();
        auto* menu = new QMenu(parent);
        menu->setObjectName(name);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        m_menu = menu;
        m_id = std::move(id);
        return menu;
    }
    void close()
    {
        if (m_menu)
            m_menu->close();
        m_menu = nullptr;
        m_id.reset();
    }
    bool isOpen() const { return !m_menu.isNull(); }
    const std::optional<Id>& id() const { return m_id; }

private:
    QPointer<QMenu> m_menu;
    std::optional<Id> m_id;
};

// Paints a MoneyRow; a click on its button emits buttonClicked with the row.
class MoneyRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where the button of the row at `row` stands (empty when the row has none), for the
    // view's font.
    static QRect buttonRect(const QRect& row, const QModelIndex& index, const QFontMetrics& metrics);

Q_SIGNALS:
    void buttonClicked(const QModelIndex& index);
};

// A list view over a MoneyRowsModel with uniform rows and thin dividers.
QListView* moneyListView(MoneyRowsModel* model, QWidget* parent, const char* name);
// Opens a row's menu of view (open(index, where)): on a right click, at the pointer (on the
// current row when the click hit none), and on the row's actions button, under it.
void openMenusOf(QListView* view, QObject* context, std::function<void(const QModelIndex&, const QPoint&)> open);

} // namespace orvella::cash_bank::ui
