#pragma once

#include "core/runtime/core_fwd.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/outline_glyph_set.h"
#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

// Colours, icons and the small building blocks of the add and edit product page, its kind
// parts, sheets and drawer.
namespace orvella::products::add_product_ui {

enum class Icon {
    Box,
    Tag,
    Layers,
    Price,
    Shield,
    Save,
    Check,
    Gear,
    Close,
    Image,
    Camera,
    Gallery,
    Calendar,
    Scan,
    ChevronDown,
    Plus,
    PlusCircle,
    More,
    SubArrow,
    Upload,
    Search,
    CheckCircle,
};
// Each glyph's SVG outlines, stroked 1.8 wide (core/widgets/outline_glyph_set.h draws them).
const char* outline(Icon icon);
constexpr qreal outlineStroke(Icon)
{
    return 1.8;
}
using glyph_set::icon;
using glyph_set::pixmap;

// A plain text field named name, for a decorated field.
QLineEdit* lineEdit(const QString& name, QWidget* parent = nullptr);
// Amounts and quantities: digits with one point and at most two decimals, number keyboard.
void makeNumeric(QLineEdit* edit);
// Whole numbers only.
void makeDigits(QLineEdit* edit);

// One field in the shared outline with its label always above it and the hint inside, any
// trailing buttons at its end, and a message line under it (shown by setError).
class AddProductField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductField)
public:
    AddProductField(const QString& label, const QString& hint, QWidget* field, QWidget* parent = nullptr);

    QWidget* field() const { return m_field; }
    QLineEdit* lineEdit() const;
    QComboBox* comboBox() const;
    // A button or marker at the end of the field (it becomes the field's child).
    void addTrailing(QWidget* widget);
    void setError(const QString& text);
    QString errorText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_field;
    QWidget* m_box;
    InputDecorator* m_decorator;
    QLabel* m_error;
};

// The page's drop-down: its own chevron, which gives way to a red clear button while a clear
// button is shown (a chosen tax or warehouse).
class AddProductComboBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductComboBox)
public:
    explicit AddProductComboBox(QWidget* parent = nullptr);

    void setArrowShown(bool shown);
    bool isArrowShown() const { return m_arrow; }
    // A value shown while no entry is current (a chosen record the list does not offer).
    void setShownValue(const QString& text);
    QString shownValue() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_arrow = true;
    QString m_value;
};

// The red round clear button of a chosen value.
QPushButton* clearButton(const QString& name, QWidget* parent = nullptr);
// A small flat icon button.
QPushButton* iconButton(Icon icon, const QColor& color, const QString& tooltip, QWidget* parent = nullptr);

// The "more" button at the end of a list row, named name, and the menu it opens under itself,
// which starts with "Edit" (named "edit").
struct RowMenu {
    QPushButton* button;
    QMenu* menu;
    QAction* edit;
};
RowMenu rowMenu(const QString& name, QWidget* parent);

// A titled card of the page: an icon and a title over its fields.
class AddProductSection final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductSection)
public:
    AddProductSection(Icon icon, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    QVBoxLayout* body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QVBoxLayout* m_body;
};

// Fields side by side sharing the width; below narrowWidth they stack. Hidden fields give
// their room to the others; the row hides itself while none of its fields is shown.
class AddProductFieldRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductFieldRow)
public:
    explicit AddProductFieldRow(int spacing = 14, QWidget* parent = nullptr);

    void addField(QWidget* field);
    void setFieldShown(QWidget* field, bool shown);
    bool anyShown() const;

    static constexpr int narrowWidth = 520;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_layout;
    QList<QWidget*> m_fields;
    QList<bool> m_shown;
};

// A control that follows a list: a small progress indicator while the list loads, an error
// text ("loadError") when it could not be had, and the control once it is there.
class ListSlot final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListSlot)
public:
    // errorText: what a failure shows, unless showError is given a text of its own.
    ListSlot(QWidget* control, const QString& errorText, QWidget* parent = nullptr);

    void showLoading() { setCurrentIndex(0); }
    void showError(const QString& text = {});
    void showControl() { setCurrentIndex(2); }
    bool showsControl() const { return currentIndex() == 2; }
    QLabel* errorLabel() const { return m_error; }
    // Keeps the slot as high as the control, whatever it shows.
    void keepControlHeight();

    // Shows what a list's state calls for; true when its value is at hand.
    template <class Value> bool follow(const Value& value)
    {
        if (value.hasValue()) {
            showControl();
            return true;
        }
        if (value.hasError())
            showError();
        else
            showLoading();
        return false;
    }

private:
    QString m_errorText;
    QLabel* m_error;
};

// Writes text into edit unless it holds it already. Written this way, a text starts none of
// the handlers of typing (textEdited).
void setTextIfChanged(QLineEdit* edit, const QString& text);

// The filled accent button and the outlined one.
QPushButton* primaryButton(const QString& text, const QIcon& icon = {}, QWidget* parent = nullptr);
QPushButton* outlineButton(const QString& text, QWidget* parent = nullptr);
// A small progress indicator standing in for a list that is loading.
QProgressBar* loadingBar(QWidget* parent = nullptr);
// A label for an error in place of a control.
QLabel* errorText(const QString& text, QWidget* parent = nullptr);
// A scroll area that lets the page behind it show.
void makeTransparent(QScrollArea* scroll);
QScrollArea* transparentScroll(QWidget* content, QWidget* parent = nullptr);

} // namespace orvella::products::add_product_ui
