#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::products {

// One offer of the multi-select: what the menu and the chip show, and what is reported.
struct MultiSelectDropdownMenuItem {
    QString label;
    QVariant value;

    friend bool operator==(const MultiSelectDropdownMenuItem& a, const MultiSelectDropdownMenuItem& b)
    {
        return a.label == b.label && a.value == b.value;
    }
};

class MultiSelectMenu;

// A field for ticking any number of items. Closed, it shows its label and either the ticked
// items as a row of chips, newest first, each with a remove mark ("chipRemove"), or its hint
// ("Select Items" by default) and a down arrow. A click (or Space, Return, Down) opens its menu
// ("multiSelectMenu"), which lists every item with a check mark on the ticked ones; a tap
// toggles the item and keeps the menu open.
//
// The selection is reported to onChanged, as the values in the order they were ticked (the
// initial ones in the order of items): after every tap in the menu, after a chip is removed,
// and once more each time the menu closes. Repeated reports of the same selection are harmless.
class BrindelMultiSelectDropdown final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrindelMultiSelectDropdown)
public:
    BrindelMultiSelectDropdown(QList<MultiSelectDropdownMenuItem> items, const QString& labelText,
        std::function<void(const QVariantList&)> onChanged, const QVariantList& initialValues,
        const QString& hint = {}, QWidget* parent = nullptr);
    ~BrindelMultiSelectDropdown() override;

    const QList<MultiSelectDropdownMenuItem>& items() const { return m_items; }
    QVariantList selectedValues() const;
    // The chips' labels as shown: the latest ticked first.
    QStringList chipLabels() const;
    QString labelText() const { return m_labelText; }
    // Puts a selection back without reporting it (after the owner refused a change).
    void setSelectedValues(const QVariantList& values);

    void openMenu();
    void closeMenu();
    bool isMenuOpen() const;
    MultiSelectMenu* menu() const { return m_menu; }

    // A tap on the menu row of item index.
    void toggle(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openMenuOnClick();
    void report();
    void removeChip(int index);
    void showSelection();
    void menuClosed();

    QList<MultiSelectDropdownMenuItem> m_items;
    QString m_labelText;
    std::function<void(const QVariantList&)> m_onChanged;
    QList<int> m_selected; // indexes into m_items, in the order ticked
    QStackedWidget* m_face = nullptr;
    QWidget* m_chips = nullptr;
    QHBoxLayout* m_chipRow = nullptr;
    MultiSelectMenu* m_menu = nullptr;
    QElapsedTimer m_sinceClosed;
};

// The open menu of a BrindelMultiSelectDropdown: one row per item, at most 300 high.
class MultiSelectMenu final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MultiSelectMenu)
public:
    explicit MultiSelectMenu(BrindelMultiSelectDropdown* owner);

    // The row of item index ("multiSelectRow"), and whether it shows the check mark.
    QWidget* row(int index) const;
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QList<QWidget*> m_rows;
    QList<QLabel*> m_checks;
};

} // namespace orvella::products
